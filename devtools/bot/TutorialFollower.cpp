/*
 * Presses through the shown tutorial step with clicks at the centre of its elements. Act finds the
 * step's scene object, starts afresh when that object changes, and makes at most one press after
 * each READ_TIME. Highlights not yet pressed go first; the next button gets its turn once none is
 * left.
 */
#include "devtools/bot/TutorialFollower.h"

#include <algorithm>

#include "core/services/AppServices.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RectTransformUtility.h"
#include "tutorial/HighlightModule.h"
#include "tutorial/TutorialService.h"
#include "tutorial/TutorialSteps.h"
#include "ui/framework/UIManager.h"

namespace {
bool Press(engine::SceneObject& target) {
    engine::EventSystem* events = engine::EventSystem::current();
    // Only a rectangle transform has a screen rectangle to aim at; any other target gives false
    // and is not counted as a press.
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&target.transform());
    if (events == nullptr || rect == nullptr) return false;
    events->Click(engine::RectTransformUtility::GetScreenRect(*rect).center(), TutorialFollower::POINTER);
    return true;
}
}  // namespace

void TutorialFollower::Act(float dt) {
    if (!GameServices::IsInitialized()) return;
    const std::shared_ptr<TutorialService> tutorial = GameServices::Tutorial();
    TutorialPanel* panel = tutorial ? tutorial->tutorialPanel() : nullptr;
    engine::SceneObject* shown = panel ? panel->currentStepSceneObject() : nullptr;
    // A step about to be destroyed counts as gone already, so no press lands on it.
    if (shown == nullptr || shown->isDestroyPending()) {
        step_.reset();
        return;
    }
    if (step_.get() != shown) {
        step_ = shown;
        // Forgetting the old presses lets an element highlighted again by the new step be pressed
        // again.
        pressed_.clear();
        time_ = 0.0f;
        if (panel->currentStep()) stepsSeen_.push_back(panel->currentStep()->id);
    }
    time_ += dt;
    if (time_ < READ_TIME) return;
    time_ = 0.0f;

    // The highlighted elements that take touches, each once, then the next button.
    if (UIManager::instance() != nullptr)
        if (auto* module = UIManager::GetModule<HighlightModule>()) {
            for (const auto& ref : module->activeUiHighlights) {
                UIHighlighter* h = ref.get();
                if (h == nullptr || h->raycaster() == nullptr || !h->sceneObject().activeInHierarchy()) continue;
                engine::SceneObject* target = &h->sceneObject();
                const bool done = std::any_of(pressed_.begin(), pressed_.end(),
                                              [target](const auto& p) { return p.get() == target; });
                if (done) continue;
                // Noted before the press, so a target that cannot be pressed is not retried and
                // does not hold back the next button.
                pressed_.emplace_back(target);
                if (Press(*target)) ++presses_;
                return;
            }
        }
    for (NextButton* next : shown->GetBehavioursInChildren<NextButton>()) {
        if (!next->isActiveAndEnabled()) continue;
        if (Press(next->sceneObject())) ++presses_;
        return;
    }
}
