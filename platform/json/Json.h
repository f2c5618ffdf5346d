#pragma once
// The project's one set of JSON rules, over nlohmann::ordered_json (member order kept everywhere):
//   - compact output, member names as declared, null members written as null;
//   - a float is written as the shortest text that reads back as the same float (0.1f -> 0.1),
//     a double as the shortest text that reads back as the same double, whole numbers with ".0";
//   - NaN and infinities are written as null (a caller that must refuse them checks first);
//   - date-times as ISO 8601 round-trip text (7 fractional digits, "Z" for UTC, the offset for
//     local time), read back with their kind;
//   - enumerations as their numbers;
//   - reading a record ignores unknown members, and a missing member keeps the field's default.
//     Member names match exactly first, otherwise ignoring ASCII case.
//
// Build trees through ToJson/Write (or Float for a float value): assigning a float straight into
// a Value widens it to a double and its shortest text becomes 0.10000000149011612.
//
// Records take part through two functions declared beside the type (found by argument-dependent
// lookup), each optional:
//   void ReadJson(const json::Value& object, T& record);   // json::Read(object, "name", record.name)...
//   void WriteJson(json::Value& object, const T& record);  // json::Write(object, "name", record.name)...
// ReadJson is handed a JSON object; WriteJson an empty object to add members to, in order.
//
// Supported value types: Value itself, bool, integers, float, double, std::string,
// engine::DateTime, enumerations, std::optional, std::shared_ptr, std::unique_ptr, sequences
// (std::vector and the like), maps with string or integer keys (std::map, nlohmann::ordered_map,
// ...) and records with the hooks above.
//
// Reading null: a string reads as empty, optional/pointers as empty, containers are cleared, and
// numbers, bools, date-times, enumerations and records keep their current value.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/DateTime.h"
#include "platform/engine/JsonLimits.h"
#include "platform/json/JsonErrors.h"

namespace json {

using Value = nlohmann::ordered_json;

// A value, or the message of why there is none.
template <class T>
class Result {
public:
    static Result Ok(T value) { return Result(std::move(value)); }
    static Result Fail(std::string message) { return Result(std::nullopt, std::move(message)); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

    const T& value() const& {
        Check();
        return *value_;
    }
    T& value() & {
        Check();
        return *value_;
    }
    T&& value() && {
        Check();
        return std::move(*value_);
    }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

private:
    explicit Result(T value) : value_(std::move(value)) {}
    Result(std::nullopt_t, std::string message) : error_(std::move(message)) {}
    void Check() const {
        if (!value_) throw BadResultAccessException("JSON result has no value: " + error_);
    }
    std::optional<T> value_;
    std::string error_;
};

// Success, or the message of a failure.
class Status {
public:
    static Status Ok() { return Status(); }
    static Status Fail(std::string message) { return Status(std::move(message), true); }
    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    Status() = default;
    Status(std::string message, bool failed) : error_(std::move(message)), failed_(failed) {}
    std::string error_;
    bool failed_ = false;
};

// Parses JSON text. Bad input (syntax, invalid UTF-8, nesting deeper than MAX_DEPTH) gives an error
// with a message; nothing is thrown.
inline constexpr int MAX_DEPTH = engine::JSON_MAX_DEPTH;
Result<Value> Parse(std::string_view text);

// The compact text of a tree with the rules above (non-finite numbers as null, invalid UTF-8 in
// strings replaced by U+FFFD).
std::string Dump(const Value& value);

// The tree node of a float: the double nearest the float's shortest text, so that Dump writes that
// text; null for NaN and infinities.
Value Float(float value);
// The tree node of a double (null for NaN and infinities).
Value Double(double value);

// The member of an object by name: exact match first, otherwise ignoring ASCII case; null when the
// object has none (or is not an object).
const Value* Find(const Value& object, std::string_view name);

namespace detail {
Value DateTimeToJson(const engine::DateTime& value);
void DateTimeFromJson(const Value& json, engine::DateTime& out);
[[noreturn]] void TypeMismatch(const char* expected, const Value& found);
void ReadBool(const Value& json, bool& out);
std::int64_t ReadInt64(const Value& json, std::int64_t min, std::int64_t max, const char* what);
std::uint64_t ReadUInt64(const Value& json, std::uint64_t max, const char* what);
float ReadFloat(const Value& json);
double ReadDouble(const Value& json);
void ReadString(const Value& json, std::string& out);
std::int64_t ReadIntKey(const std::string& key, std::int64_t min, std::int64_t max);
std::uint64_t ReadUIntKey(const std::string& key, std::uint64_t max);

template <class T>
inline constexpr bool dependent_false = false;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T, class D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};

template <class T>
concept HasReadHook = requires(const Value& json, T& record) {
    ReadJson(json, record);
};
template <class T>
concept HasWriteHook = requires(Value& json, const T& record) {
    WriteJson(json, record);
};

template <class T>
concept MapLike = requires(T& map) {
    typename T::key_type;
    typename T::mapped_type;
    map.clear();
    map.begin();
    map.end();
};
template <class T>
concept SequenceLike = !MapLike<T> && !std::is_same_v<T, std::string> && requires(T & seq) {
    typename T::value_type;
    seq.clear();
    seq.push_back(std::declval<typename T::value_type>());
    seq.begin();
    seq.end();
};

template <class T>
concept Integer = std::integral<T> && !std::is_same_v<T, bool>;

template <class K>
std::string KeyToText(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(key));
    } else if constexpr (Integer<K>) {
        return std::to_string(key);
    } else {
        static_assert(dependent_false<K>, "JSON maps take string or integer keys");
    }
}

