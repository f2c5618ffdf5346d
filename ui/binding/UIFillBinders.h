#pragma once
// Binders that show a bound number as a part: an image's fill amount or a slider's value, either
// as current / max (a max of 0 counts as 1) or as an already normalised value. Numbers are ints,
// longs, floats and doubles; anything else reads as 0.
#include <string>

#include "platform/engine/Graphics.h"
#include "platform/engine/UiControls.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

class UIImageFillBinder : public UIBinderBase {
public:
    BindingProperty currentBindingProperty;
    BindingProperty maxBindingProperty;
    engine::ObjectRef<engine::Image> image;

protected:
    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh();
};

class UISliderBinder : public UIBinderBase {
public:
    BindingProperty currentBindingProperty;
    BindingProperty maxBindingProperty;
    engine::ObjectRef<engine::Slider> slider;

protected:
    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh();
};

class UISlicedFilledImageFillBinder : public UIBinderBase {
public:
    BindingProperty currentBindingProperty;
    BindingProperty maxBindingProperty;
    engine::ObjectRef<engine::SlicedFilledImage> image;

protected:
    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh();
};

// A float or double value becomes the fill amount; any other value leaves it as it is.
class UIImageNormalizedFillBinder : public UIBinderBase {
public:
    BindingProperty normalizedBindingProperty;
    engine::ObjectRef<engine::Image> image;

protected:
    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh();
};

class UISlicedFilledImageNormalizedFillBinder : public UIBinderBase {
public:
    BindingProperty normalizedBindingProperty;
    engine::ObjectRef<engine::SlicedFilledImage> image;

protected:
    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh();
};

// The bound number becomes the slider's value.
class UINormalizedSliderBinder : public UIBinderBase {
public:
    BindingProperty bindingProperty;
    engine::ObjectRef<engine::Slider> slider;

protected:
    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh();
};
