#pragma once
// The behaviour on "_Game" that turns the player's fingers into input entities. It follows one
// finger at a time: its down, every later report and its up each become an input entity; another
// finger moving while one is followed ends the followed touch with an up at that finger's position.
#include <optional>

#include "platform/engine/Fingers.h"
#include "platform/engine/SceneObject.h"

class InputEntity;

class InputController : public engine::Behaviour {
public:
    // The id of the finger it follows, or none.
    std::optional<int> currentFinger() const { return currentFinger_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFingerDown(const engine::Finger& finger);
    void OnFingerUpdate(const engine::Finger& finger);
    void OnFingerUp(const engine::Finger& finger);
    // A new input entity with the finger's positions.
    static InputEntity& CreateInput(const engine::Finger& finger);

    std::optional<int> currentFinger_;
};
