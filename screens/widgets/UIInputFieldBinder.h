#pragma once
// Shows bound members in a text input field through a composite format ("{0}"); "\n" in the
// format becomes a line break.
#include <string>
#include <vector>

#include "platform/engine/UiControls.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

class UIInputFieldBinder : public UIBinderBase {
public:
    std::vector<BindingProperty> bindProperties;
    std::string format = "{0}";
    // Taken from the binder's own object when it is enabled.
    engine::ObjectRef<engine::InputField> text;
    // One slot per bound member, made once with the list's length.
    std::vector<BindingValue> values;

protected:
    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh();
    bool valuesCreated_ = false;
};
