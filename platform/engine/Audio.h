#pragma once
// Sound: clips decoded from WAV resources, audio sources that play them, and the engine's audio
// module that owns the backend they play on. Main thread only.
//
// The backend is chosen when the module is first used (Engine::module<Audio>()): SDL2_mixer when
// device output is wanted (Audio::useDevice, on by default) and a device opens, else a silent
// backend. The silent one plays nothing but keeps time like a device: a sound lasts its clip's
// length divided by its pitch and then ends, a looping one plays until stopped, so a run without
// a device behaves like one with it. The headless test harness turns device output off.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace engine {

// A decoded sound: 16-bit samples, channels interleaved.
class AudioClip {
public:
    AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples);

    // The clip of a WAV resource ("Sounds/UI/UI-Tap" finds Sounds/UI/UI-Tap.wav), named after the
    // file. None when the path is refused or missing (no message) or the file is not a WAV sound
    // this engine reads (an error naming the path is logged).
    static std::shared_ptr<const AudioClip> Load(std::string_view path);
    // Reads WAV bytes (uncompressed PCM, 8 or 16 bits, 1 or 2 channels). None, with `error` set,
    // for anything else.
    static std::shared_ptr<const AudioClip> FromWav(std::string name, std::string_view bytes, std::string& error);

    const std::string& name() const { return name_; }
    // Seconds at pitch 1.
    float length() const;
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int sampleFrames() const { return static_cast<int>(samples_.size()) / channels_; }
    const std::vector<int16_t>& samples() const { return samples_; }

private:
    std::string name_;
    int frequency_;
    int channels_;
    std::vector<int16_t> samples_;
};

// Where sounds go. A voice is one playing sound, started on behalf of a source's channel group;
// its id is never reused, and 0 means none.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Starts `clip` at `rate` times its speed (pitch), once or looping, at `volume` (0 to 1).
    // Returns 0 when it cannot play.
    virtual uint64_t Start(int group, const std::shared_ptr<const AudioClip>& clip, float rate, bool loop,
                           float volume) = 0;
    // Playing or paused, not yet ended or stopped.
    virtual bool IsActive(uint64_t voice) const = 0;
    virtual void SetVolume(uint64_t voice, float volume) = 0;
    virtual void SetPaused(uint64_t voice, bool paused) = 0;
    virtual void Stop(uint64_t voice) = 0;
    virtual void StopGroup(int group) = 0;
    // Once per frame with the frame's unscaled seconds.
    virtual void Step(double seconds) = 0;
};

// The engine's audio: the backend, chosen on first use, and the time the silent one keeps.
class Audio : public EngineModule {
public:
    static constexpr EnginePhase PHASE = EnginePhase::EarlyFrame;
    static constexpr int RANK = 300;

    Audio();
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Whether an engine's audio, when it starts, tries to open a device (else it is silent at
    // once). On by default; the headless test harness turns it off.
    static bool useDevice();
    static void useDevice(bool value);

    AudioBackend& backend() { return *backend_; }
    // "SDL2_mixer" or "silent".
    const char* backendName() const { return backend_->name(); }
    bool isSilent() const { return silent_; }
    // A new channel group for a source.
    int NewGroup() { return nextGroup_++; }

    void OnFrame() override;

private:
    std::unique_ptr<AudioBackend> backend_;
    bool silent_ = true;
    int nextGroup_ = 1;
};

// Plays a clip, looping or not, and one-shot sounds over it. One source is one channel group of
// the backend: every sound it starts belongs to it, and Stop, Pause and the volume reach them all.
// Volume, mute and pitch are read when a sound starts; volume and mute also reach sounds already
// playing (mute is volume 0 while playing, so a muted sound keeps its place in time).
class AudioSource : public Behaviour {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A different clip stops the one playing.
    void clip(std::shared_ptr<const AudioClip> value);
    float volume() const { return volume_; }
    // Clamped to [0, 1]; a non-finite value is refused.
    void volume(float value);
    float pitch() const { return pitch_; }
    // Kept as given (callers compare it); sounds play at it clamped to [0.05, 3], non-finite as 1.
    void pitch(float value) { pitch_ = value; }
    bool loop() const { return loop_; }
    void loop(bool value) { loop_ = value; }
    bool mute() const { return mute_; }
    void mute(bool value);

    // A sound of this source is playing (the clip or a one-shot), and the source is not paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

    // Starts the clip from its beginning (once, or looping with loop()); one-shots go on. Ends a
    // pause. Without a clip nothing happens.
    void Play();
    // Plays `oneShot` once at volume() times `volumeScale`, over whatever the source plays; while
    // the source is paused it waits for UnPause. No clip is an error (logged).
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    // Stops every sound of the source.
    void Stop();
    void Pause();
    void UnPause();

protected:
    void OnDisable() override { Stop(); }

private:
    struct OneShot {
        uint64_t voice;
        float volumeScale;
    };

    Audio& audio();
    float PlaybackRate() const;
    float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void ApplyVolume();
    void Prune() const;

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool paused_ = false;
    int group_ = 0;  // 0 until the first sound
    uint64_t main_ = 0;
    mutable std::vector<OneShot> oneShots_;
};

}  // namespace engine
