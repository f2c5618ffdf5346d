/*
 * Each handler compares the notified name with its bound names, reads the member afresh from the
 * view model and applies it at once, keeping nothing between calls.
 */
#include "ui/binding/UIValueBinders.h"

#include "platform/engine/RectTransform.h"

void UIValueChangedBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    if (propertyName != valueBindingProperty.name) return;
    if (valueBindingProperty.GetPropertyValue(viewModel()).HasValue()) onChanged.Invoke(&sceneObject());
}

void UIEulerAngleBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    // An unset name must not match a notification that carries an empty name.
    if (zProperty.name.empty() || propertyName != zProperty.name) return;
    engine::SceneObject* t = target.get();
    if (t == nullptr) return;
    const engine::Vector3 angles = t->transform().eulerAngles();
    const auto z = static_cast<float>(zProperty.GetPropertyValue(viewModel()).AsNumber());
    t->transform().eulerAngles({angles.x, angles.y, z});
}

// The axes are tested separately, so two axes bound to one member both move on its notification.
void UINormalizedPositionBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    const bool isX = !xProperty.name.empty() && propertyName == xProperty.name;
    const bool isY = !yProperty.name.empty() && propertyName == yProperty.name;
    if (!isX && !isY) return;
    engine::SceneObject* t = target.get();
    engine::RectTransform* rect = t != nullptr ? engine::RectTransform::Of(*t) : nullptr;
    engine::RectTransform* parent =
        t != nullptr && t->parent() != nullptr ? engine::RectTransform::Of(*t->parent()) : nullptr;
    if (rect == nullptr || parent == nullptr) return;
    engine::Vector2 position = rect->anchoredPosition();
    if (isX) {
        const BindingValue value = xProperty.GetPropertyValue(viewModel());
        // With a parent 200 wide, a float of 0.25 gives x = 50. A value of another type, such as a
        // double, leaves the axis where it was.
        if (const auto* a = value.As<float>()) position.x = *a * parent->sizeDelta().x;
    }
    if (isY) {
        const BindingValue value = yProperty.GetPropertyValue(viewModel());
        if (const auto* a = value.As<float>()) position.y = *a * parent->sizeDelta().y;
    }
    rect->anchoredPosition(position);
}
