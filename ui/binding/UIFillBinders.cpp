/*
 * Turns bound numbers into fill amounts and slider values. Three binders divide a current by a max
 * through Ratio and redraw when either member is named; the other three take a single value that
 * is already normalised. Each subscribes and finds its component on enable, then redraws. No
 * result is clamped here, so 150 of 100 is handed on as 1.5.
 */
#include "ui/binding/UIFillBinders.h"

namespace {

// A float or double as a fill amount, else nothing.
bool NormalizedOf(const BindingValue& value, float& out) {
    if (const auto* f = value.As<float>()) {
        out = *f;
        return true;
    }
    if (const auto* d = value.As<double>()) {
        out = static_cast<float>(*d);
        return true;
    }
    // Ints and longs end here too, with out left untouched, so they never change a fill amount
    // through the normalised fill binders.
    return false;
}

// current / max of two bound members, with a max of 0 taken as 1.
float Ratio(BindingProperty& current, BindingProperty& max, const AViewModel* viewModel) {
    // The division is done in double, so ints of 30 and 120 give 0.25 rather than an integer 0;
    // the result narrows to float only at the end.
    const double c = current.GetPropertyValue(viewModel).AsNumber();
    double m = max.GetPropertyValue(viewModel).AsNumber();
    // Avoids dividing by zero: 5 over 0 becomes 5 / 1 = 5, and 0 over 0 becomes 0. A max that is
    // not a number reads as 0 and takes this path too.
    if (m == 0) m = 1;
    return static_cast<float>(c / m);
}

}  // namespace

void UIImageFillBinder::OnEnable() {
    UIBinderBase::OnEnable();
    image = GetBehaviour<engine::Image>();
    Refresh();
}

void UIImageFillBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    // Either member can change the ratio, so both names are checked; a notification for each
    // redraws twice.
    if (propertyName == currentBindingProperty.name || propertyName == maxBindingProperty.name) Refresh();
}

void UIImageFillBinder::Refresh() {
    if (engine::Image* i = image.get()) i->fillAmount(Ratio(currentBindingProperty, maxBindingProperty, viewModel()));
}

void UISliderBinder::OnEnable() {
    UIBinderBase::OnEnable();
    slider = GetBehaviour<engine::Slider>();
    Refresh();
}

void UISliderBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    if (propertyName == currentBindingProperty.name || propertyName == maxBindingProperty.name) Refresh();
}

void UISliderBinder::Refresh() {
    if (engine::Slider* s = slider.get()) s->value(Ratio(currentBindingProperty, maxBindingProperty, viewModel()));
}

void UISlicedFilledImageFillBinder::OnEnable() {
    UIBinderBase::OnEnable();
    image = GetBehaviour<engine::SlicedFilledImage>();
    Refresh();
}

void UISlicedFilledImageFillBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    if (propertyName == currentBindingProperty.name || propertyName == maxBindingProperty.name) Refresh();
}

void UISlicedFilledImageFillBinder::Refresh() {
    if (engine::SlicedFilledImage* i = image.get())
        i->fillAmount(Ratio(currentBindingProperty, maxBindingProperty, viewModel()));
}

void UIImageNormalizedFillBinder::OnEnable() {
    UIBinderBase::OnEnable();
    image = GetBehaviour<engine::Image>();
    Refresh();
}

void UIImageNormalizedFillBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    if (propertyName == normalizedBindingProperty.name) Refresh();
}

void UIImageNormalizedFillBinder::Refresh() {
    // The starting 0 is never shown: amount reaches the image only after NormalizedOf has written
    // it.
    float amount = 0;
    engine::Image* i = image.get();
    if (i != nullptr && NormalizedOf(normalizedBindingProperty.GetPropertyValue(viewModel()), amount))
        i->fillAmount(amount);
}

void UISlicedFilledImageNormalizedFillBinder::OnEnable() {
    UIBinderBase::OnEnable();
    image = GetBehaviour<engine::SlicedFilledImage>();
    Refresh();
}

void UISlicedFilledImageNormalizedFillBinder::ViewModelBaseOnPropertyChanged(AViewModel*,
                                                                             const std::string& propertyName) {
    if (propertyName == normalizedBindingProperty.name) Refresh();
}

void UISlicedFilledImageNormalizedFillBinder::Refresh() {
    float amount = 0;
    engine::SlicedFilledImage* i = image.get();
    if (i != nullptr && NormalizedOf(normalizedBindingProperty.GetPropertyValue(viewModel()), amount))
        i->fillAmount(amount);
}

void UINormalizedSliderBinder::OnEnable() {
    UIBinderBase::OnEnable();
    slider = GetBehaviour<engine::Slider>();
    Refresh();
}

void UINormalizedSliderBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    if (propertyName == bindingProperty.name) Refresh();
}

// Unlike the normalised fill binders, this one reads through AsNumber, so ints and longs count,
// and a value that is not a number moves the slider to 0 instead of leaving it.
void UINormalizedSliderBinder::Refresh() {
    if (engine::Slider* s = slider.get())
        s->value(static_cast<float>(bindingProperty.GetPropertyValue(viewModel()).AsNumber()));
}
