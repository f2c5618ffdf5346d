/*
 * Sorts the authored nodes into groups of positions and walks those groups in order. Events, the
 * forced advance and the checkpoint resume all move the same position and announce the new step
 * through StepChanged. The groups hold indexes into `nodes`, so the list must not change once they
 * are compiled.
 */
#include "tutorial/TutorialFlow.h"

void TutorialFlow::Reset() {
    isRunning = false;
    nextStepIndex = 0;
    currentStep = nullptr;
    steps.clear();
}

void TutorialFlow::Initialize() {
    // A group is open from the start and another opens after each step: event, step, event gives
    // two groups, the second without a step.
    steps.emplace_back();
    for (int p = 0; p < static_cast<int>(nodes.size()); ++p) {
        TutorialNode* node = nodes[static_cast<std::size_t>(p)].get();
        if (node == nullptr) continue;
        if (dynamic_cast<TutorialEventNode*>(node)) {
            steps.back().eventNodes.push_back(p);
        } else if (dynamic_cast<TutorialConditionNode*>(node)) {
            steps.back().conditionNodes.push_back(p);
        } else if (dynamic_cast<TutorialStepNode*>(node)) {
            steps.back().stepNode = p;
            steps.emplace_back();
        }
    }
}

void TutorialFlow::SendEvent(const std::string& id, const TutorialEventData& data) {
    // A flow that has ended starts over from group 0.
    if (!isRunning) nextStepIndex = 0;
    if (nextStepIndex < 0 || nextStepIndex >= static_cast<int>(steps.size())) return;
    const StepData& group = steps[static_cast<std::size_t>(nextStepIndex)];
    bool matched = false;
    for (int p : group.eventNodes) {
        // Initialize sorted the positions by type, so the cast needs no check.
        const auto* node = static_cast<const TutorialEventNode*>(nodes[static_cast<std::size_t>(p)].get());
        if (node->Matches(id, data)) {
            matched = true;
            break;
        }
    }
    if (!matched) return;
    for (int p : group.conditionNodes) {
        const auto* node = static_cast<const TutorialConditionNode*>(nodes[static_cast<std::size_t>(p)].get());
        // A condition without data counts as not met.
        if (!node->data || !node->data->IsConditionMet()) return;
    }
    // Advances first, so StepChanged listeners already see the new position.
    ++nextStepIndex;
    isRunning = SetStep(group.stepNode);
}

bool TutorialFlow::SetStep(int nodeIndex) {
    TutorialStepNode* previous = currentStep;
    TutorialStepNode* step = nullptr;
    if (nodeIndex >= 0 && nodeIndex < static_cast<int>(nodes.size()))
        step = dynamic_cast<TutorialStepNode*>(nodes[static_cast<std::size_t>(nodeIndex)].get());
    if (step != nullptr) {
        currentStep = step;
        StepChanged.Invoke(this, StepChangedEventArgs{previous, step});
        return true;
    }
    // Listeners of the ending still find the last step in currentStep; it is cleared afterwards.
    StepChanged.Invoke(this, StepChangedEventArgs{previous, nullptr});
    currentStep = nullptr;
    return false;
}

void TutorialFlow::GoToNextStep() {
    if (nextStepIndex < 0 || nextStepIndex >= static_cast<int>(steps.size())) return;
    const int stepNode = steps[static_cast<std::size_t>(nextStepIndex)].stepNode;
    ++nextStepIndex;
    isRunning = SetStep(stepNode);
}

void TutorialFlow::LoadCheckpoint(const std::string& stepId) {
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const int p = steps[k].stepNode;
        if (p < 0) continue;
        auto* step = dynamic_cast<TutorialStepNode*>(nodes[static_cast<std::size_t>(p)].get());
        if (step == nullptr || step->id != stepId) continue;
        TutorialStepNode* previous = currentStep;
        currentStep = step;
        isRunning = true;
        // Group k's step is already shown, so the flow waits on the next group: resuming at 2 sets
        // 3.
        nextStepIndex = static_cast<int>(k) + 1;
        StepChanged.Invoke(this, StepChangedEventArgs{previous, step});
        return;
    }
}
