#pragma once
// A chest of the reward popup: plays its appear clip and then its idle clip, plays its open clip
// on Open, and tells the popup when the rewards leave the chest (OnAnimateObjects). The engine's
// clips carry no events, so the chest raises it itself `animateObjectsTime` seconds (scaled time)
// into its open clip, or at once when it has no open clip to play.
//
// In a template: {"type": "RewardChestAnimation", "id": "chest_1", "anim": "Body",
// "appearClipName": "appear", "idleClipName": "idle", "openClipName": "open",
// "spawnPoint": "SpawnPoint", "animateObjectsTime": 0.3}, paths as UIScenePaths.h reads them,
// resolved when the chest wakes ("anim" empty: the chest's own object).
#include <string>

#include "platform/engine/Animation.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

class RewardChestAnimation : public engine::Behaviour {
public:
    using AnimateObjectsEvent = engine::Event<RewardChestAnimation*>;

    std::string id;
    const std::string& ID() const { return id; }
    engine::ObjectRef<engine::Animation> anim;
    // Clip names; empty means no clip.
    std::string appearClipName;
    std::string idleClipName;
    std::string openClipName;
    // Where the reward entries start.
    engine::ObjectRef<engine::SceneObject> spawnPoint;
    engine::SceneObject* SpawnPoint() const { return spawnPoint.get(); }
    // Seconds into the open clip at which the rewards leave the chest.
    float animateObjectsTime = 0.0f;

    // Raised with the chest as sender when the rewards leave it.
    AnimateObjectsEvent OnAnimateObjects;

    void Appear();
    void Open();
    // Raises OnAnimateObjects when it has handlers.
    void AnimateObjects();

    void SetPaths(std::string animPath, std::string spawnPointPath);

protected:
    void Awake() override;

private:
    engine::Routine IdleAfterAppear();
    engine::Routine AnimateObjectsAfter(float seconds);
    bool CanPlay(const std::string& clip) const { return anim && !clip.empty(); }

    std::string animPath_;
    std::string spawnPointPath_;
    engine::RoutineHandle sequence_;
};
