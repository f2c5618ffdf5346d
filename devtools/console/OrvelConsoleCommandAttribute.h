#pragma once
// Console command declarations. There is no attribute scanning: each module declares its commands
// in a registration function that calls DeclareCommand, and those functions are called in a fixed
// order at start-up. The console collects the table when it initialises.
//
//   void RegisterGameUtilsConsoleCommands() {
//       OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("safe_area"), &SafeArea::Print);
//       OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("level_up"),
//                                                &PlayerLevelConsole::LevelUpPlayer, {"count"});
//   }
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Marks an operation as the developer-console command named `command`.
struct OrvelConsoleCommandAttribute {
    explicit OrvelConsoleCommandAttribute(std::string commandId) : command(std::move(commandId)) {}
    std::string command;
};

// The types a command parameter can have; what is typed is converted to it.
enum class OrvelConsoleParameterType {
    Int,
    Float,
    Double,
    Bool,
    String
};

struct OrvelConsoleParameterDeclaration {
    std::string id;  // the parameter's name
    OrvelConsoleParameterType type;
};

// One declared command: its declaration, its parameters in order and the operation it runs.
struct OrvelConsoleCommandDeclaration {
    OrvelConsoleCommandAttribute attribute;
    // The operation of a command without parameters; empty for one with parameters.
    std::function<void()> method;
    std::vector<OrvelConsoleParameterDeclaration> parameters;
    // Runs the operation with typed arguments converted to the parameter types; throws
    // OrvelConsoleArgumentException (and runs nothing) on a wrong count or a value that does not
    // convert. Ints and bools ("true"/"false"/"1"/"0") must be whole tokens; numbers must be finite,
    // and floats within the float range.
    std::function<void(const std::vector<std::string>&)> invoke;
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
        static_assert(std::is_same_v<U, std::string>, "console parameters are int, float, double, bool or string");
        return OrvelConsoleParameterType::String;
    }
}
int ToInt(const std::string& text, const std::string& parameter);
double ToDouble(const std::string& text, const std::string& parameter);
// A finite number that a float holds (a larger finite double would become infinity).
float ToFloat(const std::string& text, const std::string& parameter);
bool ToBool(const std::string& text, const std::string& parameter);
void CheckCount(const std::string& command, std::size_t expected, std::size_t given);

template <class T>
std::remove_cvref_t<T> Convert(const std::string& text, const std::string& parameter) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, int>)
        return ToInt(text, parameter);
    else if constexpr (std::is_same_v<U, float>)
        return ToFloat(text, parameter);
    else if constexpr (std::is_same_v<U, double>)
        return ToDouble(text, parameter);
    else if constexpr (std::is_same_v<U, bool>)
        return ToBool(text, parameter);
    else
        return text;
}
}  // namespace orvel_console_detail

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
    // A command with parameters named `parameterIds` (one per parameter of `method`, in order).
    template <class... Args>
    static void DeclareCommand(OrvelConsoleCommandAttribute attribute, void (*method)(Args...),
                               std::vector<std::string> parameterIds) {
        std::vector<OrvelConsoleParameterDeclaration> parameters;
        parameterIds.resize(sizeof...(Args));
        std::size_t i = 0;
        ((parameters.push_back({parameterIds[i++], orvel_console_detail::ParameterTypeOf<Args>()})), ...);
        auto invoke = [command = attribute.command, method, parameterIds](const std::vector<std::string>& args) {
            orvel_console_detail::CheckCount(command, sizeof...(Args), args.size());
            Call<Args...>(method, args, parameterIds, std::index_sequence_for<Args...>{});
        };
        Declare(OrvelConsoleCommandDeclaration{std::move(attribute), {}, std::move(parameters), std::move(invoke)});
    }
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

private:
    static void Declare(OrvelConsoleCommandDeclaration declaration);
    template <class... Args, std::size_t... I>
    static void Call(void (*method)(Args...), const std::vector<std::string>& args, const std::vector<std::string>& ids,
                     std::index_sequence<I...>) {
        // Every argument is converted before the operation runs.
        std::tuple<std::remove_cvref_t<Args>...> values{orvel_console_detail::Convert<Args>(args[I], ids[I])...};
        method(std::get<I>(values)...);
    }
};
