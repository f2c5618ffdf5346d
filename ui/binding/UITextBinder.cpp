/*
 * Redraws a text from bound members: enabling and any notification that names one of them both end
 * in Refresh, which reads the members again and formats them into the text.
 */
#include "ui/binding/UITextBinder.h"

#include "ui/binding/CompositeFormat.h"

void UITextBinder::OnEnable() {
    UIBinderBase::OnEnable();
    text = GetBehaviour<engine::Text>();
    Refresh();
}

void UITextBinder::ViewModelBaseOnPropertyChanged(AViewModel* /*sender*/, const std::string& propertyName) {
    for (const BindingProperty& property : bindProperties) {
        if (property.name == propertyName) {
            Refresh();
            return;
        }
    }
}

void UITextBinder::Refresh() {
    // The slot count is fixed here: a member added to bindProperties later gets no slot, and one
    // removed leaves an empty slot.
    if (!valuesCreated_) {
        values.assign(bindProperties.size(), BindingValue());
        valuesCreated_ = true;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        BindingValue value =
            i < bindProperties.size() ? bindProperties[i].GetPropertyValue(viewModel()) : BindingValue();
        values[i] = value.HasValue() ? std::move(value) : BindingValue(std::string());
    }
    if (engine::Text* t = text.get()) CompositeFormat::FormatWithLineBreaksInto(t->text, format, values);
}
