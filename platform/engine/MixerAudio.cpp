// The SDL2_mixer backend. Every voice is one mixer channel tagged with its source's group. Clips
// are converted to the device's rate and channels when first played; a voice at another pitch gets
// its own resampled copy (linear interpolation), freed once the voice has ended, since the mixer
// itself has no pitch. SDL2 and SDL2_mixer are opened (dlopen) when a device is first asked for,
// so that a run on the silent backend never loads them nor what they pull in; they stay loaded.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/AudioBackends.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

// The functions of SDL2 and SDL2_mixer the backend calls, from the libraries opened at run time.
struct MixerLibrary {
    decltype(&::SDL_InitSubSystem) initSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) quitSubSystem = nullptr;
    decltype(&::SDL_GetError) getError = nullptr;
    decltype(&::Mix_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&::Mix_CloseAudio) closeAudio = nullptr;
    decltype(&::Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&::Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&::Mix_FreeChunk) freeChunk = nullptr;
    decltype(&::Mix_HaltChannel) haltChannel = nullptr;
    decltype(&::Mix_HaltGroup) haltGroup = nullptr;
    decltype(&::Mix_GroupChannel) groupChannel = nullptr;
    decltype(&::Mix_Volume) volume = nullptr;
    decltype(&::Mix_PlayChannel) playChannel = nullptr;
    decltype(&::Mix_Playing) playing = nullptr;
    decltype(&::Mix_Pause) pause = nullptr;
    decltype(&::Mix_Resume) resume = nullptr;
};

MixerLibrary gMixer;

// Opens SDL2_mixer (and through it SDL2) once; false, with `error` set, when it cannot be.
bool OpenMixerLibrary(std::string& error) {
    static std::string failure;
    static const bool opened = [] {
        void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            failure = why != nullptr ? why : "libSDL2_mixer-2.0.so.0 cannot be opened";
            return false;
        }
        bool all = true;
        auto bind = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            if (function == nullptr) {
                if (all) failure = fmt::format("SDL2_mixer has no {}", name);
                all = false;
            }
        };
        bind(gMixer.initSubSystem, "SDL_InitSubSystem");
        bind(gMixer.quitSubSystem, "SDL_QuitSubSystem");
        bind(gMixer.getError, "SDL_GetError");
        bind(gMixer.openAudioDevice, "Mix_OpenAudioDevice");
        bind(gMixer.closeAudio, "Mix_CloseAudio");
        bind(gMixer.allocateChannels, "Mix_AllocateChannels");
        bind(gMixer.quickLoadRaw, "Mix_QuickLoad_RAW");
        bind(gMixer.freeChunk, "Mix_FreeChunk");
        bind(gMixer.haltChannel, "Mix_HaltChannel");
        bind(gMixer.haltGroup, "Mix_HaltGroup");
        bind(gMixer.groupChannel, "Mix_GroupChannel");
        bind(gMixer.volume, "Mix_Volume");
        bind(gMixer.playChannel, "Mix_PlayChannel");
        bind(gMixer.playing, "Mix_Playing");
        bind(gMixer.pause, "Mix_Pause");
        bind(gMixer.resume, "Mix_Resume");
        return all;
    }();
    if (!opened) error = failure;
    return opened;
}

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
        if (chunk != nullptr) gMixer.freeChunk(chunk);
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
    sound->chunk = gMixer.quickLoadRaw(reinterpret_cast<Uint8*>(sound->samples.data()),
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
        owner_.assign(static_cast<size_t>(gMixer.allocateChannels(FIRST_CHANNELS)), 0);
    }

    ~MixerBackend() override {
        gMixer.haltChannel(-1);
        voices_.clear();
        sounds_.clear();
        gMixer.closeAudio();
        gMixer.quitSubSystem(SDL_INIT_AUDIO);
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
        gMixer.groupChannel(channel, group);
        gMixer.volume(channel, MixerVolume(volume));
        if (gMixer.playChannel(channel, chunk, loop ? -1 : 0) < 0) {
            Log::Warning(fmt::format("Audio: \"{}\" cannot be played: {}", clip->name(), gMixer.getError()));
            return 0;
        }
        const uint64_t id = nextVoice_++;
        owner_[static_cast<size_t>(channel)] = id;
        voices_.emplace(id, std::move(voice));
        return id;
    }

    bool IsActive(uint64_t voice) const override {
        const auto it = voices_.find(voice);
        return it != voices_.end() && gMixer.playing(it->second.channel) != 0;
    }

    void SetVolume(uint64_t voice, float volume) override {
        if (const int channel = ChannelOf(voice); channel >= 0) gMixer.volume(channel, MixerVolume(volume));
    }

    void SetPaused(uint64_t voice, bool paused) override {
        const int channel = ChannelOf(voice);
        if (channel < 0) return;
        if (paused)
            gMixer.pause(channel);
        else
            gMixer.resume(channel);
    }

    void Stop(uint64_t voice) override {
        if (const int channel = ChannelOf(voice); channel >= 0) gMixer.haltChannel(channel);
    }

    void StopGroup(int group) override { gMixer.haltGroup(group); }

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
            if (gMixer.playing(it->second.channel) == 0) {
                owner_[static_cast<size_t>(it->second.channel)] = 0;
                it = voices_.erase(it);
            } else {
                ++it;
            }
        }
    }

    int FreeChannel() {
        for (size_t c = 0; c < owner_.size(); ++c)
            if (owner_[c] == 0 && gMixer.playing(static_cast<int>(c)) == 0) return static_cast<int>(c);
        if (owner_.size() >= static_cast<size_t>(MAX_CHANNELS)) return -1;
        const int first = static_cast<int>(owner_.size());
        const int allocated = gMixer.allocateChannels(std::min(MAX_CHANNELS, first * 2));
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
    if (!OpenMixerLibrary(error)) return nullptr;
    if (gMixer.initSubSystem(SDL_INIT_AUDIO) != 0) {
        error = gMixer.getError();
        return nullptr;
    }
    // No format, rate or channel change allowed: SDL converts for the device, so the chunks are
    // always 16-bit stereo at 44100 Hz.
    if (gMixer.openAudioDevice(DEVICE_FREQUENCY, AUDIO_S16SYS, DEVICE_CHANNELS, 1024, nullptr, 0) != 0) {
        error = gMixer.getError();
        gMixer.quitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerBackend>(DEVICE_FREQUENCY, DEVICE_CHANNELS);
}

}  // namespace engine