template <class K>
K KeyFromText(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (Integer<K> && std::is_signed_v<K>) {
        return static_cast<K>(ReadIntKey(text, std::numeric_limits<K>::min(), std::numeric_limits<K>::max()));
    } else if constexpr (Integer<K>) {
        return static_cast<K>(ReadUIntKey(text, std::numeric_limits<K>::max()));
    } else {
        static_assert(dependent_false<K>, "JSON maps take string or integer keys");
    }
}
}  // namespace detail

// Reads a JSON value into `out` with the rules above. Throws ReadException when it does not fit.
template <class T>
void FromJson(const Value& json, T& out);

// The tree of a value with the rules above.
template <class T>
Value ToJson(const T& value);

// Reads the member `name` of `object` into `field`; a missing member keeps the field as it is.
// Throws ReadException (with the member's path) when the member does not read as the field's type.
template <class T>
void Read(const Value& object, std::string_view name, T& field) {
    const Value* member = Find(object, name);
    if (member == nullptr) return;
    try {
        FromJson(*member, field);
    } catch (ReadException& error) {
        error.PrependMember(name);
        throw;
    }
}

// Adds (or replaces in place) the member `name` of `object`; a null `object` becomes an object.
template <class T>
void Write(Value& object, std::string_view name, const T& value) {
    object[std::string(name)] = ToJson(value);
}

// A record's hooks from one list of its members: `members(record, visit)` calls
// visit(name, member) once per member, in declaration order, for a const or a mutable record.
//   constexpr auto MIN_MAX_MEMBERS = [](auto& r, auto&& visit) { visit("min", r.min); visit("max", r.max); };
//   void ReadJson(const json::Value& o, MinMax& r) { json::ReadMembers(o, r, MIN_MAX_MEMBERS); }
template <class R, class Members>
void ReadMembers(const Value& object, R& record, const Members& members) {
    members(record, [&object](std::string_view name, auto& member) { Read(object, name, member); });
}
template <class R, class Members>
void WriteMembers(Value& object, const R& record, const Members& members) {
    members(record, [&object](std::string_view name, const auto& member) { Write(object, name, member); });
}

// The compact text of a value.
template <class T>
std::string ToText(const T& value) {
    return Dump(ToJson(value));
}

// Reads a value from JSON text. Empty (or blank) text reads as T's default. No throw.
template <class T>
Result<T> FromText(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return Result<T>::Ok(T{});
    auto parsed = Parse(text);
    if (!parsed) return Result<T>::Fail(parsed.error());
    T out{};
    try {
        FromJson(*parsed, out);
    } catch (const ReadException& error) {
        return Result<T>::Fail(error.what());
    }
    return Result<T>::Ok(std::move(out));
}

// Overwrites the fields of `target` that a JSON object text names; other fields keep their values.
// On a failure the fields read before it keep their new values. No throw.
template <class T>
Status Populate(std::string_view text, T& target) {
    auto parsed = Parse(text);
    if (!parsed) return Status::Fail(parsed.error());
    if (!parsed->is_object()) return Status::Fail(std::string("expected a JSON object, found ") + parsed->type_name());
    try {
        FromJson(*parsed, target);
    } catch (const ReadException& error) {
        return Status::Fail(error.what());
    }
    return Status::Ok();
}

