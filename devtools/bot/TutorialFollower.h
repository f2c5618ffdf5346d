#pragma once
// Follows the tutorial's steps as a new player would: once a step has been on the screen for a
// moment, it presses what the step points at, through the event system at the element's centre
// (so the press must reach it above the dark overlay and the input blocker): each highlighted
// element that takes touches, once, and then the step's next button (again after each wait until
// the step goes). Called once per frame by the
// session bot. Main thread only.
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

class TutorialFollower {
public:
    // Seconds a step stays on the screen before each press.
    static constexpr float READ_TIME = 1.0f;
    // The pointer id of its presses (apart from the bot's finger).
    static constexpr int POINTER = 7;

    void Act(float dt);

    // Step ids in the order they were seen.
    const std::vector<std::string>& stepsSeen() const { return stepsSeen_; }
    int presses() const { return presses_; }

private:
    engine::ObjectRef<engine::SceneObject> step_;
    std::vector<engine::ObjectRef<engine::SceneObject>> pressed_;
    float time_ = 0.0f;
    std::vector<std::string> stepsSeen_;
    int presses_ = 0;
};
