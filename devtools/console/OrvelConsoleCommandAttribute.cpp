/*
 * Keeps the process-wide tables of console declarations and turns typed text into the values they
 * take. Registration code appends entries, and a counter shared by the four tables numbers them,
 * so the order across tables can be recovered. A command is stored with an operation that takes
 * raw strings, checks their count, converts each and only then runs the command. Lookups hand out
 * pointers and references into the live tables, so a later declaration of the same kind, or Clear,
 * can leave pointers to entries dangling.
 */
#include "devtools/console/OrvelConsoleCommandAttribute.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "devtools/console/OrvelConsoleErrors.h"
#include "platform/engine/ResetRegistry.h"

namespace {

struct Tables {
    std::vector<OrvelConsoleCommandDeclaration> commands;
    std::vector<OrvelConsoleVariableDeclaration> variables;
    std::vector<OrvelConsoleAutoCompleteDeclaration> autoCompletes;
    std::vector<OrvelConsoleQuickAccessDeclaration> quickAccesses;
    std::size_t made = 0;  // declarations made, for their order across the tables
};

// A process reset empties the tables; start-up declares everything again.
Tables& TheTables() {
    // The initialiser runs once, on the first access to any table, so the reset handler is
    // registered a single time. The handler comes back through TheTables, so it must not run while
    // this initialiser is still going.
    static Tables tables = [] {
        engine::ResetRegistry::Register("devtools.console-declarations", [] { OrvelConsoleDeclarations::Clear(); });
        return Tables();
    }();
    return tables;
}

// Case-insensitive ASCII comparison.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Equal lengths are settled first, which keeps b[i] in bounds below. Bytes outside A-Z are
    // compared as they are.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The digits of a whole number after an optional leading '+' (which from_chars does not take).
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" and "++5" keep their plus so that from_chars refuses them;
    // stripping it would let "+-5" through as -5. A lone "+" is also left alone and refused.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') return text.substr(1);
    return text;
}

std::optional<int> ParseInt(std::string_view text) {
    text = WithoutPlus(text);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" yields 12 with ptr short of
    // the end; comparing ptr with end is what refuses it. A number too large for int comes back
    // through ec.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A finite double written in full; `why` says what is wrong otherwise.
std::optional<double> ParseDouble(std::string_view text, std::string& why) {
    // The stripped text is kept apart from `text` so that the messages quote what was typed, plus
    // sign included.
    const std::string_view digits = WithoutPlus(text);
    double value = 0.0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value, std::chars_format::general);
    // A range error is let past this test to get its own message below. Trailing characters are
    // checked first, so "1e999x" is reported as not a number, while "1e999" is out of range.
    if (digits.empty() || ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        why = fmt::format("\"{}\" is not a number", text);
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range) {
        why = fmt::format("\"{}\" is outside the range of a double", text);
        return std::nullopt;
    }
    // from_chars accepts "inf" and "nan" as valid input, so they reach this point and have to be
    // refused here.
    if (!std::isfinite(value)) {
        why = fmt::format("\"{}\" is not a finite number", text);
        return std::nullopt;
    }
    return value;
}

}  // namespace

