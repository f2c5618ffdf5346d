/*
 * Swaps the step on show. ShowStep takes the old instance down, notes the new step, then builds
 * its template and enters the parts that Collect found on the instance. Parts are held as object
 * references, and one that no longer resolves is skipped.
 */
#include "tutorial/TutorialPanel.h"

#include "core/logging/Dbg.h"
#include "platform/engine/Template.h"

namespace {
// The step parts on `object` and its active descendants, pre-order.
void Collect(engine::SceneObject& object, std::vector<engine::ObjectRef<engine::Behaviour>>& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& b : object.behaviours())
        if (dynamic_cast<ITutorialStep*>(b.get())) out.emplace_back(b.get());
    for (engine::SceneObject* child : object.children()) Collect(*child, out);
}
}  // namespace

void TutorialPanel::ShowStep(TutorialStepNode* step) {
    if (engine::SceneObject* shown = currentStepSceneObject_.get(); shown && !shown->isDestroyPending()) {
        // Loops over a copy, because a part's Exit may lead back into ShowStep, which clears
        // stepObjects_.
        const auto parts = stepObjects_;
        for (const auto& ref : parts)
            if (auto* part = dynamic_cast<ITutorialStep*>(ref.get())) part->Exit();
        engine::Destroy(shown);
    }
    currentStepSceneObject_.reset();
    stepObjects_.clear();
    // Set before the template loads, so currentStep() names the step even when nothing can be
    // shown for it.
    currentStep_ = step;
    if (step == nullptr) return;

    const auto tpl = engine::Template::Load(step->prefab);
    if (!tpl) {
        Dbg::LogError<TutorialPanel>("No step template at \"" + step->prefab + "\" for the step \"" + step->id + "\"");
        return;
    }
    engine::SceneObject* instance = tpl->Instantiate(&sceneObject());
    // Must come before Collect, which passes over inactive objects: with an inactive root no part
    // is entered.
    instance->SetActive(tpl->root().active);
    currentStepSceneObject_ = instance;
    Collect(*instance, stepObjects_);
    const auto parts = stepObjects_;
    for (const auto& ref : parts)
        if (auto* part = dynamic_cast<ITutorialStep*>(ref.get())) part->Enter(step->id);
}
