#pragma once
// A pulse of a node's scale along two curves (x and y) over scaled time, once or looping; the node
// returns to scale 1 when the pulse ends or is stopped.
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

class ScaleAnimation : public engine::Behaviour {
public:
    // The node scaled; its own node when not set.
    engine::ObjectRef<engine::SceneObject> target;
    engine::AnimationCurve xCurve;
    engine::AnimationCurve yCurve;
    bool loop = false;
    // A Play while a pulse runs restarts it; otherwise such a Play is ignored.
    bool cancelOnReplay = true;

    void Play();
    void Stop();
    bool isPlaying() const { return pulse_.valid(); }

private:
    engine::Routine Pulse();
    engine::SceneObject& Target();

    engine::RoutineHandle pulse_{};
};
