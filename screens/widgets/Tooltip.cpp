/*
 * Open and Close keep the object's active state, its touch listener and the shared pointer to the
 * open tooltip in step.
 */
#include "screens/widgets/Tooltip.h"

Tooltip* Tooltip::currentTooltip = nullptr;

engine::Event<const engine::Finger&>::Listener Tooltip::FingerListener() {
    return engine::Event<const engine::Finger&>::Listener::Bind<&Tooltip::OnFingerDown>(this);
}

void Tooltip::Open() {
    if (currentTooltip != nullptr && currentTooltip != this) currentTooltip->Close();
    sceneObject().SetActive(true);
    currentTooltip = this;
    // Removing first keeps a repeated Open from adding the listener twice.
    engine::TouchInput::fingerDown().Remove(FingerListener());
    engine::TouchInput::fingerDown().Add(FingerListener());
}

void Tooltip::Close() {
    engine::TouchInput::fingerDown().Remove(FingerListener());
    sceneObject().SetActive(false);
    if (currentTooltip == this) currentTooltip = nullptr;
}

void Tooltip::OnFingerDown(const engine::Finger&) { Close(); }

void Tooltip::OnDestroy() {
    // The listener and the static pointer both refer to this object and must not outlive it.
    engine::TouchInput::fingerDown().Remove(FingerListener());
    if (currentTooltip == this) currentTooltip = nullptr;
}
