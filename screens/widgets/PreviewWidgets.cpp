/*
 * Resolves an id through the configuration, or takes it from a view model, and passes the result
 * to a preview, a title or a newly made instance. The shop node keeps just the id between calls,
 * so Initialize has to come before Showed, and Showed and Pooled both destroy the instance made
 * before.
 */
#include "screens/widgets/PreviewWidgets.h"

#include "core/config/ConfigManager.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/ContextsExtensions.h"
#include "platform/engine/Template.h"

void UIRewardNode::Set(const std::string& objectId) {
    if (!preview) preview = sceneObject().GetBehaviourInChildren<ObjectPreview>(true);
    if (!title) title = sceneObject().GetBehaviourInChildren<engine::Text>(true);
    if (ObjectPreview* p = preview.get()) p->ObjectID(objectId);
    // Without an info the title keeps the text of the previous id.
    const ConfigEntity* config = ConfigManager::GetConfig(objectId);
    if (config != nullptr && config->hasInfo())
        if (engine::Text* t = title.get()) t->text = config->info().name;
}

void UIShopNode::Initialize(const ConfigEntity& config) {
    uniqueId = config.hasUniqueId() ? config.uniqueId().id : std::string();
}

void UIShopNode::Showed() {
    // The old instance goes before the lookups, so when one of them fails the node is left empty
    // instead of showing the previous product.
    if (engine::SceneObject* old = content.get()) engine::Destroy(old);
    content = {};
    const ConfigEntity* config =
        ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().config(), uniqueId);
    if (config == nullptr || !config->hasPrefab()) return;
    const auto prefab = engine::Template::Load(config->prefab().path);
    if (!prefab) return;
    engine::SceneObject* instance = prefab->Instantiate(&sceneObject());
    // Overrides whatever placement the template's root has, so the instance sits at the node's
    // origin.
    instance->transform().localPosition({0.0f, 0.0f, 0.0f});
    instance->transform().localScale({1.0f, 1.0f, 1.0f});
    instance->transform().localEulerAngles({0.0f, 0.0f, 0.0f});
    instance->SetActive(true);
    content = instance;
}

void UIShopNode::Pooled() {
    if (engine::SceneObject* old = content.get()) engine::Destroy(old);
    content = {};
}

void UIObjectPreviewBinder::OnEnable() {
    UIBinderBase::OnEnable();
    preview = GetBehaviour<ObjectPreview>();
    // Has to follow the lookup above, as Refresh writes nothing without a preview.
    Refresh();
}

void UIObjectPreviewBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    if (objectIdBindingProperty.name == propertyName) Refresh();
}

void UIObjectPreviewBinder::Refresh() {
    const BindingValue value = objectIdBindingProperty.GetPropertyValue(viewModel());
    if (const std::string* id = value.As<std::string>())
        if (ObjectPreview* p = preview.get()) p->ObjectID(*id);
}
