/*
 * Copies a bound sprite, colour or bool onto a component of the binder's own object. Each binder
 * subscribes through the base, looks up its component, then redraws at once; later redraws come
 * from notifications that carry the bound member's name. Refresh reads the value afresh from the
 * view model and does nothing when the component is missing.
 */
#include "ui/binding/UIColorBinders.h"

#include "platform/engine/SpriteAtlas.h"

namespace {

engine::Color ColorOrWhite(const BindingValue& value) {
    const auto* c = value.As<engine::Color>();
    return c != nullptr ? *c : engine::Color{1, 1, 1, 1};
}

}  // namespace

void UIImageSpriteBinder::OnEnable() {
    // The base runs first because it may find the view model that Refresh reads. The redraw at the
    // end picks up changes made while the binder was disabled and not listening.
    UIBinderBase::OnEnable();
    image = GetBehaviour<engine::Image>();
    Refresh();
}

void UIImageSpriteBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    if (propertyName == spriteBindingProperty.name) Refresh();
}

void UIImageSpriteBinder::Refresh() {
    engine::Image* i = image.get();
    if (i == nullptr) return;
    const BindingValue value = spriteBindingProperty.GetPropertyValue(viewModel());
    if (const auto* sprite = value.As<engine::Sprite>())
        i->sprite = *sprite;
    else
        i->sprite.reset();
}

void UIImageColorBinder::OnEnable() {
    UIBinderBase::OnEnable();
    image = GetBehaviour<engine::Image>();
    Refresh();
}

void UIImageColorBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    if (propertyName == spriteBindingProperty.name) Refresh();
}

// The member bound through spriteBindingProperty is read as a colour here, not as a sprite.
void UIImageColorBinder::Refresh() {
    if (engine::Image* i = image.get()) i->color = ColorOrWhite(spriteBindingProperty.GetPropertyValue(viewModel()));
}

void UITextColorBinder::OnEnable() {
    UIBinderBase::OnEnable();
    text = GetBehaviour<engine::Text>();
    Refresh();
}

void UITextColorBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    if (propertyName == spriteBindingProperty.name) Refresh();
}

void UITextColorBinder::Refresh() {
    if (engine::Text* t = text.get()) t->color = ColorOrWhite(spriteBindingProperty.GetPropertyValue(viewModel()));
}

void UISpriteColorBinder::OnEnable() {
    UIBinderBase::OnEnable();
    sprite = GetBehaviour<engine::SpriteRenderer>();
    Refresh();
}

void UISpriteColorBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    if (propertyName == spriteBindingProperty.name) Refresh();
}

void UISpriteColorBinder::Refresh() {
    engine::SpriteRenderer* s = sprite.get();
    if (s == nullptr) return;
    const BindingValue value = spriteBindingProperty.GetPropertyValue(viewModel());
    // Here the bound member is a bool; with any other value the renderer keeps its last colour
    // instead of turning white as the image and text do.
    if (const auto* on = value.As<bool>()) s->color = *on ? colorEnable : colorDisable;
}
