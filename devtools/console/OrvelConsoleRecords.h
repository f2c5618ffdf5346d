#pragma once
// The console's registry records: the commands, their parameters, the variables and the
// quick-access entries that OrvelConsole::Initialize builds from the declarations. Their output
// goes to the console's log (OrvelConsole::Logger). Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "devtools/console/OrvelConsoleCommandAttribute.h"
#include "devtools/console/OrvelConsoleStatement.h"

namespace orvel_console {

class Parameter {
public:
    std::string id;
    OrvelConsoleParameterType type = OrvelConsoleParameterType::String;
    std::optional<std::string> description;
    OrvelConsoleAutoComplete autoCompleteMethodInfo;  // empty: none

    // The completion operation's candidates for `text`, or nothing when there is none.
    std::vector<std::string> GetAutoComplete(const std::string& text) const;
};

class Command {
public:
    std::string id;
    std::optional<std::string> description;
    std::vector<Parameter> parameters;
    std::function<void(const std::vector<OrvelConsoleValue>&)> methodInfo;
    const void* target = nullptr;  // every declared operation is static: no object to run on

    // Runs the operation with the tokens converted to the parameter types. A wrong count or a token
    // that does not convert logs the error "Invalid parameters", the reason and the usage, and runs
    // nothing; an operation that throws logs "Execution failed" and the exception's text.
    void Execute(const std::vector<Token>& tokens) const;
    // "Description: ...", "Usage: id <param:type> ...", and the described parameters.
    void PrintUsage() const;
    // The candidates of parameter `parameterIndex` for `text`; nothing past the parameters.
    std::vector<std::string> GetParameterAutoComplete(int parameterIndex, const std::string& text) const;
    // Sets the completion of the parameter whose id is the attribute's parameterName, if any.
    void AddAutoCompleteMethod(const OrvelConsoleParameterAutoCompleteAttribute& attribute,
                               OrvelConsoleAutoComplete method);
};

// A console variable: a static property read and written through the console.
class Property {
public:
    std::string id;
    std::optional<std::string> description;
    OrvelConsoleParameterType type = OrvelConsoleParameterType::String;
    std::string typeName;
    OrvelConsoleEnumValues enumValues;
    // The static property, read and written.
    struct PropertyInfo {
        std::function<OrvelConsoleValue()> get;
        std::function<void(const OrvelConsoleValue&)> set;
    };
    PropertyInfo propertyInfo;
    OrvelConsoleAutoComplete autoCompleteMethodInfo;

    // Sets the property to the token's value; "Invalid parameters" and the usage when it does not
    // convert, "Execution failed" and the exception's text when the setter throws.
    void Execute(const Token& token) const;
    OrvelConsoleValue GetValue() const { return propertyInfo.get(); }
    // The current value as the console prints it.
    std::string GetValueText() const;
    void PrintUsage() const;
    std::vector<std::string> GetAutoComplete(const std::string& text) const;
    void SetAutoComplete(OrvelConsoleAutoComplete method) { autoCompleteMethodInfo = std::move(method); }
};

class QuickAccess {
public:
    QuickAccess(std::function<void()> method, std::optional<std::string> entryName, int entryPriority,
                std::string operationName)
        : methodInfo(std::move(method)),
          name(std::move(entryName)),
          priority(entryPriority),
          operationName_(std::move(operationName)) {}

    std::function<void()> methodInfo;
    std::optional<std::string> name;
    int priority;
    const void* target = nullptr;

    // `name`, or the operation's own name when it is empty.
    const std::string& Name() const { return name && !name->empty() ? *name : operationName_; }
    int Priority() const { return priority; }
    // Runs the operation; "Execution failed" and the exception's text when it throws.
    void Execute() const;

private:
    std::string operationName_;
};

}  // namespace orvel_console