namespace orvel_console_detail {

const char* TypeName(OrvelConsoleParameterType type) {
    switch (type) {
        case OrvelConsoleParameterType::Int:
            return "int";
        case OrvelConsoleParameterType::Float:
            return "float";
        case OrvelConsoleParameterType::Double:
            return "double";
        case OrvelConsoleParameterType::Bool:
            return "bool";
        case OrvelConsoleParameterType::String:
            return "string";
        case OrvelConsoleParameterType::Enum:
            return "enum";
    }
    return "?";
}

// `why` is written only on failure; after a success it still holds whatever the caller had in it.
std::optional<OrvelConsoleValue> Convert(const std::string& text, OrvelConsoleParameterType type, std::string& why,
                                         const OrvelConsoleEnumValues& enumValues) {
    switch (type) {
        case OrvelConsoleParameterType::String:
            return OrvelConsoleValue(text);
        case OrvelConsoleParameterType::Int: {
            if (auto value = ParseInt(text)) return OrvelConsoleValue(*value);
            why = fmt::format("\"{}\" is not a whole number from {} to {}", text, std::numeric_limits<int>::min(),
                              std::numeric_limits<int>::max());
            return std::nullopt;
        }
        case OrvelConsoleParameterType::Double: {
            if (auto value = ParseDouble(text, why)) return OrvelConsoleValue(*value);
            return std::nullopt;
        }
        case OrvelConsoleParameterType::Float: {
            auto value = ParseDouble(text, why);
            if (!value) return std::nullopt;
            // The comparison is made in double, before narrowing, because casting a double beyond
            // float's range is undefined. "1e300" passes ParseDouble and is stopped here.
            if (std::fabs(*value) > static_cast<double>(std::numeric_limits<float>::max())) {
                why = fmt::format("\"{}\" is outside the range of a float", text);
                return std::nullopt;
            }
            return OrvelConsoleValue(static_cast<float>(*value));
        }
        case OrvelConsoleParameterType::Bool: {
            if (SameIgnoringCase(text, "true")) return OrvelConsoleValue(true);
            if (SameIgnoringCase(text, "false")) return OrvelConsoleValue(false);
            why = fmt::format("\"{}\" is not true or false", text);
            return std::nullopt;
        }
        case OrvelConsoleParameterType::Enum: {
            // Names are tried before numbers. With Low = 0 and High = 5, "High" and "+5" both give
            // 5, while "high" and "3" are refused: the first differs in case and the second
            // belongs to no value.
            for (const auto& [name, number] : enumValues)
                if (name == text) return OrvelConsoleValue(number);
            if (auto number = ParseInt(text))
                for (const auto& entry : enumValues)
                    if (entry.second == *number) return OrvelConsoleValue(*number);
            why = fmt::format("\"{}\" is not one of the values", text);
            return std::nullopt;
        }
    }
    why = fmt::format("\"{}\" has no conversion", text);
    return std::nullopt;
}

std::string Format(const OrvelConsoleValue& value, OrvelConsoleParameterType type,
                   const OrvelConsoleEnumValues& enumValues) {
    // When two names share a number, the earlier one in the list is printed. A number without a
    // name falls through to the visit and prints as digits.
    if (type == OrvelConsoleParameterType::Enum && std::holds_alternative<int>(value)) {
        for (const auto& [name, number] : enumValues)
            if (number == std::get<int>(value)) return name;
    }
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // Bool has its own branch because fmt would print "true" in lower case.
            if constexpr (std::is_same_v<V, bool>)
                return v ? "True" : "False";
            else if constexpr (std::is_same_v<V, std::string>)
                return v;
            else
                return fmt::format("{}", v);
        },
        value);
}

}  // namespace orvel_console_detail

void OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute attribute, std::function<void()> method,
                                              std::optional<OrvelConsoleDescriptionAttribute> description) {
    // `method` is copied, not moved, because the declaration also keeps it for callers that run it
    // directly.
    auto run = [method](const std::vector<OrvelConsoleValue>&) { method(); };
    Declare(std::move(attribute), method, {}, std::move(run),
            description ? std::optional<std::string>(std::move(description->description)) : std::nullopt);
}

