#pragma once
// Operations on the camera entity (the one with Camera); each does nothing while there is none.
class GameContext;

class CameraExtensions {
public:
    // Adds LockCamera with counter 1, or adds one to the counter in place.
    static void LockCamera(GameContext& gameContext);
    // Takes one from the counter; removes LockCamera when it is then 0 or less.
    static void UnlockCamera(GameContext& gameContext);
};
