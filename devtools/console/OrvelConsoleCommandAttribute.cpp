#include "devtools/console/OrvelConsoleCommandAttribute.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "devtools/console/OrvelConsoleErrors.h"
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

namespace orvel_console_detail {

int ToInt(const std::string& text, const std::string& parameter) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw OrvelConsoleArgumentException(fmt::format("\"{}\" is not a whole number for {}", text, parameter));
    return value;
}

double ToDouble(const std::string& text, const std::string& parameter) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
        throw OrvelConsoleArgumentException(fmt::format("\"{}\" is not a number for {}", text, parameter));
    return value;
}

float ToFloat(const std::string& text, const std::string& parameter) {
    const double value = ToDouble(text, parameter);
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        throw OrvelConsoleArgumentException(fmt::format("\"{}\" is outside the float range for {}", text, parameter));
    return static_cast<float>(value);
}

bool ToBool(const std::string& text, const std::string& parameter) {
    if (text == "true" || text == "True" || text == "1") return true;
    if (text == "false" || text == "False" || text == "0") return false;
    throw OrvelConsoleArgumentException(fmt::format("\"{}\" is not true or false for {}", text, parameter));
}

void CheckCount(const std::string& command, std::size_t expected, std::size_t given) {
    if (expected != given)
        throw OrvelConsoleArgumentException(
            fmt::format("{} takes {} argument{}, {} given", command, expected, expected == 1 ? "" : "s", given));
}

}  // namespace orvel_console_detail

void OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute attribute, std::function<void()> method) {
    auto invoke = [command = attribute.command, method](const std::vector<std::string>& args) {
        orvel_console_detail::CheckCount(command, 0, args.size());
        method();
    };
    Declare(OrvelConsoleCommandDeclaration{std::move(attribute), method, {}, std::move(invoke)});
}

void OrvelConsoleDeclarations::Declare(OrvelConsoleCommandDeclaration declaration) {
    Table().push_back(std::move(declaration));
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
