#pragma once
// The script language's registry of function classes and its parser. A call is "#", a name of
// word characters, "(" directly after it, a body whose parentheses balance, and the closing ")".
// The body holds JSON object members; a parameter may itself be a call.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/script/AbstractOrvelScriptFunction.h"

// One call found in a text: where it stands, its name and its body (views into the text).
struct ScriptCall {
    std::size_t begin = 0;  // the "#"
    std::size_t end = 0;  // one past the closing ")"
    std::string_view name;
    std::string_view body;
};

class OrvelScript {
public:
    using FunctionFactory = std::function<OrvelScriptFunctionPtr()>;

    // Nested calls deeper than this are refused (the text yields no function), so a hostile text
    // cannot exhaust the stack.
    static constexpr int MAX_NESTING_DEPTH = 64;

    // Registers a class under a name; a name already taken keeps its class. An empty factory
    // throws std::invalid_argument.
    static void AddFunction(const std::string& functionId, FunctionFactory functionType);
    template <class F>
    static void AddFunction(const std::string& functionId) {
        AddFunction(functionId, [] { return OrvelScriptFunctionPtr(std::make_shared<F>()); });
    }
    static bool HasFunction(std::string_view functionId);

    // A new instance of the class registered under `id`, populated from "{" + parameters + "}";
    // null when nothing is registered under `id`. A body that does not read throws ScriptParseException.
    static OrvelScriptFunctionPtr CreateFunction(std::string_view id, std::string_view parametersString);

    // The first call in `text`, parsed with its nested calls. A text without a call, a call of an
    // unregistered name or a body that does not read logs an error and yields null.
    static OrvelScriptFunctionPtr ParseFunction(std::string_view text);
    // Every call in `text`, in text order, one entry per call; an entry is null where its call
    // yields no function, so callers skip null entries.
    static std::vector<OrvelScriptFunctionPtr> ParseFunctions(std::string_view text);

    // The first call that starts at or after `from`, or none.
    static std::optional<ScriptCall> FindCall(std::string_view text, std::size_t from = 0);
};
