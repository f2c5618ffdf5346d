#pragma once
// Console command declarations. There is no attribute scanning: each module declares its commands
// in a registration function that calls DeclareCommand, and those functions are called in a fixed
// order at start-up. The console collects the table when it initialises.
//
//   void RegisterGameUtilsConsoleCommands() {
//       OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("safe_area"), &SafeArea::Print);
//   }
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Marks an operation as the developer-console command named `command`.
struct OrvelConsoleCommandAttribute {
    explicit OrvelConsoleCommandAttribute(std::string commandId) : command(std::move(commandId)) {}
    std::string command;
};

// One declared command: its declaration and the operation it runs when typed without arguments.
struct OrvelConsoleCommandDeclaration {
    OrvelConsoleCommandAttribute attribute;
    std::function<void()> method;
};

class OrvelConsoleDeclarations {
public:
    // Appends a declaration; the table keeps declaration order, duplicates included (the console
    // decides what a repeated id means).
    static void DeclareCommand(OrvelConsoleCommandAttribute attribute, std::function<void()> method);
    static const std::vector<OrvelConsoleCommandDeclaration>& Commands();
    // The first declaration of `command`, or none.
    static const OrvelConsoleCommandDeclaration* FindCommand(std::string_view command);
    // Empties the table (tests).
    static void Clear();
};
