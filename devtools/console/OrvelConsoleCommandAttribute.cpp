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

void OrvelConsoleDeclarations::Clear() { Table().clear(); }
