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
#include <type_traits>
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

// One declared variable: its declaration and the property it reads and writes, as a number (the
// console checks and converts what is typed; `isInteger` says whether the property is an int).
struct OrvelConsoleVariableDeclaration {
    OrvelConsoleCommandAttribute attribute;
    std::function<double()> get;
    std::function<void(double)> set;
    bool isInteger = false;
};

class OrvelConsoleDeclarations {
public:
    // Appends a declaration; the table keeps declaration order, duplicates included (the console
    // decides what a repeated id means).
    static void DeclareCommand(OrvelConsoleCommandAttribute attribute, std::function<void()> method);
    static const std::vector<OrvelConsoleCommandDeclaration>& Commands();
    // The first declaration of `command`, or none.
    static const OrvelConsoleCommandDeclaration* FindCommand(std::string_view command);
    // Appends a variable over a float or int property; the variables are a table of their own, so
    // a command and a variable may share an id.
    template <class T>
    static void DeclareVariable(OrvelConsoleCommandAttribute attribute, T (*getter)(), void (*setter)(T)) {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, int>, "console variables are float or int");
        DeclareVariable(OrvelConsoleVariableDeclaration{
            std::move(attribute), [getter] { return static_cast<double>(getter()); },
            [setter](double value) { setter(static_cast<T>(value)); }, std::is_same_v<T, int>});
    }
    static void DeclareVariable(OrvelConsoleVariableDeclaration declaration);
    static const std::vector<OrvelConsoleVariableDeclaration>& Variables();
    // The first declaration of the variable `id`, or none.
    static const OrvelConsoleVariableDeclaration* FindVariable(std::string_view id);
    // Empties both tables (tests).
    static void Clear();
};
