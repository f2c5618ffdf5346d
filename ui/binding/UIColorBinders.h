#pragma once
// Binders that show a bound sprite or colour: an image's sprite, an image's or a text's colour,
// and a sprite renderer's colour chosen by a bound bool.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Graphics.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

// A sprite value becomes the image's sprite; any other value clears it.
class UIImageSpriteBinder : public UIBinderBase {
public:
    BindingProperty spriteBindingProperty;
    engine::ObjectRef<engine::Image> image;

protected:
    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh();
};

// A colour value becomes the image's colour; any other value makes it opaque white.
class UIImageColorBinder : public UIBinderBase {
public:
    BindingProperty spriteBindingProperty;
    engine::ObjectRef<engine::Image> image;

protected:
    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh();
};

// A colour value becomes the text's colour; any other value makes it opaque white.
class UITextColorBinder : public UIBinderBase {
public:
    BindingProperty spriteBindingProperty;
    engine::ObjectRef<engine::Text> text;

protected:
    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh();
};

// A bool value picks colorEnable (true) or colorDisable (false); any other value leaves the colour.
class UISpriteColorBinder : public UIBinderBase {
public:
    BindingProperty spriteBindingProperty;
    engine::Color colorEnable;
    engine::Color colorDisable;
    engine::ObjectRef<engine::SpriteRenderer> sprite;

protected:
    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh();
};
