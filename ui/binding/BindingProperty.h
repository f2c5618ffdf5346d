#pragma once
// A member of a view model named in a binder. A plain name reads the member of exactly that name
// in the view model's table (IBindingSource); a name beginning with "Properties." reads, with
// every "Properties." taken out, a field of the frame's current properties object, and reads
// nothing while the frame has none. A missing member reads as nothing, silently. The member found
// is kept for the next reads (a miss is looked up again); it is looked up again only for a view
// model of another class.
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/binding/BindingTable.h"
#include "ui/binding/BindingValue.h"

class AViewModel;
struct UIPropertyField;
class UIPropertyTable;

class BindingProperty {
public:
    std::string name;

    BindingProperty() = default;
    BindingProperty(std::string memberName) : name(std::move(memberName)) {}  // NOLINT: set like a text

    // The member's current value, or nothing.
    BindingValue GetPropertyValue(const AViewModel* viewModel);
    // The member's declared type (for a properties field, its declared type: an enumeration by its
    // declaration, other fields by their current value), or null.
    const BindingType* GetPropertyType(const AViewModel* viewModel);

    static constexpr std::string_view PROPERTIES_PREFIX = "Properties.";

private:
    const BindingMember* FindMember(const AViewModel& viewModel, BindingSource& source);
    const UIPropertyField* FindField(const UIPropertyTable& table);

    // The view model last read, by instance id (ids are never reused), and its table.
    std::uint64_t viewModelId_ = 0;
    const IBindingSource* source_ = nullptr;
    // The member found, the table it belongs to and the name it was found under.
    const BindingMember* member_ = nullptr;
    const BindingMembers* memberTable_ = nullptr;
    const UIPropertyField* field_ = nullptr;
    const UIPropertyTable* fieldTable_ = nullptr;
    std::string foundName_;
};
