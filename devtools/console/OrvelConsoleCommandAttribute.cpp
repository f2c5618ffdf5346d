#include "devtools/console/OrvelConsoleCommandAttribute.h"

#include <utility>

#include "platform/engine/ResetRegistry.h"

namespace {
// A process reset empties the table; start-up declares the commands again.
std::vector<OrvelConsoleCommandDeclaration>& Table() {
    static std::vector<OrvelConsoleCommandDeclaration> table = [] {
        engine::ResetRegistry::Register("devtools.console-commands", [] { OrvelConsoleDeclarations::Clear(); });
        return std::vector<OrvelConsoleCommandDeclaration>();
    }();
    return table;
}

std::vector<OrvelConsoleVariableDeclaration>& VariableTable() {
    static std::vector<OrvelConsoleVariableDeclaration> table = [] {
        engine::ResetRegistry::Register("devtools.console-variables", [] { OrvelConsoleDeclarations::Clear(); });
        return std::vector<OrvelConsoleVariableDeclaration>();
    }();
    return table;
}
}  // namespace

void OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute attribute, std::function<void()> method) {
    Table().push_back(OrvelConsoleCommandDeclaration{std::move(attribute), std::move(method)});
}

const std::vector<OrvelConsoleCommandDeclaration>& OrvelConsoleDeclarations::Commands() { return Table(); }

const OrvelConsoleCommandDeclaration* OrvelConsoleDeclarations::FindCommand(std::string_view command) {
    for (const auto& declaration : Table())
        if (declaration.attribute.command == command) return &declaration;
    return nullptr;
}

void OrvelConsoleDeclarations::DeclareVariable(OrvelConsoleVariableDeclaration declaration) {
    VariableTable().push_back(std::move(declaration));
}

const std::vector<OrvelConsoleVariableDeclaration>& OrvelConsoleDeclarations::Variables() { return VariableTable(); }

const OrvelConsoleVariableDeclaration* OrvelConsoleDeclarations::FindVariable(std::string_view id) {
    for (const auto& declaration : VariableTable())
        if (declaration.attribute.command == id) return &declaration;
    return nullptr;
}

void OrvelConsoleDeclarations::Clear() {
    Table().clear();
    VariableTable().clear();
}
