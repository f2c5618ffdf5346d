#pragma once
// The widgets and the binder that show a configured object: a reward node (its preview and its
// name), a shop node (an instance of the product's template) and the binder that puts a bound id
// into an object preview.
#include <string>

#include "ecs/gen/ConfigApi.gen.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "screens/preview/ObjectPreview.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

class UIRewardNode : public engine::Behaviour {
public:
    engine::ObjectRef<ObjectPreview> preview;
    engine::ObjectRef<engine::Text> title;

    // Shows the id's object, and its info name when the configuration has one.
    void Set(const std::string& objectId);
};

class UIShopNode : public engine::Behaviour {
public:
    // The instance of the product's template, while shown.
    engine::ObjectRef<engine::SceneObject> content;
    std::string uniqueId;

    void Initialize(const ConfigEntity& config);
    // Replaces the content with a new instance of the product's template under the node.
    void Showed();
    void Pooled();
};

class UIObjectPreviewBinder : public UIBinderBase {
public:
    BindingProperty objectIdBindingProperty;
    // Found on the binder's own object when it is enabled.
    engine::ObjectRef<ObjectPreview> preview;

protected:
    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh();
};
