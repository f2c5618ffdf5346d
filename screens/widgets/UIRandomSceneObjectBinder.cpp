/*
 * Collects the candidates on enabling, then draws an index from the bound seed and leaves just
 * that candidate active, again whenever the seed changes. The pick also depends on the number and
 * order of the candidates.
 */
#include "screens/widgets/UIRandomSceneObjectBinder.h"

#include "platform/engine/Random.h"
#include "ui/framework/UIScenePaths.h"

void UIRandomSceneObjectBinder::OnEnable() {
    UIBinderBase::OnEnable();
    for (const std::string& path : sceneObjectPaths)
        if (engine::SceneObject* candidate = FindUIObject(sceneObject(), path)) sceneObjects.emplace_back(candidate);
    // Without this, a second enabling would append the same candidates again.
    sceneObjectPaths.clear();
    Refresh();
}

void UIRandomSceneObjectBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    if (seedProperty.name == propertyName) Refresh();
}

void UIRandomSceneObjectBinder::Refresh() {
    const BindingValue value = seedProperty.GetPropertyValue(viewModel());
    const int* seed = value.As<int>();
    // No candidates: nothing to choose from.
    if (seed == nullptr || sceneObjects.empty()) return;
    // Seeding overwrites the shared generator, so its state is saved here and put back right after
    // the draw.
    const engine::Random::State saved = engine::Random::state();
    engine::Random::InitState(*seed);
    const int k = engine::Random::Range(0, static_cast<int>(sceneObjects.size()));
    engine::Random::state(saved);
    for (std::size_t i = 0; i < sceneObjects.size(); ++i)
        if (engine::SceneObject* candidate = sceneObjects[i].get()) candidate->SetActive(static_cast<int>(i) == k);
}
