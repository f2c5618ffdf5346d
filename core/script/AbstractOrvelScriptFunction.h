#pragma once
// The base of every script function, and the explicit table of the parameters a function class
// reads from its call body (there is no reflection: each class lists its own fields).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/script/FunctionData.h"
#include "core/script/ScriptValue.h"

class AbstractOrvelScriptFunction;
template <class T>
class OrvelScriptProperty;

using OrvelScriptFunctionPtr = std::shared_ptr<AbstractOrvelScriptFunction>;

// One parameter of a function class: its member name in the call body and how to read it.
struct ScriptField {
    std::string name;
    std::function<void(const nlohmann::ordered_json&)> read;
    // Set for script-property parameters: where the parser binds a nested call.
    bool* isFunction = nullptr;
    const std::string* functionId = nullptr;
    OrvelScriptFunctionPtr* function = nullptr;

    bool IsScriptProperty() const { return isFunction != nullptr; }
};

// The field table a function class fills in DeclareFields, in declaration order.
class ScriptFields {
public:
    // A parameter that holds a constant or a nested call.
    template <class T>
    ScriptFields& Property(std::string name, OrvelScriptProperty<T>& property);

    // A plain parameter, read by the project's JSON rules (numbers, text, maps, lists, records).
    template <class T>
    ScriptFields& Value(std::string name, T& field);

    // A parameter with a reader of its own.
    ScriptFields& Custom(std::string name, std::function<void(const nlohmann::ordered_json&)> read) {
        fields_.push_back(ScriptField{std::move(name), std::move(read)});
        return *this;
    }

    const std::vector<ScriptField>& Entries() const { return fields_; }
    std::vector<ScriptField>& Entries() { return fields_; }

private:
    std::vector<ScriptField> fields_;
};

class AbstractOrvelScriptFunction {
public:
    AbstractOrvelScriptFunction() = default;
    AbstractOrvelScriptFunction(const AbstractOrvelScriptFunction&) = delete;
    AbstractOrvelScriptFunction& operator=(const AbstractOrvelScriptFunction&) = delete;
    virtual ~AbstractOrvelScriptFunction() = default;

    // Called once after the parameters are filled.
    virtual void OnParsed() {}
    // Runs the function; `functionData` may be null (a run without a context).
    virtual ScriptValue Execute(FunctionData* functionData) = 0;
    // The results the function can give, for previews; none when not known.
    virtual std::optional<std::vector<ScriptValue>> GetAllPossibleResults() const { return std::nullopt; }

    // The class name, as property text forms and log lines show it.
    virtual std::string_view ClassName() const = 0;
    // Lists the function's own parameters.
    virtual void DeclareFields(ScriptFields& fields) { (void)fields; }

    // Fills the parameters from a JSON object text, then calls OnParsed. Each parameter takes the
    // member of its name (exact first, otherwise ignoring case); other members are ignored and
    // parameters without a member keep their values. A text that is not a JSON object, or a
    // member that does not read into its parameter, throws ScriptParseException.
    void Populate(std::string_view parameters);
    void PopulateFromJson(const nlohmann::ordered_json& parameters);
};
