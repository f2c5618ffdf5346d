#pragma once
// Animation clips and effects. An Animation holds named clips (the first one added is its default
// clip, clip()) and plays one at a time by name: the playing clip's time advances with the frame's
// scaled time (in Update); a looping clip wraps, a ClampForever one holds at its length and plays
// on, and any other stops when its time reaches its length.
// Templates give it as "Animation" ({"clip", "length", "wrapMode"} for one clip, and/or
// "clips": [{"name", "length", "wrapMode"}, ...]). A ParticleSystem ({"duration", "loop",
// "startLifetime", "playOnAwake"}) simulates only how long it has live particles: from Play it emits
// for one cycle (for ever when it loops), and its particles outlive the emission by their lifetime.
#include <string>
#include <string_view>
#include <vector>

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
    // Loop and PingPong repeat (ClampForever holds at its length; the others end there).
    bool loops() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
};

class Animation : public Behaviour {
public:
    // The default clip (made, unnamed, when there is none yet).
    AnimationClip& clip();
    const AnimationClip& clip() const;
    // The clip of that name; throws AnimationClipNotFoundException when there is none.
    const AnimationClip& clip(std::string_view name) const;
    // The clip of that name, or null.
    AnimationClip* GetClip(std::string_view name);
    const AnimationClip* GetClip(std::string_view name) const;
    // Adds a clip, replacing one of the same name.
    void AddClip(AnimationClip clip);
    const std::vector<AnimationClip>& clips() const { return clips_; }
    int GetClipCount() const { return static_cast<int>(clips_.size()); }

    // Plays the clip of that name from its start; false, with an error logged, when there is none.
    bool Play(std::string_view name);
    // Plays the default clip.
    bool Play();
    void Stop();
    bool isPlaying() const { return !playing_.empty(); }
    bool IsPlaying(std::string_view name) const { return !playing_.empty() && playing_ == name; }
    // The name of the playing clip, empty when none.
    const std::string& playingClip() const { return playing_; }
    // Seconds into the playing clip (for a loop, into the current cycle); 0 when none plays.
    float time() const { return time_; }

protected:
    void Update() override;

private:
    std::vector<AnimationClip> clips_;
    std::string playing_;
    float time_ = 0.0f;
};

class ParticleSystem : public Behaviour {
public:
    struct MainModule {
        float duration = 5.0f;  // seconds of one cycle
        bool loop = true;
        float startLifetime = 1.0f;  // seconds a particle lives
        bool playOnAwake = false;
    };
    MainModule& main() { return main_; }
    const MainModule& main() const { return main_; }

    // Starts emitting from the beginning of a cycle; with children, the effects below it too.
    void Play(bool withChildren = true);
    // Stops emitting; live particles fade out over their lifetime. With children, those below too.
    void Stop(bool withChildren = true);
    // Emitting or still showing particles.
    bool isPlaying() const { return emitting_; }
    bool isEmitting() const { return emitting_; }
    // Whether particles are live (while emitting and for their lifetime after). With children, also
    // those of the effects below it.
    bool IsAlive(bool withChildren = true) const;
    // The live particles, as the stand-in counts them: 1 while any are live, else 0.
    int particleCount() const { return emitting_ || lingering_ > 0.0f ? 1 : 0; }

protected:
    void Awake() override;
    void Update() override;

private:
    MainModule main_;
    bool emitting_ = false;
    float time_ = 0.0f;
    float lingering_ = 0.0f;
};

}  // namespace engine