void OrvelConsoleDeclarations::Declare(OrvelConsoleCommandAttribute attribute, std::function<void()> method,
                                       std::vector<OrvelConsoleParameterDeclaration> parameters,
                                       std::function<void(const std::vector<OrvelConsoleValue>&)> run,
                                       std::optional<std::string> description) {
    Tables& tables = TheTables();
    // Converts every argument before the operation runs, so a refused line runs nothing.
    auto invoke = [command = attribute.command, parameters, run](const std::vector<std::string>& args) {
        // This check also keeps parameters[i] in bounds below. A command "add" with two
        // parameters, given one, reports "add takes 2 arguments, 1 given".
        if (args.size() != parameters.size())
            throw OrvelConsoleArgumentException(fmt::format("{} takes {} argument{}, {} given", command,
                                                            parameters.size(), parameters.size() == 1 ? "" : "s",
                                                            args.size()));
        std::vector<OrvelConsoleValue> values;
        for (std::size_t i = 0; i < args.size(); ++i) {
            std::string why;
            // No enumeration values are passed: ParameterTypeOf never yields Enum, so parameters
            // declared through the template cannot have that type.
            auto value = orvel_console_detail::Convert(args[i], parameters[i].type, why);
            if (!value) throw OrvelConsoleArgumentException(fmt::format("{}: {}", parameters[i].id, why));
            values.push_back(std::move(*value));
        }
        // Each value now holds the alternative its parameter's type calls for, in parameter order.
        // The typed call relies on this, since std::get throws on any other alternative.
        run(values);
    };
    // `invoke` took its own copies of the id, the parameters and `run` when it was built, so
    // moving the originals into the entry does not empty them. It has to be built before this
    // statement.
    tables.commands.push_back(OrvelConsoleCommandDeclaration{std::move(attribute), std::move(method),
                                                             std::move(parameters), std::move(invoke),
                                                             std::move(description), std::move(run), tables.made++});
}

const std::vector<OrvelConsoleCommandDeclaration>& OrvelConsoleDeclarations::Commands() { return TheTables().commands; }

// Linear search, exact in case. The pointer refers to an element of the vector, so it should not
// be kept across further command declarations or Clear.
const OrvelConsoleCommandDeclaration* OrvelConsoleDeclarations::FindCommand(std::string_view command) {
    for (const auto& declaration : TheTables().commands)
        if (declaration.attribute.command == command) return &declaration;
    return nullptr;
}

void OrvelConsoleDeclarations::DeclareVariable(OrvelConsoleVariableDeclaration declaration) {
    Tables& tables = TheTables();
    // Any order the caller filled in is overwritten, so the numbering stays in the hands of the
    // shared counter.
    declaration.order = tables.made++;
    tables.variables.push_back(std::move(declaration));
}

const std::vector<OrvelConsoleVariableDeclaration>& OrvelConsoleDeclarations::Variables() {
    return TheTables().variables;
}

// A variable's id is held in its attribute's `command` field, hence the comparison with that.
const OrvelConsoleVariableDeclaration* OrvelConsoleDeclarations::FindVariable(std::string_view id) {
    for (const auto& declaration : TheTables().variables)
        if (declaration.attribute.command == id) return &declaration;
    return nullptr;
}

void OrvelConsoleDeclarations::DeclareAutoComplete(std::vector<OrvelConsoleParameterAutoCompleteAttribute> attributes,
                                                   OrvelConsoleAutoComplete method) {
    Tables& tables = TheTables();
    // The entry takes one order number however many attributes it carries.
    tables.autoCompletes.push_back({std::move(attributes), std::move(method), tables.made++});
}

const std::vector<OrvelConsoleAutoCompleteDeclaration>& OrvelConsoleDeclarations::AutoCompletes() {
    return TheTables().autoCompletes;
}

void OrvelConsoleDeclarations::DeclareQuickAccess(OrvelConsoleQuickAccessAttribute attribute, std::string methodName,
                                                  std::function<void()> method) {
    Tables& tables = TheTables();
    tables.quickAccesses.push_back({std::move(attribute), std::move(methodName), std::move(method), tables.made++});
}

const std::vector<OrvelConsoleQuickAccessDeclaration>& OrvelConsoleDeclarations::QuickAccesses() {
    return TheTables().quickAccesses;
}

// The counter restarts with the tables, so the next declaration gets order 0 again. The reset
// handler stays registered, because the static in TheTables is not built anew.
void OrvelConsoleDeclarations::Clear() {
    Tables& tables = TheTables();
    tables.commands.clear();
    tables.variables.clear();
    tables.autoCompletes.clear();
    tables.quickAccesses.clear();
    tables.made = 0;
}
