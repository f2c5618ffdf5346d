#pragma once
// Console declarations. There is no attribute scanning: each folder declares its commands,
// variables, completions and quick-access entries in a registration function, and those functions
// are called in a fixed order at start-up. The console collects the table, in declaration order,
// when it initialises (OrvelConsole::Initialize).
//
//   void RegisterPlayerConsoleCommands() {
//       OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("level_up"),
//                                                &PlayerLevelUpSystem::LevelUpPlayer, {"count"});
//       OrvelConsoleDeclarations::DeclareVariable<int>(OrvelConsolePropertyAttribute("player_level"),
//                                                      &PlayerLevelUpSystem::SetPlayerLevel,
//                                                      &PlayerLevelUpSystem::SetPlayerLevel);
//   }
//
// A parameter may carry a description ({"cmd", OrvelConsoleParameterAttribute("Command ID")}); an
// operation taking the typed text and returning candidates completes a parameter
// (DeclareAutoComplete); an operation without parameters may be offered under a quick-access
// category (DeclareQuickAccess).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// Marks an operation as the developer-console command named `command`.
struct OrvelConsoleCommandAttribute {
    explicit OrvelConsoleCommandAttribute(std::string commandId) : command(std::move(commandId)) {}
    std::string command;
};

// Marks a readable and writable value as the console variable named `command`.
struct OrvelConsolePropertyAttribute {
    explicit OrvelConsolePropertyAttribute(std::string commandId) : command(std::move(commandId)) {}
    std::string command;
};

// The description of a command or variable, shown by "help".
struct OrvelConsoleDescriptionAttribute {
    explicit OrvelConsoleDescriptionAttribute(std::string text) : description(std::move(text)) {}
    std::string description;
};

// The description of one parameter of a command.
struct OrvelConsoleParameterAttribute {
    explicit OrvelConsoleParameterAttribute(std::string text) : description(std::move(text)) {}
    std::string description;
};

// Marks an operation (typed text in, candidates out) as the completion of the parameter
// `parameterName` of the command `commandId`, or of the variable `commandId`.
struct OrvelConsoleParameterAutoCompleteAttribute {
    OrvelConsoleParameterAutoCompleteAttribute(std::string command, std::string parameter)
        : commandId(std::move(command)), parameterName(std::move(parameter)) {}
    std::string commandId;
    std::string parameterName;
};

// Offers an operation without parameters in the console's quick-access menu under `category`
// ("Default" when empty); lower priorities come first.
struct OrvelConsoleQuickAccessAttribute {
    explicit OrvelConsoleQuickAccessAttribute(std::string categoryName = {}, int order = 0)
        : category(std::move(categoryName)), priority(order) {}
    std::string category;
    int priority;
};

// The types a parameter or variable can have; what is typed is converted to it.
enum class OrvelConsoleParameterType {
    Int,
    Float,
    Double,
    Bool,
    String,
    Enum  // variables only: a value given by the name or number of one of its values
};

// A converted value. An enumeration's value is held as its number (int).
using OrvelConsoleValue = std::variant<int, float, double, bool, std::string>;
using OrvelConsoleAutoComplete = std::function<std::vector<std::string>(const std::string&)>;

// The value names of an enumeration, in declaration order.
using OrvelConsoleEnumValues = std::vector<std::pair<std::string, int>>;

// A parameter as a declaration names it: its id and, optionally, its description.
struct OrvelConsoleParameterName {
    OrvelConsoleParameterName(const char* parameterId) : id(parameterId) {}  // NOLINT: a plain name
    OrvelConsoleParameterName(std::string parameterId) : id(std::move(parameterId)) {}  // NOLINT
    OrvelConsoleParameterName(std::string parameterId, OrvelConsoleParameterAttribute attribute)
        : id(std::move(parameterId)), description(std::move(attribute.description)) {}
    std::string id;
    std::optional<std::string> description;
};

struct OrvelConsoleParameterDeclaration {
    std::string id;  // the parameter's name
    OrvelConsoleParameterType type;
    std::optional<std::string> description;
};

