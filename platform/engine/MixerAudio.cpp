// The SDL2_mixer backend. Every voice is one mixer channel tagged with its source's group. Clips
// are converted to the device's rate and channels when first played; a voice at another pitch gets
// its own resampled copy (linear interpolation), freed once the voice has ended, since the mixer
// itself has no pitch.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/AudioBackends.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

constexpr int DEVICE_FREQUENCY = 44100;
constexpr int DEVICE_CHANNELS = 2;
constexpr int FIRST_CHANNELS = 16;
constexpr int MAX_CHANNELS = 256;

// Converted samples and the mixer chunk over them (the chunk does not own the samples).
struct Sound {
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;

    Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    ~Sound() {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
};

// `clip` at the device's frequency and channels, played `rate` times as fast.
std::unique_ptr<Sound> Convert(const AudioClip& clip, float rate, int frequency, int channels) {
    const int inFrames = clip.sampleFrames();
    const int inChannels = clip.channels();
    const double step = static_cast<double>(clip.frequency()) * rate / frequency;  // input frames per output frame
    const auto outFrames = static_cast<size_t>(std::floor((inFrames - 1) / step)) + 1;
    auto sound = std::make_unique<Sound>();
    sound->samples.resize(outFrames * static_cast<size_t>(channels));
    const auto& in = clip.samples();
    for (size_t f = 0; f < outFrames; ++f) {
        const double pos = static_cast<double>(f) * step;
        const int i0 = std::min(static_cast<int>(pos), inFrames - 1);
        const int i1 = std::min(i0 + 1, inFrames - 1);
        const double t = pos - i0;
        for (int c = 0; c < channels; ++c) {
            const int ic = c % inChannels;
            const double a = in[static_cast<size_t>(i0) * inChannels + ic];
            const double b = in[static_cast<size_t>(i1) * inChannels + ic];
            sound->samples[f * channels + c] = static_cast<int16_t>(std::lround(a + (b - a) * t));
        }
    }
    sound->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->samples.data()),
                                     static_cast<Uint32>(sound->samples.size() * sizeof(int16_t)));
    if (sound->chunk == nullptr) return nullptr;
    return sound;
}

int MixerVolume(float volume) {
    if (!std::isfinite(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class MixerBackend : public AudioBackend {
public:
    MixerBackend(int frequency, int channels) : frequency_(frequency), channels_(channels) {
        owner_.assign(static_cast<size_t>(Mix_AllocateChannels(FIRST_CHANNELS)), 0);
    }

    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        voices_.clear();
        sounds_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "SDL2_mixer"; }

    uint64_t Start(int group, const std::shared_ptr<const AudioClip>& clip, float rate, bool loop,
                   float volume) override {
        if (!clip || clip->sampleFrames() == 0) return 0;
        Reap();
        const int channel = FreeChannel();
        if (channel < 0) {
            Log::Warning(fmt::format("Audio: all {} mixer channels are busy; \"{}\" is not played", owner_.size(),
                                     clip->name()));
            return 0;
        }
        Voice voice{channel, nullptr};
        Mix_Chunk* chunk = nullptr;
        if (rate == 1.0f) {
            auto& shared = sounds_[clip.get()];
            if (!shared.sound) shared = {clip, Convert(*clip, 1.0f, frequency_, channels_)};
            if (shared.sound) chunk = shared.sound->chunk;
        } else {
            voice.own = Convert(*clip, rate, frequency_, channels_);
            if (voice.own) chunk = voice.own->chunk;
        }
        if (chunk == nullptr) return 0;
        Mix_GroupChannel(channel, group);
        Mix_Volume(channel, MixerVolume(volume));
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            Log::Warning(fmt::format("Audio: \"{}\" cannot be played: {}", clip->name(), Mix_GetError()));
            return 0;
        }
        const uint64_t id = nextVoice_++;
        owner_[static_cast<size_t>(channel)] = id;
        voices_.emplace(id, std::move(voice));
        return id;
    }

    bool IsActive(uint64_t voice) const override {
        const auto it = voices_.find(voice);
        return it != voices_.end() && Mix_Playing(it->second.channel) != 0;
    }

    void SetVolume(uint64_t voice, float volume) override {
        if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
    }

    void SetPaused(uint64_t voice, bool paused) override {
        const int channel = ChannelOf(voice);
        if (channel < 0) return;
        if (paused)
            Mix_Pause(channel);
        else
            Mix_Resume(channel);
    }

    void Stop(uint64_t voice) override {
        if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
    }

    void StopGroup(int group) override { Mix_HaltGroup(group); }

    void Step(double) override { Reap(); }

private:
    struct Voice {
        int channel;
        std::unique_ptr<Sound> own;  // a copy at another pitch
    };
    struct Shared {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's clip alive
        std::unique_ptr<Sound> sound;
    };

    int ChannelOf(uint64_t voice) const {
        const auto it = voices_.find(voice);
        return it == voices_.end() ? -1 : it->second.channel;
    }

    // Forgets voices whose channel has ended (a halted or finished channel is not playing).
    void Reap() {
        for (auto it = voices_.begin(); it != voices_.end();) {
            if (Mix_Playing(it->second.channel) == 0) {
                owner_[static_cast<size_t>(it->second.channel)] = 0;
                it = voices_.erase(it);
            } else {
                ++it;
            }
        }
    }

    int FreeChannel() {
        for (size_t c = 0; c < owner_.size(); ++c)
            if (owner_[c] == 0 && Mix_Playing(static_cast<int>(c)) == 0) return static_cast<int>(c);
        if (owner_.size() >= static_cast<size_t>(MAX_CHANNELS)) return -1;
        const int first = static_cast<int>(owner_.size());
        const int allocated = Mix_AllocateChannels(std::min(MAX_CHANNELS, first * 2));
        owner_.resize(static_cast<size_t>(allocated), 0);
        return allocated > first ? first : -1;
    }

    int frequency_;
    int channels_;
    std::vector<uint64_t> owner_;  // the voice on each channel, 0 when free
    std::map<uint64_t, Voice> voices_;
    std::map<const AudioClip*, Shared> sounds_;
    uint64_t nextVoice_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerAudioBackend(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No format, rate or channel change allowed: SDL converts for the device, so the chunks are
    // always 16-bit stereo at 44100 Hz.
    if (Mix_OpenAudioDevice(DEVICE_FREQUENCY, AUDIO_S16SYS, DEVICE_CHANNELS, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerBackend>(DEVICE_FREQUENCY, DEVICE_CHANNELS);
}

}  // namespace engine
