/*
 * Plays a clip on the curtain's animation and, in the same call, starts a routine that waits out
 * the clip's length before it calls back. Both transitions share one wait handle, which is stopped
 * and cleared before a new routine is stored in it. The animation is looked up when the module
 * wakes unless one is already set. With no animation, or no clip of the given name, the wait is 0
 * seconds and the callback still comes.
 */
#include "gameui/hud/GameStateTransitionUI.h"

#include <utility>

#include <fmt/format.h>

#include "platform/engine/Animation.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "ui/framework/UIScenePaths.h"

namespace {

// The parameters are taken by value because the routine outlives the call that starts it. `hide`
// is a plain pointer, so its object has to last as long as the wait.
engine::Routine WaitThen(float seconds, engine::SceneObject* hide, GameStateTransitionUI::Callback onComplete) {
    co_await engine::WaitSeconds(seconds);
    // Hiding comes first: a callback that shows the curtain again would otherwise have it hidden
    // right after.
    if (hide != nullptr) hide->SetActive(false);
    if (onComplete) onComplete();
}

}  // namespace

void RegisterHudBehaviours() {
    engine::BehaviourRegistry::Register<GameStateTransitionUI>(
        "GameStateTransitionUI", [](GameStateTransitionUI& curtain, const engine::TemplateFields& f) {
            curtain.SetAnimPath(f.String("anim"));
            curtain.appearClipName = f.String("appearClipName");
            curtain.disappearClipName = f.String("disappearClipName");
        });
}

void GameStateTransitionUI::Awake() {
    // An animation set beforehand wins over the path, and an empty path is no error.
    if (anim != nullptr || animPath_.empty()) return;
    engine::SceneObject* holder = FindUIObject(sceneObject(), animPath_);
    anim = holder != nullptr ? holder->GetBehaviour<engine::Animation>() : nullptr;
    if (anim == nullptr)
        engine::Log::Error(fmt::format("GameStateTransitionUI on \"{}\": no animation at \"{}\"", name(), animPath_));
}

engine::SceneObject& GameStateTransitionUI::Curtain() const {
    // Without an animation the module's own object serves as the curtain.
    return anim != nullptr ? anim->sceneObject() : sceneObject();
}

float GameStateTransitionUI::ClipLength(const std::string& name) const {
    const engine::AnimationClip* clip = anim != nullptr ? anim->GetClip(name) : nullptr;
    return clip != nullptr ? clip->length : 0.0f;
}

void GameStateTransitionUI::StopWait() {
    if (IsRoutineRunning(wait_)) StopRoutine(wait_);
    wait_ = {};
}

void GameStateTransitionUI::AnimateAppear(Callback onComplete) {
    Curtain().SetActive(true);
    StopWait();
    if (anim != nullptr) anim->Play(appearClipName);
    wait_ = StartRoutine(WaitThen(ClipLength(appearClipName), nullptr, std::move(onComplete)));
}

void GameStateTransitionUI::AnimateDisappear(Callback onComplete) {
    StopWait();
    if (anim != nullptr) anim->Play(disappearClipName);
    wait_ = StartRoutine(WaitThen(ClipLength(disappearClipName), &Curtain(), std::move(onComplete)));
}
