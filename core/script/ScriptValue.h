#pragma once
// A boxed value of any type, as script functions return it and as run contexts store their
// arguments and reports. Reading it back needs exactly the stored type: no numeric conversion.
#include <any>
#include <concepts>
#include <list>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include <fmt/format.h>

#include "core/script/ScriptErrors.h"

// The readable name of a type, for error messages ("int", "float", "std::string", ...).
std::string ScriptTypeName(const std::type_info& type);

template <class T>
concept HasScriptToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

// The text form of a value, as a string-typed script property reads a nested call's result.
template <class T>
std::string ToScriptText(const T& v) {
    if constexpr (std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (std::is_same_v<T, bool>) {
        return v ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        return fmt::format("{}", v);
    } else if constexpr (HasScriptToString<T>) {
        return v.ToString();
    } else if constexpr (std::ranges::range<T>) {
        // A report's entries in their order: "{gold: 100, gems: 5}" for a map, "[a, b]" for a list.
        using Element = std::ranges::range_value_t<T>;
        constexpr bool keyed = requires(const Element& e) {
            e.first;
            e.second;
        };
        std::string text = keyed ? "{" : "[";
        bool first = true;
        for (const auto& element : v) {
            if (!first) text += ", ";
            first = false;
            if constexpr (keyed)
                text += ToScriptText(element.first) + ": " + ToScriptText(element.second);
            else
                text += ToScriptText(element);
        }
        return text + (keyed ? "}" : "]");
    } else if constexpr (std::is_pointer_v<T>) {
        if constexpr (HasScriptToString<std::remove_cv_t<std::remove_pointer_t<T>>>) {
            return v ? v->ToString() : std::string();
        } else {
            return v ? ScriptTypeName(typeid(std::remove_cv_t<std::remove_pointer_t<T>>)) : std::string();
        }
    } else if constexpr (requires {
                             v.first;
                             v.second;
                         }) {
        return "[" + ToScriptText(v.first) + ", " + ToScriptText(v.second) + "]";
    } else {
        return ScriptTypeName(typeid(T));
    }
}

class ScriptValue {
public:
    // No value (a function that returns nothing).
    ScriptValue() = default;

    template <class T>
    requires(!std::same_as<std::decay_t<T>, ScriptValue>)
        ScriptValue(T&& v) {  // NOLINT: implicit boxing, as a function returns any value
        using Stored = std::conditional_t<std::is_convertible_v<std::decay_t<T>, const char*> &&
                                              !std::is_same_v<std::decay_t<T>, std::nullptr_t>,
                                          std::string, std::decay_t<T>>;
        value_ = Stored(std::forward<T>(v));
        text_ = [](const std::any& a) { return ToScriptText(*std::any_cast<Stored>(&a)); };
    }

    bool HasValue() const { return value_.has_value(); }
    const std::type_info& Type() const { return value_.type(); }

    template <class T>
    bool Is() const {
        return value_.type() == typeid(T);
    }
    template <class T>
    T* TryGet() {
        return std::any_cast<T>(&value_);
    }
    template <class T>
    const T* TryGet() const {
        return std::any_cast<T>(&value_);
    }

    // The stored value, which must be exactly a T; otherwise a ScriptTypeException.
    template <class T>
    T& As() {
        if (T* p = TryGet<T>()) return *p;
        ThrowTypeError(typeid(T));
    }
    template <class T>
    const T& As() const {
        if (const T* p = TryGet<T>()) return *p;
        ThrowTypeError(typeid(T));
    }

    // The value's text form; empty for no value.
    std::string ToString() const { return text_ ? text_(value_) : std::string(); }

private:
    [[noreturn]] void ThrowTypeError(const std::type_info& wanted) const;

    std::any value_;
    std::string (*text_)(const std::any&) = nullptr;
};

// A map from text key to value that keeps insertion order and stable references to its values,
// so a report fetched by reference stays valid while other keys are added.
class ScriptValueMap {
public:
    using Entry = std::pair<const std::string, ScriptValue>;
    using iterator = std::list<Entry>::iterator;
    using const_iterator = std::list<Entry>::const_iterator;

    ScriptValue* Find(std::string_view key);
    const ScriptValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // The value under `key`, inserted empty when absent.
    ScriptValue& operator[](std::string_view key);
    void Set(std::string_view key, ScriptValue value) { (*this)[key] = std::move(value); }
    bool Erase(std::string_view key);
    void Clear() { entries_.clear(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::list<Entry> entries_;
};
