#pragma once
// One tutorial flow: its authored nodes, compiled into step groups, and its run-time position.
// Group k holds the event and condition nodes written before the k-th step node (after the one
// before it) and that step node; the last group holds the nodes after the last step node and no
// step. An event offered to the flow is matched against the group at `nextStepIndex`: one of its
// event nodes must match and all its conditions must hold; the flow then shows that group's step,
// or ends when the group has none. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "tutorial/TutorialNodes.h"

class TutorialFlow {
public:
    struct StepData {
        std::vector<int> eventNodes;
        std::vector<int> conditionNodes;
        int stepNode = -1;
    };

    std::string flowId;
    // Entries may be empty; they are skipped.
    std::vector<std::shared_ptr<TutorialNode>> nodes;
    std::vector<std::string> requiredFlows;
    bool oneTime = true;

    engine::Event<TutorialFlow*, const StepChangedEventArgs&> StepChanged;

    // Not running, position 0, no current step, no compiled groups.
    void Reset();
    // Compiles `nodes` into `steps` (call after Reset).
    void Initialize();
    // Offers an event to the flow (see the top of this file).
    void SendEvent(const std::string& id, const TutorialEventData& data);
    // Shows the step node at `nodeIndex`, raising StepChanged; a position that holds no step node
    // shows none and returns false (this is how a flow ends).
    bool SetStep(int nodeIndex);
    // The developer's forced advance: the group at `nextStepIndex` is taken without asking its
    // events or conditions. Nothing when no group is left.
    void GoToNextStep();
    // Resumes at the first group whose step node has that id; nothing when none has.
    void LoadCheckpoint(const std::string& stepId);

    const std::string& FlowId() const { return flowId; }
    bool IsRunning() const { return isRunning; }
    // Empty when no step is shown.
    std::string CurrentStepId() const { return currentStep ? currentStep->id : std::string(); }
    TutorialStepNode* CurrentStep() const { return currentStep; }
    int NextStepIndex() const { return nextStepIndex; }
    const std::vector<StepData>& Steps() const { return steps; }

private:
    bool isRunning = false;
    int nextStepIndex = 0;
    TutorialStepNode* currentStep = nullptr;
    std::vector<StepData> steps;
};