// One declared command: its declaration, its parameters in order and the operation it runs.
struct OrvelConsoleCommandDeclaration {
    OrvelConsoleCommandAttribute attribute;
    // The operation of a command without parameters; empty for one with parameters.
    std::function<void()> method;
    std::vector<OrvelConsoleParameterDeclaration> parameters;
    // Converts the typed arguments to the parameter types and runs the operation; throws
    // OrvelConsoleArgumentException (and runs nothing) on a wrong count or a value that does not
    // convert (orvel_console_detail::Convert says what converts).
    std::function<void(const std::vector<std::string>&)> invoke;
    std::optional<std::string> description;
    // Runs the operation with values already converted to the parameter types.
    std::function<void(const std::vector<OrvelConsoleValue>&)> run;
    std::size_t order = 0;  // place among every declaration made
};

// One declared variable: a static property with its type, read and written as a console value.
struct OrvelConsoleVariableDeclaration {
    OrvelConsolePropertyAttribute attribute;
    OrvelConsoleParameterType type;
    std::string typeName;  // as usage lines show it
    OrvelConsoleEnumValues enumValues;  // an enumeration's values
    std::function<OrvelConsoleValue()> get;
    std::function<void(const OrvelConsoleValue&)> set;
    std::optional<std::string> description;
    std::size_t order = 0;
};

struct OrvelConsoleAutoCompleteDeclaration {
    std::vector<OrvelConsoleParameterAutoCompleteAttribute> attributes;
    OrvelConsoleAutoComplete method;
    std::size_t order = 0;
};

struct OrvelConsoleQuickAccessDeclaration {
    OrvelConsoleQuickAccessAttribute attribute;
    std::string methodName;  // the operation's own name, the entry's title
    std::function<void()> method;
    std::size_t order = 0;
};

namespace orvel_console_detail {
template <class T>
constexpr OrvelConsoleParameterType ParameterTypeOf() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, int>)
        return OrvelConsoleParameterType::Int;
    else if constexpr (std::is_same_v<U, float>)
        return OrvelConsoleParameterType::Float;
    else if constexpr (std::is_same_v<U, double>)
        return OrvelConsoleParameterType::Double;
    else if constexpr (std::is_same_v<U, bool>)
        return OrvelConsoleParameterType::Bool;
    else {
        static_assert(std::is_same_v<U, std::string>, "console values are int, float, double, bool or string");
        return OrvelConsoleParameterType::String;
    }
}

// The name usage lines give a type ("int", "float", "double", "bool", "string").
const char* TypeName(OrvelConsoleParameterType type);

// Converts one typed token, as the invariant culture reads it: whole-token integers in range
// (an optional sign), finite numbers in the type's range written in full ("100abc", "NaN" and
// "1e300" for a float are refused), "true"/"false" in any case, strings unchanged, an enumeration
// by the name (case-sensitive) or number of one of its values. On failure returns none and sets
// `why` to a line that says what was wrong with the text.
std::optional<OrvelConsoleValue> Convert(const std::string& text, OrvelConsoleParameterType type, std::string& why,
                                         const OrvelConsoleEnumValues& enumValues = {});
// The text of a value as the console prints it: numbers in their shortest form, "True"/"False",
// an enumeration by its value's name (its number when no value has it).
std::string Format(const OrvelConsoleValue& value, OrvelConsoleParameterType type,
                   const OrvelConsoleEnumValues& enumValues = {});

template <class T>
std::remove_cvref_t<T> Get(const OrvelConsoleValue& value) {
    return std::get<std::remove_cvref_t<T>>(value);
}
}  // namespace orvel_console_detail

