/*
 * Plays a chest's clips with at most one routine pending, held in sequence_. Appear plays the
 * first clip and queues the idle one, and Open cancels that and times the release of the rewards.
 * While the chest is inactive no routine is started: Appear leaves out the idle step and Open
 * raises the event at once.
 */
#include "screens/popups/RewardChestAnimation.h"

#include "ui/framework/UIScenePaths.h"

void RewardChestAnimation::SetPaths(std::string animPath, std::string spawnPointPath) {
    animPath_ = std::move(animPath);
    spawnPointPath_ = std::move(spawnPointPath);
}

void RewardChestAnimation::Awake() {
    if (!anim)
        if (engine::SceneObject* o = FindUIObject(sceneObject(), animPath_))
            anim = o->GetBehaviour<engine::Animation>();
    if (!spawnPoint && !spawnPointPath_.empty()) spawnPoint = FindUIObject(sceneObject(), spawnPointPath_);
}

void RewardChestAnimation::Appear() {
    if (sequence_.valid()) StopRoutine(sequence_);
    sequence_ = {};
    if (!CanPlay(appearClipName)) {
        if (CanPlay(idleClipName)) anim->Play(idleClipName);
        return;
    }
    anim->Play(appearClipName);
    if (!idleClipName.empty() && isActiveAndEnabled()) sequence_ = StartRoutine(IdleAfterAppear());
}

void RewardChestAnimation::Open() {
    // The idle routine waits for the appear clip to stop. Left running, it could take the start of
    // the open clip for that moment and play idle over it.
    if (sequence_.valid()) StopRoutine(sequence_);
    sequence_ = {};
    if (!CanPlay(openClipName)) {
        AnimateObjects();
        return;
    }
    anim->Play(openClipName);
    if (isActiveAndEnabled())
        sequence_ = StartRoutine(AnimateObjectsAfter(animateObjectsTime));
    else
        AnimateObjects();
}

void RewardChestAnimation::AnimateObjects() {
    if (!OnAnimateObjects.Empty()) OnAnimateObjects.Invoke(this);
}

engine::Routine RewardChestAnimation::IdleAfterAppear() {
    // The idle clip is queued: it starts in the frame after the appear clip stops.
    engine::ObjectRef<engine::Animation> a = anim;
    const std::string appear = appearClipName;
    const auto playing = [a, appear] { return a && a->IsPlaying(appear); };
    co_await engine::WaitWhile(playing);
    if (a) a->Play(idleClipName);
}

engine::Routine RewardChestAnimation::AnimateObjectsAfter(float seconds) {
    if (seconds > 0.0f) co_await engine::WaitSeconds(seconds);
    AnimateObjects();
}
