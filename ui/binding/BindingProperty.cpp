/*
 * Reads a value, or its type, from a view model by name. A name that starts with the properties
 * prefix is looked up in the field table of the frame's current properties, any other name in the
 * view model's own binding members. Lookups are remembered until the name or the table changes.
 * Whatever cannot be found gives an empty value or a null type, not an error.
 */
#include "ui/binding/BindingProperty.h"

#include "ui/framework/AViewModel.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIProperties.h"

namespace {

bool IsPropertiesName(std::string_view name) { return name.starts_with(BindingProperty::PROPERTIES_PREFIX); }

// Removes every occurrence of the prefix, not just the leading one. With the prefix "Properties.",
// both "Properties.title" and "Properties.Properties.title" become "title".
std::string FieldName(std::string_view name) {
    std::string field(name);
    const std::string_view prefix = BindingProperty::PROPERTIES_PREFIX;
    for (auto at = field.find(prefix); at != std::string::npos; at = field.find(prefix, at))
        field.erase(at, prefix.size());
    return field;
}

// The current properties of a frame, or null for a frame not shown yet and for any other view model.
std::shared_ptr<IUIProperties> CurrentPropertiesOf(const AViewModel& viewModel) {
    const auto* frame = dynamic_cast<const UIBase*>(&viewModel);
    return frame != nullptr ? frame->CurrentProperties() : nullptr;
}

}  // namespace

const BindingMember* BindingProperty::FindMember(const AViewModel& viewModel, BindingSource& source) {
    // The cast is repeated only when another view model comes in. The member table and its object
    // are still requested on each call, so they are current even for the same view model.
    if (viewModel.instanceId() != viewModelId_) {
        viewModelId_ = viewModel.instanceId();
        source_ = dynamic_cast<const IBindingSource*>(&viewModel);
    }
    if (source_ == nullptr) return nullptr;
    source = source_->GetBindingMembers();
    if (source.members == nullptr) return nullptr;
    // A failed lookup leaves member_ null and is therefore tried again on the next call.
    if (member_ == nullptr || memberTable_ != source.members || foundName_ != name) {
        member_ = source.members->Find(name);
        memberTable_ = source.members;
        foundName_ = name;
    }
    return member_;
}

const UIPropertyField* BindingProperty::FindField(const UIPropertyTable& table) {
    // foundName_ also serves FindMember. That works because prefixed names come here and the
    // others go there: after "Cost" and then "Properties.title", a return to "Cost" no longer
    // matches foundName_ and is looked up afresh.
    if (field_ == nullptr || fieldTable_ != &table || foundName_ != name) {
        field_ = table.Find(FieldName(name));
        fieldTable_ = &table;
        foundName_ = name;
    }
    return field_;
}

BindingValue BindingProperty::GetPropertyValue(const AViewModel* viewModel) {
    if (viewModel == nullptr) return {};
    if (IsPropertiesName(name)) {
        const std::shared_ptr<IUIProperties> properties = CurrentPropertiesOf(*viewModel);
        if (properties == nullptr) return {};
        const UIPropertyField* field = FindField(properties->FieldTable());
        if (field == nullptr) return {};
        std::any value = field->read(*properties);
        // An enumeration is typed by its declaration; other values by what they hold.
        if (field->type.isEnum && field->type.enumValue != nullptr && value.has_value()) {
            // The number is taken in a statement of its own because the next one moves the value
            // away, and the order in which call arguments are evaluated is not fixed.
            const std::int64_t number = field->type.enumValue(value);
            return BindingValue::FromEnum(std::move(value), BindingType::OfEnum(*field->type.id, field->type.flags),
                                          number);
        }
        return BindingValue::FromAny(std::move(value));
    }
    BindingSource source;
    const BindingMember* member = FindMember(*viewModel, source);
    if (member == nullptr || source.object == nullptr) return {};
    return member->get(source.object);
}

const BindingType* BindingProperty::GetPropertyType(const AViewModel* viewModel) {
    if (viewModel == nullptr) return nullptr;
    if (IsPropertiesName(name)) {
        const std::shared_ptr<IUIProperties> properties = CurrentPropertiesOf(*viewModel);
        if (properties == nullptr) return nullptr;
        const UIPropertyField* field = FindField(properties->FieldTable());
        if (field == nullptr) return nullptr;
        if (field->type.isEnum) return &BindingType::OfEnum(*field->type.id, field->type.flags);
        // A field that is not an enumeration is typed by what it holds, so the value has to be
        // read to learn its type.
        return GetPropertyValue(viewModel).type();
    }
    BindingSource source;
    const BindingMember* member = FindMember(*viewModel, source);
    // The type comes from the member's table entry, so it is known even when the source has no
    // object to read from.
    return member != nullptr ? member->type : nullptr;
}
