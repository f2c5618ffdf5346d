#pragma once
// Runs a frame's transitions together. A run makes the frame's canvas group non-interactable,
// cancels the run before it (whose completion then never fires), starts every registered
// transition and, when the last one has finished, makes the group interactable again and calls
// its completion. With no transition registered that happens at once. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/framework/ITransition.h"

namespace engine {
class CanvasGroup;
class SceneObject;
}  // namespace engine

class TransitionController {
public:
    // Takes the object's canvas group and registers every transition on the object and its
    // children (inactive ones included) that is not manually registered.
    explicit TransitionController(engine::SceneObject& target);

    // Appends and calls OnRegistered; a transition registered already is left as it is.
    void RegisterTransition(ITransition& transition);
    // Removes and calls OnUnregistered; one not registered is ignored.
    void UnregisterTransition(ITransition& transition);

    void AnimateAppear(std::function<void()> onComplete);
    void AnimateDisappear(std::function<void()> onComplete);

    std::vector<ITransition*> activeTransitions;
    engine::CanvasGroup* canvasGroup = nullptr;  // none: interactability is not switched
    std::vector<ITransition*> transitions;

private:
    void Animate(bool appear, std::function<void()> onComplete);
    void SetInteractable(bool interactable);

    uint64_t run_ = 0;  // the current run; completions of earlier runs are ignored
};
