/*
 * Keeps the clocks of clip playback and particle effects, advanced once per Update by the frame's
 * delta time. An Animation remembers the playing clip by name and looks it up again in each
 * Update, so a clip replaced during play takes effect at once. A ParticleSystem goes from emitting
 * to lingering through Stop, and its Update either advances the emission or runs the lingering
 * time down.
 */
#include "platform/engine/Animation.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace engine {

// The reference points into the vector, so a later AddClip that appends may leave it dangling.
AnimationClip& Animation::clip() {
    if (clips_.empty()) clips_.emplace_back();
    return clips_.front();
}

const AnimationClip& Animation::clip() const {
    static const AnimationClip NONE;
    return clips_.empty() ? NONE : clips_.front();
}

AnimationClip* Animation::GetClip(std::string_view name) {
    for (AnimationClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const AnimationClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

const AnimationClip& Animation::clip(std::string_view name) const {
    if (const AnimationClip* c = GetClip(name)) return *c;
    throw AnimationClipNotFoundException(fmt::format("Animation \"{}\" has no clip \"{}\"", this->name(), name));
}

void Animation::AddClip(AnimationClip clip) {
    // Replacing in place keeps the clip's position, so a replaced first clip is still the default
    // one.
    if (AnimationClip* existing = GetClip(clip.name)) {
        *existing = std::move(clip);
    } else {
        clips_.push_back(std::move(clip));
    }
}

bool Animation::Play(std::string_view name) {
    if (!GetClip(name)) {
        Log::Error(fmt::format("Animation \"{}\": there is no clip \"{}\" to play", this->name(), name));
        return false;
    }
    playing_ = std::string(name);
    time_ = 0.0f;
    return true;
}

bool Animation::Play() {
    if (clips_.empty()) {
        Log::Error(fmt::format("Animation \"{}\": there is no clip to play", name()));
        return false;
    }
    return Play(clips_.front().name);
}

void Animation::Stop() {
    playing_.clear();
    time_ = 0.0f;
}

void Animation::Update() {
    if (playing_.empty()) return;
    const AnimationClip* c = GetClip(playing_);
    if (!c) {
        Stop();
        return;
    }
    time_ += Time::deltaTime();
    if (time_ < c->length) return;
    if (c->loops() && c->length > 0.0f) {
        // The overshoot carries into the next cycle: with length 2, a time of 2.15 becomes 0.15.
        // The length check above matters because fmod by zero gives NaN.
        time_ = std::fmod(time_, c->length);
    } else if (c->wrapMode == WrapMode::ClampForever) {
        time_ = c->length;
    } else {
        Stop();
    }
}

void ParticleSystem::Awake() {
    if (main_.playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* p : sceneObject().GetBehavioursInChildren<ParticleSystem>(true))
            if (p != this) p->Play(false);
    }
    emitting_ = true;
    time_ = 0.0f;
    lingering_ = 0.0f;
}

void ParticleSystem::Stop(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* p : sceneObject().GetBehavioursInChildren<ParticleSystem>(true))
            if (p != this) p->Stop(false);
    }
    // Only the Stop that ends the emission starts the lingering time; a repeated Stop must not
    // restart it. This has to run before emitting_ is cleared.
    if (emitting_) lingering_ = main_.startLifetime;
    emitting_ = false;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (particleCount() > 0) return true;
    if (!withChildren) return false;
    for (ParticleSystem* p : sceneObject().GetBehavioursInChildren<ParticleSystem>(true))
        if (p != this && p->particleCount() > 0) return true;
    return false;
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (emitting_) {
        time_ += dt;
        // With duration 5 and startLifetime 1, particles count as live for about 6 seconds after
        // Play. Passing false leaves the effects below to their own timing.
        if (!main_.loop && time_ >= main_.duration) Stop(false);
        return;
    }
    if (lingering_ > 0.0f) lingering_ -= dt;
}

}  // namespace engine