template <class T>
void FromJson(const Value& json, T& out) {
    if constexpr (std::is_same_v<T, Value>) {
        out = json;
    } else if constexpr (std::is_same_v<T, bool>) {
        detail::ReadBool(json, out);
    } else if constexpr (detail::Integer<T>) {
        if (json.is_null()) return;
        if constexpr (std::is_signed_v<T>) {
            out = static_cast<T>(
                detail::ReadInt64(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), "an integer"));
        } else {
            out = static_cast<T>(detail::ReadUInt64(json, std::numeric_limits<T>::max(), "an unsigned integer"));
        }
    } else if constexpr (std::is_same_v<T, float>) {
        if (json.is_null()) return;
        out = detail::ReadFloat(json);
    } else if constexpr (std::is_same_v<T, double>) {
        if (json.is_null()) return;
        out = detail::ReadDouble(json);
    } else if constexpr (std::is_same_v<T, std::string>) {
        detail::ReadString(json, out);
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        detail::DateTimeFromJson(json, out);
    } else if constexpr (std::is_enum_v<T>) {
        if (json.is_null()) return;
        using U = std::underlying_type_t<T>;
        if constexpr (std::is_signed_v<U>) {
            out = static_cast<T>(static_cast<U>(detail::ReadInt64(
                json, std::numeric_limits<U>::min(), std::numeric_limits<U>::max(), "an enumeration number")));
        } else {
            out = static_cast<T>(
                static_cast<U>(detail::ReadUInt64(json, std::numeric_limits<U>::max(), "an enumeration number")));
        }
    } else if constexpr (detail::IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return;
        }
        typename T::value_type inner{};
        FromJson(json, inner);
        out = std::move(inner);
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        if (json.is_null()) {
            out.reset();
            return;
        }
        auto inner = std::make_shared<typename T::element_type>();
        FromJson(json, *inner);
        out = std::move(inner);
    } else if constexpr (detail::IsUniquePtr<T>::value) {
        if (json.is_null()) {
            out.reset();
            return;
        }
        auto inner = std::make_unique<typename T::element_type>();
        FromJson(json, *inner);
        out = std::move(inner);
    } else if constexpr (detail::HasReadHook<T>) {
        if (json.is_null()) return;
        if (!json.is_object()) detail::TypeMismatch("an object", json);
        ReadJson(json, out);
    } else if constexpr (detail::MapLike<T>) {
        if (json.is_null()) {
            out.clear();
            return;
        }
        if (!json.is_object()) detail::TypeMismatch("an object", json);
        T result{};
        for (const auto& [name, element] : json.template get_ref<const Value::object_t&>()) {
            try {
                auto key = detail::KeyFromText<typename T::key_type>(name);
                typename T::mapped_type item{};
                FromJson(element, item);
                result.emplace(std::move(key), std::move(item));
            } catch (ReadException& error) {
                error.PrependMember(name);
                throw;
            }
        }
        out = std::move(result);
    } else if constexpr (detail::SequenceLike<T>) {
        if (json.is_null()) {
            out.clear();
            return;
        }
        if (!json.is_array()) detail::TypeMismatch("an array", json);
        T result{};
        std::size_t index = 0;
        for (const auto& element : json) {
            try {
                typename T::value_type item{};
                FromJson(element, item);
                result.push_back(std::move(item));
            } catch (ReadException& error) {
                error.PrependIndex(index);
                throw;
            }
            ++index;
        }
        out = std::move(result);
    } else {
        static_assert(detail::dependent_false<T>,
                      "no JSON rule for this type: declare ReadJson(const json::Value&, T&) beside it");
    }
}

template <class T>
Value ToJson(const T& value) {
    if constexpr (std::is_same_v<T, Value>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Value(value);
    } else if constexpr (detail::Integer<T>) {
        if constexpr (std::is_signed_v<T>)
            return Value(static_cast<std::int64_t>(value));
        else
            return Value(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return Double(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return Value(std::string(std::string_view(value)));
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        return detail::DateTimeToJson(value);
    } else if constexpr (std::is_enum_v<T>) {
        return ToJson(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (detail::IsOptional<T>::value) {
        return value ? ToJson(*value) : Value(nullptr);
    } else if constexpr (detail::IsSharedPtr<T>::value || detail::IsUniquePtr<T>::value) {
        return value ? ToJson(*value) : Value(nullptr);
    } else if constexpr (detail::HasWriteHook<T>) {
        Value object = Value::object();
        WriteJson(object, value);
        return object;
    } else if constexpr (detail::MapLike<T>) {
        Value object = Value::object();
        for (const auto& [key, item] : value) object[detail::KeyToText(key)] = ToJson(item);
        return object;
    } else if constexpr (detail::SequenceLike<T>) {
        Value array = Value::array();
        for (const auto& item : value) array.push_back(ToJson(item));
        return array;
    } else {
        static_assert(detail::dependent_false<T>,
                      "no JSON rule for this type: declare WriteJson(json::Value&, const T&) beside it");
    }
}

}  // namespace json
