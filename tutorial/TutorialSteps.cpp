/*
 * Holds the behaviours that step templates are built from. TutorialPanel calls Enter when a step
 * is shown and Exit when it is taken down, and parts with a lasting effect undo it in Exit.
 * NextButton works the other way: its click sends an event that a flow can be waiting for.
 * RegisterTutorialStepBehaviours ties the names and fields in templates to these classes, so it
 * must run before such templates are used.
 */
#include "tutorial/TutorialSteps.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "core/services/AppServices.h"
#include "core/services/IHostService.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiEvent.h"
#include "tutorial/HighlightModule.h"
#include "tutorial/InputBlockerUIModule.h"
#include "tutorial/TutorialService.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIScenePaths.h"

void BlockInput::Enter(const std::string& /*id*/) {
    if (auto* blocker = UIManager::GetModule<InputBlockerUIModule>()) blocker->SetInputBlocked(true);
}

void BlockInput::Exit() {
    if (auto* blocker = UIManager::GetModule<InputBlockerUIModule>()) blocker->SetInputBlocked(false);
}

// Marks flowId as completed as soon as the step is shown, without waiting for the step to finish.
// Flows that require it become eligible from then on.
void CompleteTutorialFlow::Enter(const std::string& /*id*/) { GameServices::Tutorial()->SetFlowCompleted(flowId); }

namespace {
// Holds a reference and resolves it again after every wait, because the group can be destroyed
// between frames. Alpha grows linearly: with a duration of 0.5, an elapsed time of 0.125 gives
// 0.25.
engine::Routine FadeIn(engine::ObjectRef<engine::CanvasGroup> group, float duration, float delay) {
    co_await engine::WaitSeconds(delay);
    if (engine::CanvasGroup* g = group.get()) g->alpha = 0.0f;
    float elapsed = 0.0f;
    // A duration of zero or less skips the loop, so there is no division by zero and the group
    // appears at once after the delay.
    while (elapsed < duration) {
        engine::CanvasGroup* g = group.get();
        if (g == nullptr) co_return;
        g->alpha = elapsed / duration;
        elapsed += engine::Time::deltaTime();
        co_await engine::WaitNextFrame();
    }
    // The loop only writes values below 1, so the final alpha is set here. Input comes back at the
    // same moment, not during the fade.
    if (engine::CanvasGroup* g = group.get()) {
        g->interactable = true;
        g->alpha = 1.0f;
    }
}
}  // namespace

void FadeInTutorialStep::Enter(const std::string& /*id*/) {
    // A group that is already set wins; the path is looked up only when there is none.
    if (!canvasGroup && !canvasGroupPath_.empty())
        if (engine::SceneObject* o = FindUIObject(sceneObject(), canvasGroupPath_))
            canvasGroup = o->GetBehaviour<engine::CanvasGroup>();
    engine::CanvasGroup* g = canvasGroup.get();
    if (g == nullptr) {
        Dbg::LogError<FadeInTutorialStep>("No canvas group to fade in");
        return;
    }
    // Hidden here as well as in the routine, so the group does not stay visible or clickable
    // during the delay.
    g->alpha = 0.0f;
    g->interactable = false;
    StartRoutine(FadeIn(canvasGroup, duration, delay));
}

void HighlightBoard::Enter(const std::string& /*id*/) {
    auto* module = UIManager::GetModule<HighlightModule>();
    if (module == nullptr) return;
    // Pieces take precedence: when both lists are filled, the tiles are ignored. When both are
    // empty, the present highlight is left alone.
    if (!pieceIds.empty()) {
        module->RemoveBoardHighlight();
        module->HighlightPieces(pieceIds, useSortingOrders);
    } else if (!tilePositions.empty()) {
        module->RemoveBoardHighlight();
        module->HighlightTiles(tilePositions);
    }
}

void HighlightBoard::Exit() {
    if (auto* module = UIManager::GetModule<HighlightModule>()) module->RemoveBoardHighlight();
}

void HighlightUI::Enter(const std::string& /*id*/) {
    auto* module = UIManager::GetModule<HighlightModule>();
    if (module == nullptr) return;
    for (const Data& d : objects) module->AddHighlight(d.id, d.raycast, true);
}

void HighlightUI::Exit() {
    auto* module = UIManager::GetModule<HighlightModule>();
    if (module == nullptr) return;
    // Removes by the same ids that Enter added, so objects must not change while the step is
    // shown.
    for (const Data& d : objects) module->RemoveHighlight(d.id);
}

// Grows the scale on narrow screens and never goes below 0.125 * 6.32 = 0.79. At 1080 x 1920 the
// aspect is 0.5625 and the result 0.79; at 1080 x 2160 it is 0.5, giving 0.125 * 7.11, about 0.89.
// A wider screen, such as 1536 x 2048, would give less, so max holds it at 0.79.
float ResizeForWorld::ScaleFor(int width, int height) {
    // Without a usable size the smallest scale is returned, which also avoids dividing by zero.
    if (width <= 0 || height <= 0) return 0.125f * 6.32f;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    return 0.125f * std::max(0.5625f / aspect * 6.32f, 6.32f);
}

