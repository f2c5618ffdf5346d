#pragma once
// A frame transition that plays a named animation clip and completes after the clip's length in
// scaled time. Cancelling stops the wait only: the clip plays on, and the completion never comes.
#include <functional>
#include <string>

#include "platform/engine/Animation.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "ui/framework/ITransition.h"

class UIAnimationTransition : public engine::Behaviour, public ITransition {
public:
    bool isManualRegistration = false;
    // Without one set, the animation on its own object.
    engine::ObjectRef<engine::Animation> anim;
    std::string appearClipName;
    std::string disappearClipName;

    bool ManualRegistration() const override { return isManualRegistration; }
    void OnRegistered() override {}
    void OnUnregistered() override {}
    // An empty clip name completes at once; so does a clip that cannot play (logged).
    void AnimateAppear(std::function<void()> onComplete) override { Play(appearClipName, std::move(onComplete)); }
    void AnimateDisappear(std::function<void()> onComplete) override { Play(disappearClipName, std::move(onComplete)); }
    void CancelTransition() override;

private:
    void Play(const std::string& clipName, std::function<void()> onComplete);
    engine::Routine Wait(float seconds, std::function<void()> onComplete);

    engine::RoutineHandle routine_;
};
