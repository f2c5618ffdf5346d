/*
 * Turns typed tokens into calls: orvel_console_detail::Convert makes a typed value of each token,
 * and the record's stored callable receives the values. What goes wrong on the way, from a wrong
 * count to a std::exception thrown by the callable, ends as lines in the console's log. Completion
 * also runs through stored callables, and one that was not set yields no candidates.
 */
#include "devtools/console/OrvelConsoleRecords.h"

#include <exception>

#include <fmt/format.h>

#include "devtools/console/OrvelConsole.h"

namespace orvel_console {

namespace {
void LogFailure(const std::exception& error) {
    OrvelConsole::Logger().LogError("Execution failed");
    OrvelConsole::Logger().LogError(error.what());
}

// Only the heading is an error line; the reason follows as a plain one.
void LogInvalid(const std::string& why) {
    OrvelConsole::Logger().LogError("Invalid parameters");
    OrvelConsole::Logger().Log(why);
}
}  // namespace

std::vector<std::string> Parameter::GetAutoComplete(const std::string& text) const {
    if (!autoCompleteMethodInfo) return {};
    return autoCompleteMethodInfo(text);
}

void Command::Execute(const std::vector<Token>& tokens) const {
    // There are no optional parameters: one token too few is refused like one too many.
    if (tokens.size() != parameters.size()) {
        LogInvalid(fmt::format("{} takes {} argument{}, {} given", id, parameters.size(),
                               parameters.size() == 1 ? "" : "s", tokens.size()));
        PrintUsage();
        return;
    }
    // All tokens are converted before the call, so a bad last token means that the operation has
    // not run at all.
    std::vector<OrvelConsoleValue> values;
    values.reserve(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::string why;
        auto value = orvel_console_detail::Convert(tokens[i].Text(), parameters[i].type, why);
        if (!value) {
            LogInvalid(fmt::format("{}: {}", parameters[i].id, why));
            PrintUsage();
            return;
        }
        values.push_back(std::move(*value));
    }
    try {
        methodInfo(values);
    } catch (const std::exception& error) {
        LogFailure(error);
    }
}

void Command::PrintUsage() const {
    OrvelConsoleLogger& logger = OrvelConsole::Logger();
    logger.Log("Description: " + description.value_or(""));
    std::string usage;
    for (const Parameter& parameter : parameters)
        usage += "<" + parameter.id + ":" + orvel_console_detail::TypeName(parameter.type) + "> ";
    logger.Log(fmt::format("Usage: {0} {1}", id, usage));
    std::string described;
    for (const Parameter& parameter : parameters) {
        // Parameters without a description are left out, and the others are joined by line breaks
        // into one log entry.
        if (!parameter.description) continue;
        if (!described.empty()) described += '\n';
        described += parameter.id + ": " + *parameter.description;
    }
    if (!described.empty()) logger.Log(described);
}

std::vector<std::string> Command::GetParameterAutoComplete(int parameterIndex, const std::string& text) const {
    // Index 0 is the first parameter, the token right after the command's id. An index past the
    // last one, as when a surplus argument is being typed, gives no candidates.
    if (parameterIndex < 0 || static_cast<std::size_t>(parameterIndex) >= parameters.size()) return {};
    return parameters[static_cast<std::size_t>(parameterIndex)].GetAutoComplete(text);
}

void Command::AddAutoCompleteMethod(const OrvelConsoleParameterAutoCompleteAttribute& attribute,
                                    OrvelConsoleAutoComplete method) {
    // The first parameter with that id takes the method and ends the loop, so the moved-from
    // method is not used again. Without a match the method is dropped silently.
    for (Parameter& parameter : parameters) {
        if (parameter.id != attribute.parameterName) continue;
        parameter.autoCompleteMethodInfo = std::move(method);
        return;
    }
}

void Property::Execute(const Token& token) const {
    std::string why;
    // Unlike a command's parameters, a property hands its own enum values to the conversion.
    auto value = orvel_console_detail::Convert(token.Text(), type, why, enumValues);
    if (!value) {
        LogInvalid(fmt::format("{}: {}", id, why));
        PrintUsage();
        return;
    }
    try {
        propertyInfo.set(*value);
    } catch (const std::exception& error) {
        LogFailure(error);
    }
}

std::string Property::GetValueText() const { return orvel_console_detail::Format(GetValue(), type, enumValues); }

void Property::PrintUsage() const {
    OrvelConsole::Logger().Log(fmt::format("{0}\nUsage: {0} <{1}>\n{2}", id, typeName, description.value_or("")));
}

std::vector<std::string> Property::GetAutoComplete(const std::string& text) const {
    if (!autoCompleteMethodInfo) return {};
    return autoCompleteMethodInfo(text);
}

void QuickAccess::Execute() const {
    try {
        methodInfo();
    } catch (const std::exception& error) {
        LogFailure(error);
    }
}

}  // namespace orvel_console
