#pragma once
// One id of a binder state: only the field for the bound member's type is used (an int, a text,
// a bool, or an enumeration's integer value).
#include <string>

#include "ui/binding/BindingValue.h"

class StateID {
public:
    int idInt = 0;
    std::string idString;
    bool idBool = false;
    int idEnum = 0;

    // Sets the field of `type` from `value`; other types, or a value of another type, change nothing.
    void SetState(const BindingValue& value, const BindingType* type);
    // Whether a value of the member's type selects this state: ints, texts and bools by equal
    // value; an enumeration marked as flags when the value holds every bit of the id, any other
    // enumeration by equal integer value; no other type ever matches.
    bool Matches(const BindingValue& value, const BindingType* type) const;
    // Whether the field of `type` holds exactly `value` (enumerations by equal integer value).
    bool Equals(const BindingValue& value, const BindingType* type) const;
    // Whether the field of `type` is the same in both ids.
    bool Equals(const StateID& other, const BindingType* type) const;
};
