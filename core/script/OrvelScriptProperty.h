#pragma once
// A parameter of a script function that holds either a constant or a nested call, bound by the
// parser. Reading a nested call's result needs exactly T (text properties take its text form).
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/FunctionData.h"
#include "core/script/ScriptValue.h"
#include "platform/json/Json.h"

// Logs that a property marked as a call has no function to run (an unregistered or unreadable
// nested call, or a text that only looked like a placeholder).
void LogScriptPropertyWithoutFunction(std::string_view functionId);

template <class T>
class OrvelScriptProperty {
public:
    T value{};
    OrvelScriptFunctionPtr function;
    bool isFunction = false;
    std::string functionId;

    OrvelScriptProperty() = default;
    // A constant.
    template <class U>
    requires(!std::same_as<std::decay_t<U>, OrvelScriptProperty> && std::constructible_from<T, U&&>)
        OrvelScriptProperty(U&& constant)
        : value(std::forward<U>(constant)) {}  // NOLINT: implicit, as a constant

    // The constant, or the nested call's result run with the same context. A call without a
    // function logs an error and gives T's default; a result of another type than T is a
    // ScriptTypeException.
    T GetValue(FunctionData* functionData) const {
        if (!isFunction) return value;
        if (!function) {
            LogScriptPropertyWithoutFunction(functionId);
            return T{};
        }
        const OrvelScriptFunctionPtr keep = function;
        ScriptValue result = keep->Execute(functionData);
        if constexpr (std::is_same_v<T, std::string>) {
            return result.ToString();
        } else {
            return result.template As<T>();
        }
    }

    // A constant gives itself; a call gives its function's possible results, each read as a T
    // (none when the function knows none).
    std::vector<T> GetAllPossibleValues() const {
        if (!isFunction) return {value};
        if (!function) {
            LogScriptPropertyWithoutFunction(functionId);
            return {};
        }
        std::vector<T> values;
        if (auto results = function->GetAllPossibleResults()) {
            values.reserve(results->size());
            for (const ScriptValue& r : *results) {
                if constexpr (std::is_same_v<T, std::string>) {
                    values.push_back(r.ToString());
                } else {
                    values.push_back(r.template As<T>());
                }
            }
        }
        return values;
    }

    std::string ToString() const {
        if (isFunction) return "[Function] " + (function ? std::string(function->ClassName()) : std::string());
        return ToScriptText(value);
    }
};

// Reads script properties from a call body: a text beginning (after blanks) with "Func#" marks a
// nested call's placeholder; any other token is read as the constant by the project's JSON rules
// (json::ReadException when it does not fit); null leaves the property as it was. Writing a property
// writes nothing (null).
struct OrvelScriptPropertyConverter {
    static constexpr std::string_view PLACEHOLDER_PREFIX = "Func#";

    static bool IsPlaceholder(std::string_view text) {
        const auto first = text.find_first_not_of(" \t\n\r\f\v");
        return first != std::string_view::npos && text.substr(first).starts_with(PLACEHOLDER_PREFIX);
    }

    template <class T>
    static void Read(const nlohmann::ordered_json& token, OrvelScriptProperty<T>& property) {
        if (token.is_null()) return;
        if (token.is_string()) {
            const auto& text = token.get_ref<const std::string&>();
            if (IsPlaceholder(text)) {
                property.isFunction = true;
                property.functionId = text;
                return;
            }
        }
        json::FromJson(token, property.value);
    }

    template <class T>
    static void Write(nlohmann::ordered_json& out, const OrvelScriptProperty<T>&) {
        out = nullptr;
    }
};

template <class T>
void from_json(const nlohmann::ordered_json& token, OrvelScriptProperty<T>& property) {
    OrvelScriptPropertyConverter::Read(token, property);
}

template <class T>
void to_json(nlohmann::ordered_json& out, const OrvelScriptProperty<T>& property) {
    OrvelScriptPropertyConverter::Write(out, property);
}

template <class T>
ScriptFields& ScriptFields::Property(std::string name, OrvelScriptProperty<T>& property) {
    ScriptField field{std::move(name), [&property](const nlohmann::ordered_json& token) {
                          OrvelScriptPropertyConverter::Read(token, property);
                      }};
    field.isFunction = &property.isFunction;
    field.functionId = &property.functionId;
    field.function = &property.function;
    fields_.push_back(std::move(field));
    return *this;
}

template <class T>
ScriptFields& ScriptFields::Value(std::string name, T& target) {
    fields_.push_back(ScriptField{std::move(name),
                                  [&target](const nlohmann::ordered_json& token) { json::FromJson(token, target); }});
    return *this;
}
