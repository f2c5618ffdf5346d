/*
 * Stores one id and compares it with bound values or other ids, the member's type choosing which
 * field counts. Values pass through Holds before they are unpacked, while two ids are compared by
 * type alone. Matches decides which states a value selects; Equals is the stricter test for the
 * same id, and the two differ only for flags.
 */
#include "ui/binding/StateID.h"

namespace {

// The value when it has the member's type, else null.
bool Holds(const BindingValue& value, const BindingType* type) {
    // Both pointers are tested before the types are compared, and a true result is what lets the
    // callers read through As without a null check.
    return type != nullptr && value.type() != nullptr && *value.type() == *type;
}

}  // namespace

void StateID::SetState(const BindingValue& value, const BindingType* type) {
    if (!Holds(value, type)) return;
    switch (type->kind) {
        case BindingKind::Int:
            idInt = *value.As<int>();
            break;
        case BindingKind::String:
            idString = *value.As<std::string>();
            break;
        case BindingKind::Bool:
            idBool = *value.As<bool>();
            break;
        case BindingKind::Enum:
            idEnum = static_cast<int>(value.enumValue());
            break;
        default:
            break;
    }
}

bool StateID::Matches(const BindingValue& value, const BindingType* type) const {
    if (Holds(value, type) && type->kind == BindingKind::Enum && type->flags) {
        // For an id of 6, a value of 7 matches (7 & 6 is 6) but 4 does not (4 & 6 is 4). An id of
        // 0 asks for no bits, so every value of the type matches it.
        const auto bits = static_cast<std::int64_t>(idEnum);
        return (value.enumValue() & bits) == bits;
    }
    return Equals(value, type);
}

bool StateID::Equals(const BindingValue& value, const BindingType* type) const {
    if (!Holds(value, type)) return false;
    switch (type->kind) {
        case BindingKind::Int:
            return idInt == *value.As<int>();
        case BindingKind::String:
            return idString == *value.As<std::string>();
        case BindingKind::Bool:
            return idBool == *value.As<bool>();
        case BindingKind::Enum:
            return idEnum == value.enumValue();
        default:
            return false;
    }
}

bool StateID::Equals(const StateID& other, const BindingType* type) const {
    if (type == nullptr) return false;
    switch (type->kind) {
        case BindingKind::Int:
            return idInt == other.idInt;
        case BindingKind::String:
            return idString == other.idString;
        case BindingKind::Bool:
            return idBool == other.idBool;
        case BindingKind::Enum:
            return idEnum == other.idEnum;
        default:
            return false;
    }
}
