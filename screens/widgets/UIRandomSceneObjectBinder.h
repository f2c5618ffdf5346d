#pragma once
// Shows one of its candidate objects chosen by a bound seed: the same seed always shows the same
// candidate, and the engine's random sequence is left where it was.
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

class UIRandomSceneObjectBinder : public UIBinderBase {
public:
    BindingProperty seedProperty;
    std::vector<engine::ObjectRef<engine::SceneObject>> sceneObjects;
    // From a template: the candidates' paths, resolved when the binder is first enabled.
    std::vector<std::string> sceneObjectPaths;

protected:
    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh();
};
