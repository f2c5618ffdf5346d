/*
 * Reads the bound members into value slots and formats them into the field, on enabling and
 * whenever one of the members changes.
 */
#include "screens/widgets/UIInputFieldBinder.h"

#include "ui/binding/CompositeFormat.h"

void UIInputFieldBinder::OnEnable() {
    UIBinderBase::OnEnable();
    text = GetBehaviour<engine::InputField>();
    Refresh();
}

void UIInputFieldBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    for (const BindingProperty& property : bindProperties)
        if (property.name == propertyName) {
            Refresh();
            return;
        }
}

void UIInputFieldBinder::Refresh() {
    // The slot count is fixed at the first refresh, so a member added to the list later is not
    // read.
    if (!valuesCreated_) {
        values.assign(bindProperties.size(), BindingValue());
        valuesCreated_ = true;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        BindingValue value =
            i < bindProperties.size() ? bindProperties[i].GetPropertyValue(viewModel()) : BindingValue();
        // A member without a value becomes an empty text, so its placeholder shows nothing.
        values[i] = value.HasValue() ? std::move(value) : BindingValue(std::string());
    }
    if (engine::InputField* field = text.get()) {
        std::string shown;
        CompositeFormat::FormatWithLineBreaksInto(shown, format, values);
        field->text(std::move(shown));
    }
}
