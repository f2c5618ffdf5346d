#pragma once
// The base of settings assets: data edited outside the running game and loaded from the resources
// as JSON objects. Each asset reads its own fields in ReadFields (members named as the fields).
#include <string>
#include <string_view>

#include "platform/json/Json.h"

class OrvelSettingsObject {
public:
    virtual ~OrvelSettingsObject() = default;

    // The name the editing tools show.
    virtual std::string VisibleName() const = 0;
    virtual int Priority() const { return priority; }
    // Overwrites the fields that a JSON object text names; the others keep their values. Text that
    // does not read is logged as an error; the fields read before the failure keep their new values.
    virtual void FillFields(std::string_view json);

protected:
    // Reads the members of `object` into the fields; a missing member keeps its field. Throws
    // json::ReadException for a member of the wrong type.
    virtual void ReadFields(const json::Value& object);

    int priority = 0;
};
