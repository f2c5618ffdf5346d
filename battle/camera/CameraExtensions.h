#pragma once
// Locks and shakes of the game camera; each does nothing while there is no camera entity.
#include "ecs/gen/GameFwd.gen.h"

class CameraExtensions {
public:
    // One more lock: LockCamera with counter 1, or its counter raised in place. While locked, a
    // touch never starts a camera drag.
    static void LockCamera(GameContext& gameContext);
    // One lock fewer; the component goes when no lock is left.
    static void UnlockCamera(GameContext& gameContext);
    // Shakes for `duration` seconds; a running shake lasts the longer of its remaining time and
    // the new duration.
    static void ShakeCamera(GameContext& gameContext, float duration);
};