void ResizeForWorld::Enter(const std::string& /*id*/) {
    const float s = ScaleFor(engine::Screen::width(), engine::Screen::height());
    transform().localScale({s, s, 0.0f});
}

void SetWorldPosition::Enter(const std::string& /*id*/) {
    if (frameDelay <= 0) {
        transform().position(worldPosition);
        return;
    }
    // The callback captures a reference and a copy of the target, not this, because the step may
    // be taken down before the frames have passed. In that case it does nothing.
    engine::ObjectRef<engine::SceneObject> self(&sceneObject());
    const engine::Vector3 target = worldPosition;
    AppServices::Host()->DelayedCallByFrame(static_cast<float>(frameDelay), [self, target] {
        if (engine::SceneObject* o = self.get(); o && !o->isDestroyPending()) o->transform().position(target);
    });
}

namespace {
void SetPause(bool pause) {
    GameContext& game = Contexts::sharedInstance().game();
    // Without a game state entity there is nothing to pause, and the call has no effect.
    if (GameEntity* state = game.gameStateEntity()) state->gameState().isPause = pause;
}
}  // namespace

void PauseGameTutorialStep::Enter(const std::string& /*id*/) { SetPause(true); }

void PauseGameTutorialStep::Exit() { SetPause(false); }

// An event node matches only when its data equals the payload, so the id in the template must be
// the one the flow waits for.
void NextButton::Clicked() { TutorialEvents::NextButtonClicked.SendEvent(NextButtonClickedTutorialEventData(id)); }

// The strings are the names that templates use for classes and fields; changing one here means
// changing the templates too.
void RegisterTutorialStepBehaviours() {
    using engine::BehaviourRegistry;
    using engine::TemplateFields;
    BehaviourRegistry::Register<TutorialPanel>("TutorialPanel");
    BehaviourRegistry::Register<BlockInput>("BlockInput");
    BehaviourRegistry::Register<CompleteTutorialFlow>(
        "CompleteTutorialFlow",
        [](CompleteTutorialFlow& c, const TemplateFields& f) { c.flowId = f.String("flowId"); });
    BehaviourRegistry::Register<FadeInTutorialStep>("FadeInTutorialStep",
                                                    [](FadeInTutorialStep& s, const TemplateFields& f) {
                                                        // Only stores the path; Enter resolves it to a
                                                        // group.
                                                        s.SetCanvasGroupPath(f.String("canvasGroup"));
                                                        // The member's own value is passed as the fallback,
                                                        // so a template can leave the field out and keep the
                                                        // class default.
                                                        s.duration = f.Float("duration", s.duration);
                                                        s.delay = f.Float("delay", s.delay);
                                                    });
    BehaviourRegistry::Register<HighlightBoard>("HighlightBoard", [](HighlightBoard& h, const TemplateFields& f) {
        h.useSortingOrders = f.Bool("useSortingOrders", h.useSortingOrders);
        const auto& json = f.json();
        // Types are checked before each get, which would throw on a mismatch. Entries that are not
        // strings are skipped and the rest are kept.
        if (json.contains("pieceIds") && json.at("pieceIds").is_array())
            for (const auto& id : json.at("pieceIds"))
                if (id.is_string()) h.pieceIds.push_back(id.get<std::string>());
        if (json.contains("tilePositions") && json.at("tilePositions").is_array())
            for (const auto& cell : json.at("tilePositions"))
                if (cell.is_array() && cell.size() == 2 && cell[0].is_number_integer() && cell[1].is_number_integer())
                    h.tilePositions.push_back({cell[0].get<int>(), cell[1].get<int>()});
    });
    BehaviourRegistry::Register<HighlightUI>("HighlightUI", [](HighlightUI& h, const TemplateFields& f) {
        const auto& json = f.json();
        if (!json.contains("objects") || !json.at("objects").is_array()) return;
        for (const auto& o : json.at("objects")) {
            if (!o.is_object()) continue;
            // An entry that is an object is always added; a missing or mistyped field keeps the
            // default from Data.
            HighlightUI::Data d;
            if (o.contains("id") && o.at("id").is_string()) d.id = o.at("id").get<std::string>();
            if (o.contains("raycast") && o.at("raycast").is_boolean()) d.raycast = o.at("raycast").get<bool>();
            h.objects.push_back(std::move(d));
        }
    });
    BehaviourRegistry::Register<ResizeForWorld>("ResizeForWorld");
    BehaviourRegistry::Register<SetWorldPosition>("SetWorldPosition", [](SetWorldPosition& s, const TemplateFields& f) {
        s.worldPosition = f.Vector("worldPosition", s.worldPosition);
        s.frameDelay = f.Int("frameDelay", s.frameDelay);
    });
    BehaviourRegistry::Register<PauseGameTutorialStep>("PauseGameTutorialStep");
    BehaviourRegistry::Register<NextButton>("NextButton",
                                            [](NextButton& b, const TemplateFields& f) { b.id = f.String("id"); });
    // Makes the method reachable by this pair of names. It is separate from registering the class
    // above, and both are needed for a button set up in a template.
    engine::PersistentCalls::Register<NextButton, &NextButton::Clicked>("NextButton", "Clicked");
}
