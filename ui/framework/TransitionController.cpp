/*
 * Starts the registered transitions as one numbered run and reports back once the last of them has
 * finished. Both animate calls end in Animate, which copies transitions into activeTransitions; a
 * completion removes its own entry, and the one that empties the list ends the run. The number in
 * run_ keeps completions of an older run from touching the current one.
 */
#include "ui/framework/TransitionController.h"

#include <algorithm>
#include <memory>

#include "platform/engine/Canvas.h"
#include "platform/engine/SceneObject.h"

TransitionController::TransitionController(engine::SceneObject& target) {
    canvasGroup = target.GetBehaviour<engine::CanvasGroup>();
    for (ITransition* t : target.GetBehavioursInChildren<ITransition>(true))
        if (!t->ManualRegistration()) RegisterTransition(*t);
}

void TransitionController::RegisterTransition(ITransition& transition) {
    if (std::find(transitions.begin(), transitions.end(), &transition) != transitions.end()) return;
    transitions.push_back(&transition);
    transition.OnRegistered();
}

void TransitionController::UnregisterTransition(ITransition& transition) {
    auto it = std::find(transitions.begin(), transitions.end(), &transition);
    if (it == transitions.end()) return;
    transitions.erase(it);
    transition.OnUnregistered();
}

void TransitionController::AnimateAppear(std::function<void()> onComplete) { Animate(true, std::move(onComplete)); }

void TransitionController::AnimateDisappear(std::function<void()> onComplete) { Animate(false, std::move(onComplete)); }

void TransitionController::Animate(bool appear, std::function<void()> onComplete) {
    SetInteractable(false);
    const uint64_t run = ++run_;
    // The old list is emptied before cancelling, and run_ is already raised, so a completion fired
    // from inside CancelTransition changes nothing.
    const std::vector<ITransition*> previous = std::move(activeTransitions);
    activeTransitions.clear();
    for (ITransition* t : previous) t->CancelTransition();

    if (transitions.empty()) {
        SetInteractable(true);
        if (onComplete) onComplete();
        return;
    }
    // Filled in full before the first start: if the first of three transitions finishes at once,
    // two entries remain and the run stays open.
    activeTransitions = transitions;
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    for (ITransition* t : std::vector<ITransition*>(transitions)) {
        auto completion = [this, t, run, done] {
            if (run != run_) return;
            auto it = std::find(activeTransitions.begin(), activeTransitions.end(), t);
            // A transition that reports twice has no entry left, so it cannot end the run a second
            // time.
            if (it == activeTransitions.end()) return;
            activeTransitions.erase(it);
            if (!activeTransitions.empty()) return;
            SetInteractable(true);
            // The callback may start a run that makes a transition drop this closure, and done
            // with it; the local copy outlives that.
            const std::function<void()> callback = *done;
            if (callback) callback();
        };
        if (appear)
            t->AnimateAppear(std::move(completion));
        else
            t->AnimateDisappear(std::move(completion));
        if (run != run_) return;  // a completion started a new run: the rest of this one is void
    }
}

void TransitionController::SetInteractable(bool interactable) {
    if (canvasGroup) canvasGroup->interactable = interactable;
}
