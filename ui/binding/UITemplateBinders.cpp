/*
 * Keeps one instance of a bound template under the binder's object and replaces it when the member
 * is named. One binder makes and destroys its own copies; the other takes them from
 * SceneObjectPool and hands them back. Both remember the instance in go, and neither releases it
 * on disable, so the next enable still finds it there.
 */
#include "ui/binding/UITemplateBinders.h"

#include "core/pools/SceneObjectPool.h"
#include "platform/engine/Engine.h"

namespace {

// At the binder's origin, at its own size, unrotated in the world.
void PlaceAtOrigin(engine::SceneObject& instance) {
    instance.transform().localPosition(engine::Vector3::zero());
    instance.transform().localScale(engine::Vector3::one());
    instance.transform().rotation(engine::Quaternion::identity());
}

}  // namespace

void UITemplateBinder::OnEnable() {
    UIBinderBase::OnEnable();
    Refresh();
}

void UITemplateBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    if (propertyName == templateResourceBindingProperty.name) Refresh();
}

void UITemplateBinder::Refresh() {
    const BindingValue value = templateResourceBindingProperty.GetPropertyValue(viewModel());
    const auto* resource = value.As<BindingTemplate>();
    // Tested before the old copy goes, so a value that is not a template leaves the present one
    // standing.
    if (resource == nullptr) return;
    if (engine::SceneObject* old = go.get()) engine::Destroy(old);
    go.reset();
    engine::SceneObject* instance = (*resource)->Instantiate(&sceneObject());
    PlaceAtOrigin(*instance);
    // A copy comes out inactive; it takes the activity its template was made with.
    instance->SetActive((*resource)->root().active);
    go = instance;
}

void UIPooledTemplateBinder::OnEnable() {
    UIBinderBase::OnEnable();
    Refresh();
}

void UIPooledTemplateBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    if (propertyName == templateResourceBindingProperty.name) Refresh();
}

void UIPooledTemplateBinder::Refresh() {
    SceneObjectPool& pool = SceneObjectPool::Instance();
    // The old instance goes back before the value is looked at, so a value that is neither a
    // template nor a non-empty path leaves nothing shown, unlike in UITemplateBinder.
    if (engine::SceneObject* old = go.get()) pool.PoolSceneObject(old);
    go.reset();
    const BindingValue value = templateResourceBindingProperty.GetPropertyValue(viewModel());
    engine::SceneObject* instance = nullptr;
    if (const auto* resource = value.As<BindingTemplate>())
        instance = pool.GetSceneObject(*resource);
    else if (const auto* path = value.As<std::string>(); path != nullptr && !path->empty())
        instance = pool.GetSceneObject(*path);
    if (instance == nullptr) return;
    instance->SetParent(&sceneObject(), false);
    instance->SetActive(true);
    // Follows SetParent, since local position and scale are relative to the parent.
    PlaceAtOrigin(*instance);
    go = instance;
}
