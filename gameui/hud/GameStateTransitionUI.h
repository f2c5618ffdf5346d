#pragma once
// The transition curtain: a UI module that covers the screen with an appear clip and uncovers it
// with a disappear clip while the game switches levels. A new call stops the wait of the previous
// one, so only the latest call's callback runs. Clip lengths are waited in scaled time.
#include <functional>
#include <string>

#include "platform/engine/Routine.h"
#include "ui/framework/UIModule.h"

namespace engine {
class Animation;
}

class GameStateTransitionUI : public UIModule {
public:
    using Callback = std::function<void()>;

    // The curtain's animation component; its object is the curtain.
    engine::Animation* anim = nullptr;
    std::string appearClipName;
    std::string disappearClipName;

    void Initialize() override {}
    void Destroy() override {}

    // Templates name the curtain's animation by a path of child names (see UIScenePaths.h), found
    // when the module wakes: {"type": "GameStateTransitionUI", "anim": "Curtain",
    // "appearClipName": "Appear", "disappearClipName": "Disappear"}.
    void SetAnimPath(std::string path) { animPath_ = std::move(path); }

    // Shows the curtain, plays the appear clip and calls `onComplete` (when given) after its length.
    void AnimateAppear(Callback onComplete);
    // Plays the disappear clip; after its length hides the curtain and calls `onComplete`.
    void AnimateDisappear(Callback onComplete);

protected:
    void Awake() override;

private:
    engine::SceneObject& Curtain() const;
    float ClipLength(const std::string& name) const;
    void StopWait();

    engine::RoutineHandle wait_{};
    std::string animPath_;
};

// Registers the head-up display's behaviours that templates name.
void RegisterHudBehaviours();
