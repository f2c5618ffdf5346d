#pragma once
// The tutorial's panel, a behaviour on the scene object tagged "TutorialCanvas": it shows one step
// at a time, as an instance of the step's template under the panel, and hands control to the step
// parts (ITutorialStep) found on the instance's active objects, its own object first and then its
// children in hierarchy order. Showing a step first takes down the shown one: its parts exit in
// order, then the instance is destroyed. Main thread only.
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "tutorial/TutorialNodes.h"

// A step part: a behaviour of a step template that does one thing while its step is shown.
class ITutorialStep {
public:
    virtual ~ITutorialStep() = default;
    // The step with this id is now shown.
    virtual void Enter(const std::string& id) = 0;
    // The step is being taken down.
    virtual void Exit() = 0;
};

class TutorialPanel : public engine::Behaviour {
public:
    // None shows nothing. A template that does not load shows nothing, with an error naming it.
    void ShowStep(TutorialStepNode* step);

    TutorialStepNode* currentStep() const { return currentStep_; }
    engine::SceneObject* currentStepSceneObject() const { return currentStepSceneObject_.get(); }

private:
    TutorialStepNode* currentStep_ = nullptr;
    engine::ObjectRef<engine::SceneObject> currentStepSceneObject_;
    std::vector<engine::ObjectRef<engine::Behaviour>> stepObjects_;
};
