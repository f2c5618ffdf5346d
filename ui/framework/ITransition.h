#pragma once
// An animation a frame runs when it appears or disappears: a component on the frame's scene object
// or its children. A transition calls its onComplete once when it finishes, and never after
// CancelTransition.
#include <functional>

class ITransition {
public:
    virtual ~ITransition() = default;

    // True: the frame's transition controller does not pick it up by itself; the frame registers
    // it with RegisterTransition when it wants.
    virtual bool ManualRegistration() const = 0;
    virtual void OnRegistered() = 0;
    virtual void AnimateAppear(std::function<void()> onComplete) = 0;
    virtual void AnimateDisappear(std::function<void()> onComplete) = 0;
    virtual void CancelTransition() = 0;
    virtual void OnUnregistered() = 0;
};
