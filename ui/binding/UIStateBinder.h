#pragma once
// Shows the states whose id matches a bound member: each state names the objects active in it and
// has enter and exit events. Ints, texts and bools match by value, enumerations by value or, for
// flags, by holding the state's bits; so several states can be active at once.
#include <string>
#include <vector>

#include "platform/engine/UiEvent.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/StateID.h"
#include "ui/binding/UIBinderBase.h"

struct UIBinderState {
    struct Events {
        engine::UiEvent<> onEnter;
        engine::UiEvent<> onExit;
    };

    StateID stateId;
    std::vector<engine::ObjectRef<engine::SceneObject>> activeSceneObjects;
    // From a template: paths of more objects active in the state, added to activeSceneObjects
    // when the binder is first enabled.
    std::vector<std::string> activeSceneObjectPaths;
    Events events;
};

class UIStateBinder : public UIBinderBase {
public:
    BindingProperty stateBindingProperty;
    std::vector<UIBinderState> states;
    // The state last shown.
    StateID currentState;

protected:
    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh(bool force);
};