class OrvelConsoleDeclarations {
public:
    // A command without parameters. The table keeps declaration order, duplicates included (the
    // console decides what a repeated id means).
    static void DeclareCommand(OrvelConsoleCommandAttribute attribute, std::function<void()> method,
                               std::optional<OrvelConsoleDescriptionAttribute> description = std::nullopt);
    // A command with parameters named `parameters` (one per parameter of `method`, in order).
    template <class... Args>
    static void DeclareCommand(OrvelConsoleCommandAttribute attribute, void (*method)(Args...),
                               std::vector<OrvelConsoleParameterName> parameters,
                               std::optional<OrvelConsoleDescriptionAttribute> description = std::nullopt) {
        parameters.resize(sizeof...(Args), OrvelConsoleParameterName(""));
        std::vector<OrvelConsoleParameterDeclaration> declared;
        std::size_t i = 0;
        ((declared.push_back(
              {parameters[i].id, orvel_console_detail::ParameterTypeOf<Args>(), parameters[i].description}),
          ++i),
         ...);
        auto run = [method](const std::vector<OrvelConsoleValue>& values) {
            Call<Args...>(method, values, std::index_sequence_for<Args...>{});
        };
        Declare(std::move(attribute), {}, std::move(declared), std::move(run),
                description ? std::optional<std::string>(std::move(description->description)) : std::nullopt);
    }
    static const std::vector<OrvelConsoleCommandDeclaration>& Commands();
    // The first declaration of `command`, or none.
    static const OrvelConsoleCommandDeclaration* FindCommand(std::string_view command);

    // A variable over a static property of type T (int, float, double, bool or string); the
    // variables are a table of their own, so a command and a variable may share an id.
    template <class T>
    static void DeclareVariable(OrvelConsolePropertyAttribute attribute, T (*getter)(), void (*setter)(T),
                                std::optional<OrvelConsoleDescriptionAttribute> description = std::nullopt) {
        constexpr OrvelConsoleParameterType type = orvel_console_detail::ParameterTypeOf<T>();
        DeclareVariable(OrvelConsoleVariableDeclaration{
            std::move(attribute),
            type,
            orvel_console_detail::TypeName(type),
            {},
            [getter] { return OrvelConsoleValue(getter()); },
            [setter](const OrvelConsoleValue& value) { setter(orvel_console_detail::Get<T>(value)); },
            description ? std::optional<std::string>(std::move(description->description)) : std::nullopt});
    }
    // A variable over a static property of an enumeration E named `typeName` with these values.
    template <class E>
    static void DeclareEnumVariable(OrvelConsolePropertyAttribute attribute, std::string typeName,
                                    OrvelConsoleEnumValues values, E (*getter)(), void (*setter)(E),
                                    std::optional<OrvelConsoleDescriptionAttribute> description = std::nullopt) {
        static_assert(std::is_enum_v<E>, "DeclareEnumVariable takes an enumeration");
        DeclareVariable(OrvelConsoleVariableDeclaration{
            std::move(attribute), OrvelConsoleParameterType::Enum, std::move(typeName), std::move(values),
            [getter] { return OrvelConsoleValue(static_cast<int>(getter())); },
            [setter](const OrvelConsoleValue& value) { setter(static_cast<E>(std::get<int>(value))); },
            description ? std::optional<std::string>(std::move(description->description)) : std::nullopt});
    }
    static void DeclareVariable(OrvelConsoleVariableDeclaration declaration);
    static const std::vector<OrvelConsoleVariableDeclaration>& Variables();
    // The first declaration of the variable `id`, or none.
    static const OrvelConsoleVariableDeclaration* FindVariable(std::string_view id);

    // The completion operation of the parameters (or variables) that `attributes` name.
    static void DeclareAutoComplete(std::vector<OrvelConsoleParameterAutoCompleteAttribute> attributes,
                                    OrvelConsoleAutoComplete method);
    static const std::vector<OrvelConsoleAutoCompleteDeclaration>& AutoCompletes();

    // A quick-access entry titled `methodName` that runs `method`.
    static void DeclareQuickAccess(OrvelConsoleQuickAccessAttribute attribute, std::string methodName,
                                   std::function<void()> method);
    static const std::vector<OrvelConsoleQuickAccessDeclaration>& QuickAccesses();

    // Empties every table (a process reset does it too).
    static void Clear();

private:
    static void Declare(OrvelConsoleCommandAttribute attribute, std::function<void()> method,
                        std::vector<OrvelConsoleParameterDeclaration> parameters,
                        std::function<void(const std::vector<OrvelConsoleValue>&)> run,
                        std::optional<std::string> description);
    template <class... Args, std::size_t... I>
    static void Call(void (*method)(Args...), const std::vector<OrvelConsoleValue>& values, std::index_sequence<I...>) {
        method(orvel_console_detail::Get<Args>(values.at(I))...);
    }
};
