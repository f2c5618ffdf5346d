#pragma once
// Shows bound members in a text through a composite format ("{0}", "{0}/{1}", "{0:N0} gold").
#include <string>
#include <vector>

#include "platform/engine/Graphics.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

class UITextBinder : public UIBinderBase {
public:
    std::vector<BindingProperty> bindProperties;
    std::string format = "{0}";
    // Taken from the binder's own object when it is enabled.
    engine::ObjectRef<engine::Text> text;
    // One slot per bound member, made at the first redraw; a member without a value shows as empty.
    std::vector<BindingValue> values;

protected:
    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh();
    bool valuesCreated_ = false;
};
