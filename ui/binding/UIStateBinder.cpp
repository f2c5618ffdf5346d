/*
 * Drives the objects and events of each state from one bound member. Enabling resolves the stored
 * paths, then forces a redraw; a notification redraws only when the value differs from the state
 * last shown. Refresh writes currentState last, as the exit events are chosen by comparing with
 * it.
 */
#include "ui/binding/UIStateBinder.h"

#include "ui/framework/UIScenePaths.h"

void UIStateBinder::OnEnable() {
    UIBinderBase::OnEnable();
    for (UIBinderState& state : states) {
        for (const std::string& path : state.activeSceneObjectPaths)
            if (engine::SceneObject* o = FindUIObject(sceneObject(), path)) state.activeSceneObjects.emplace_back(o);
        // Emptied so that a second enable does not add the same objects again; a path that found
        // nothing is dropped with the rest.
        state.activeSceneObjectPaths.clear();
    }
    const BindingType* type = stateBindingProperty.GetPropertyType(viewModel());
    if (type != nullptr && type->kind == BindingKind::Bool) {
        // The opposite of the current value, so the first redraw leaves the other state.
        const BindingValue value = stateBindingProperty.GetPropertyValue(viewModel());
        const auto* on = value.As<bool>();
        // With a bound true, currentState becomes false, so the state for true is entered and the
        // one for false is exited.
        currentState.idBool = !(on != nullptr && *on);
    }
    Refresh(true);
}

void UIStateBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    if (propertyName == stateBindingProperty.name) Refresh(false);
}

void UIStateBinder::Refresh(bool force) {
    const BindingType* type = stateBindingProperty.GetPropertyType(viewModel());
    const BindingValue value = stateBindingProperty.GetPropertyValue(viewModel());
    if (!force && currentState.Equals(value, type)) return;
    // Everything is switched off before anything is switched on, so an object listed in both
    // states 1 and 2 ends up active under either.
    for (UIBinderState& state : states)
        for (const auto& object : state.activeSceneObjects)
            if (engine::SceneObject* o = object.get()) o->SetActive(false);
    for (UIBinderState& state : states) {
        if (state.stateId.Matches(value, type)) {
            for (const auto& object : state.activeSceneObjects)
                if (engine::SceneObject* o = object.get()) o->SetActive(true);
            state.events.onEnter.Invoke(&sceneObject());
        }
        if (state.stateId.Equals(currentState, type)) state.events.onExit.Invoke(&sceneObject());
    }
    currentState.SetState(value, type);
}
