#pragma once
// The data components of animated and particle effects: what an effect needs to know of how long
// it plays and whether it repeats. Templates give them as "Animation" ({"length", "wrapMode"}) and
// "ParticleSystem" ({"duration", "loop"}); the stand-in simulates nothing.
#include <string>
#include <string_view>

#include "platform/engine/SceneObject.h"

namespace engine {

enum class WrapMode {
    Default = 0,
    Once = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8
};

// "Default", "Once", "Loop", "PingPong", "ClampForever"; false for any other text.
bool ParseWrapMode(std::string_view text, WrapMode& out);

struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds
    WrapMode wrapMode = WrapMode::Default;
};

// Plays one clip (its default clip).
class Animation : public Behaviour {
public:
    AnimationClip& clip() { return clip_; }
    const AnimationClip& clip() const { return clip_; }

private:
    AnimationClip clip_;
};

class ParticleSystem : public Behaviour {
public:
    struct MainModule {
        float duration = 5.0f;  // seconds of one cycle
        bool loop = true;
    };
    MainModule& main() { return main_; }
    const MainModule& main() const { return main_; }

private:
    MainModule main_;
};

}  // namespace engine
