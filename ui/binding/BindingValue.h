#pragma once
// The dynamically typed values that binders read from view models: a boxed copy of a member's
// value (or nothing) with a description of its type, so that binders can tell numbers, texts,
// enumerations, sprites, colours, templates and lists apart without knowing the view model.
#include <any>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "ui/framework/FlagsEnumeration.h"

// The kinds of value that binders treat apart; everything else is Other.
enum class BindingKind {
    Int,
    Long,
    Float,
    Double,
    Bool,
    String,
    Enum,
    Other
};

// The declared type of a bindable member: one description per C++ type, equal when the types are.
struct BindingType {
    std::type_index id;
    BindingKind kind;
    bool flags;  // an enumeration marked with IsFlagsEnumeration
    // The value's own text for a type that offers one (a `ToString()` member), else null.
    std::string (*text)(const std::any&);

    template <class T>
    static const BindingType& Of();
    // The description of a run-time type: the kinds above are recognised, enumerations are not
    // (they read as Other).
    static const BindingType& Of(const std::type_info& type);
    // The description of a declared enumeration known only by its run-time type (a properties
    // field), one per type.
    static const BindingType& OfEnum(const std::type_info& type, bool flags);

    bool operator==(const BindingType& other) const { return id == other.id; }
};

namespace binding_detail {
template <class T>
constexpr BindingKind KindOf() {
    if constexpr (std::is_same_v<T, bool>)
        return BindingKind::Bool;
    else if constexpr (std::is_same_v<T, int>)
        return BindingKind::Int;
    else if constexpr (std::is_same_v<T, long> || std::is_same_v<T, long long>)
        return BindingKind::Long;
    else if constexpr (std::is_same_v<T, float>)
        return BindingKind::Float;
    else if constexpr (std::is_same_v<T, double>)
        return BindingKind::Double;
    else if constexpr (std::is_same_v<T, std::string>)
        return BindingKind::String;
    else if constexpr (std::is_enum_v<T>)
        return BindingKind::Enum;
    else
        return BindingKind::Other;
}
template <class T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
std::string TextOf(const std::any& value) {
    return std::any_cast<const T&>(value).ToString();
}
template <class T>
constexpr auto TextFunctionOf() -> std::string (*)(const std::any&) {
    if constexpr (HasToString<T>)
        return &TextOf<T>;
    else
        return nullptr;
}
template <class T>
inline const BindingType TYPE_OF{typeid(T), KindOf<T>(), std::is_enum_v<T>&& IsFlagsEnumeration<T>,
                                 TextFunctionOf<T>()};

template <class T>
struct Boxed {
    using type = T;
};
template <>
struct Boxed<const char*> {
    using type = std::string;
};
template <class T>
struct Boxed<std::optional<T>> {
    using type = typename Boxed<T>::type;
};
}  // namespace binding_detail

template <class T>
const BindingType& BindingType::Of() {
    return binding_detail::TYPE_OF<std::remove_cvref_t<T>>;
}

class BindingValue;
// A list value: shared, so that a binder can hand the same list object to a view model again.
using BindingList = std::shared_ptr<std::vector<BindingValue>>;

class BindingValue {
public:
    // Nothing.
    BindingValue() = default;
    BindingValue(std::nullptr_t) {}  // NOLINT: nothing, as from a null member

    // A boxed copy of `value`; an empty optional, a null pointer or a null shared pointer (a list
    // or template included) box as nothing, and a C string as a text.
    template <class T, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<T>, BindingValue>>>
    BindingValue(T&& value) {  // NOLINT: boxing is implicit, as it reads where a member is returned
        Set(std::forward<T>(value));
    }

    // A value boxed elsewhere (an empty one is nothing).
    static BindingValue FromAny(std::any value);
    // A value boxed elsewhere, typed by its declared enumeration with its integer value.
    static BindingValue FromEnum(std::any value, const BindingType& type, std::int64_t enumValue);

    bool HasValue() const { return type_ != nullptr; }
    // The type of the boxed value, or null for nothing.
    const BindingType* type() const { return type_; }
    template <class T>
    bool Is() const {
        return type_ != nullptr && type_->id == typeid(T);
    }
    // The boxed value when it is exactly a T, else null. Not on a temporary, which the pointer
    // would outlive.
    template <class T>
    const T* As() const& {
        return Is<T>() ? std::any_cast<T>(&value_) : nullptr;
    }
    template <class T>
    const T* As() const&& = delete;
    // The integer value of a boxed enumeration (0 for anything else).
    std::int64_t enumValue() const { return enumValue_; }
    // An int, long, float or double as a double; anything else, or nothing, as 0.
    double AsNumber() const;
    // A list value, or null.
    const BindingList* AsList() const& { return As<BindingList>(); }
    const BindingList* AsList() const&& = delete;
    // The boxed value itself, for a type's own text.
    const std::any& raw() const { return value_; }

private:
    template <class T>
    void Set(T&& value) {
        using V = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>) {
            Set(std::string(value));
        } else if constexpr (std::is_pointer_v<V>) {
            if (value != nullptr) Store(value);
        } else if constexpr (std::is_same_v<V, std::nullptr_t>) {
        } else if constexpr (IsOptional<V>::value) {
            if (value.has_value()) Set(*std::forward<T>(value));
        } else if constexpr (IsShared<V>::value) {
            if (value != nullptr) Store(std::forward<T>(value));
        } else {
            Store(std::forward<T>(value));
        }
    }
    template <class T>
    void Store(T&& value) {
        using V = std::remove_cvref_t<T>;
        if constexpr (std::is_enum_v<V>) enumValue_ = static_cast<std::int64_t>(value);
        type_ = &BindingType::Of<V>();
        value_ = std::forward<T>(value);
    }
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};
    template <class T>
    struct IsShared : std::false_type {};
    template <class T>
    struct IsShared<std::shared_ptr<T>> : std::true_type {};

    std::any value_;
    const BindingType* type_ = nullptr;
    std::int64_t enumValue_ = 0;
};

// The declared type of a member whose getter returns T: optionals and C strings declare what they box.
template <class T>
const BindingType& DeclaredBindingType() {
    return BindingType::Of<typename binding_detail::Boxed<std::remove_cvref_t<T>>::type>();
}
