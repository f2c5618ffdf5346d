#pragma once
// A tooltip that closes at the next touch anywhere; opening one closes the one open before, so at
// most one is open.
#include "platform/engine/Fingers.h"
#include "platform/engine/SceneObject.h"

class Tooltip : public engine::Behaviour {
public:
    // The open tooltip, or none.
    static Tooltip* currentTooltip;

    void Open();
    void Close();

protected:
    void OnDestroy() override;

private:
    void OnFingerDown(const engine::Finger& finger);
    engine::Event<const engine::Finger&>::Listener FingerListener();
};
