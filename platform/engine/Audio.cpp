/*
 * Decodes WAV bytes into 16-bit clips and plays them through a backend picked when the Audio
 * module is built. An AudioSource obtains its channel group on first use, starts voices in that
 * group and remembers their ids: one for the main clip and a list for the one-shots. Volume, pause
 * and stop are passed on to the backend by those ids or by group. OnFrame steps the backend, which
 * is how silent voices run out; sources notice an ended voice by asking IsActive.
 */
#include "platform/engine/Audio.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "platform/engine/AudioBackends.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

constexpr size_t MAX_WAV_BYTES = 64u * 1024u * 1024u;
constexpr float MIN_RATE = 0.05f;
constexpr float MAX_RATE = 3.0f;

// Little-endian, whatever the host's byte order; the caller makes sure four bytes exist at `at`.
// Going through unsigned char stops bytes of 0x80 and up from sign-extending into the higher ones.
// Bytes 44 AC 00 00 (hex) give 44100.
uint32_t ReadU32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t ReadU16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

bool& UseDeviceFlag() {
    static bool on = true;
    return on;
}

class SilentBackend : public AudioBackend {
public:
    const char* name() const override { return "silent"; }

    uint64_t Start(int group, const std::shared_ptr<const AudioClip>& clip, float rate, bool loop, float) override {
        if (!clip || clip->sampleFrames() == 0) return 0;
        const uint64_t id = nextVoice_++;
        // The rate is fixed for the voice here: a 2 second clip at rate 0.5 has 4 seconds
        // remaining. The division relies on a rate above zero, which PlaybackRate guarantees.
        voices_[id] = Voice{group, static_cast<double>(clip->length()) / rate, loop, false};
        return id;
    }
    bool IsActive(uint64_t voice) const override { return voices_.count(voice) > 0; }
    void SetVolume(uint64_t, float) override {}
    void SetPaused(uint64_t voice, bool paused) override {
        if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
    }
    void Stop(uint64_t voice) override { voices_.erase(voice); }
    void StopGroup(int group) override {
        std::erase_if(voices_, [group](const auto& v) { return v.second.group == group; });
    }
    void Step(double seconds) override {
        // Written as a negated comparison so that NaN is turned away along with zero and negative
        // steps.
        if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = it->second;
            if (!v.paused && !v.loop) v.remaining -= seconds;
            // A small margin so that a clip of n frames of dt ends after those n frames.
            it = v.remaining <= 1e-6 ? voices_.erase(it) : std::next(it);
        }
    }

private:
    struct Voice {
        int group;
        double remaining;  // seconds; not counted down while looping
        bool loop;
        bool paused;
    };
    std::map<uint64_t, Voice> voices_;
    uint64_t nextVoice_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentAudioBackend() { return std::make_unique<SilentBackend>(); }

// ---- AudioClip -----------------------------------------------------------------------------------

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      frequency_(frequency),
      channels_(channels < 1 ? 1 : channels),
      samples_(std::move(samples)) {}

float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(static_cast<double>(sampleFrames()) / frequency_) : 0.0f;
}

// Walks the chunks from byte 12 until the data chunk is found, then checks the format and converts
// the samples. The format chunk has to come before the data, since the walk ends there; chunks
// with other ids are skipped.
std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name, std::string_view bytes, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a RIFF WAVE file";
        return nullptr;
    }
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t frequency = 0;
    std::string_view data;
    bool haveData = false;
    size_t at = 12;
    while (at + 8 <= bytes.size() && !haveData) {
        const std::string_view id = bytes.substr(at, 4);
        const size_t size = ReadU32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the buffer, so the subtraction can't wrap. A chunk
        // claiming more than is left is cut to what is there.
        const size_t available = std::min(size, bytes.size() - body);
        if (id == "fmt ") {
            if (available < 16) {
                error = "a format chunk that is too short";
                return nullptr;
            }
            format = ReadU16(bytes, body);
            channels = ReadU16(bytes, body + 2);
            frequency = ReadU32(bytes, body + 4);
            bits = ReadU16(bytes, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            data = bytes.substr(body, available);  // a short last chunk keeps what is there
            haveData = true;
        }
        if (size > bytes.size() - body) break;
        // Chunks are padded to an even length: one of size 5 with its body at 20 puts the next
        // header at 26.
        at = body + size + (size & 1u);
    }
    if (!haveFormat || !haveData) {
        error = haveFormat ? "no data chunk" : "no format chunk before the data";
        return nullptr;
    }
    if (format != 1 || (bits != 8 && bits != 16) || channels < 1 || channels > 2) {
        error = fmt::format(
            "an unsupported encoding (format {}, {} bits, {} channels); expected PCM of 8 or "
            "16 bits, 1 or 2 channels",
            format, bits, channels);
        return nullptr;
    }
    if (frequency < 1000 || frequency > 192000) {
        error = fmt::format("an unsupported sample rate of {} Hz", frequency);
        return nullptr;
    }
    const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
    // Whole frames only: 10 data bytes of 16-bit stereo, at 4 bytes a frame, give 2 frames and the
    // last 2 bytes are dropped.
    const size_t frames = data.size() / frameBytes;
    if (frames == 0) {
        error = "no samples";
        return nullptr;
    }
    std::vector<int16_t> samples(frames * channels);
    for (size_t i = 0; i < samples.size(); ++i) {
        if (bits == 16)
            samples[i] = static_cast<int16_t>(ReadU16(data, i * 2));
        else
            samples[i] = static_cast<int16_t>((static_cast<int>(static_cast<unsigned char>(data[i])) - 128) * 256);
    }
    return std::make_shared<AudioClip>(std::move(name), static_cast<int>(frequency), channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
    const auto file = Resources::Resolve(path);
    if (!file) return nullptr;
    std::error_code ec;
    const auto size = std::filesystem::file_size(*file, ec);
    std::string error;
    std::string bytes;
    if (ec) {
        // The size is checked before reading, so an oversized file is never pulled into memory.
        error = "it cannot be read";
    } else if (size > MAX_WAV_BYTES) {
        error = fmt::format("it is larger than {} bytes", MAX_WAV_BYTES);
    } else {
        std::ifstream in(*file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in || in.bad()) error = "it cannot be read";
        bytes = std::move(text).str();
    }
    std::shared_ptr<const AudioClip> clip;
    if (error.empty()) clip = FromWav(file->stem().string(), bytes, error);
    if (!clip) Log::Error(fmt::format("Sound \"{}\" cannot be loaded: {}", path, error));
    return clip;
}

// ---- Audio ---------------------------------------------------------------------------------------

bool Audio::useDevice() { return UseDeviceFlag(); }

// Affects Audio modules built afterwards, as the constructor is where the flag is read. The
// registered callback puts it back to true.
void Audio::useDevice(bool value) {
    ResetRegistry::Register("engine.audio", [] { UseDeviceFlag() = true; });
    UseDeviceFlag() = value;
}

Audio::Audio() {
    if (useDevice()) {
        std::string error;
        backend_ = OpenMixerAudioBackend(error);
        if (!backend_) Log::Info(fmt::format("Audio: no output device ({}); sounds are silent", error));
    }
    // Must be taken before the fallback below fills backend_, or a silent module would report
    // itself as audible.
    silent_ = !backend_;
    if (!backend_) backend_ = MakeSilentAudioBackend();
}

Audio::~Audio() = default;

void Audio::OnFrame() { backend_->Step(Time::unscaledDeltaTime()); }

// ---- AudioSource ---------------------------------------------------------------------------------

Audio& AudioSource::audio() {
    Audio& a = sceneObject().engine().module<Audio>();
    if (group_ == 0) group_ = a.NewGroup();
    return a;
}

// A pitch of 10 plays at 3, and zero or a negative one at 0.05, so the rate is always positive and
// finite.
float AudioSource::PlaybackRate() const {
    if (!std::isfinite(pitch_)) return 1.0f;
    return std::clamp(pitch_, MIN_RATE, MAX_RATE);
}

// Setting the same clip again leaves it playing. One-shots go on in either case.
void AudioSource::clip(std::shared_ptr<const AudioClip> value) {
    if (value == clip_) return;
    if (main_ != 0) {
        audio().backend().Stop(main_);
        main_ = 0;
    }
    clip_ = std::move(value);
}

void AudioSource::volume(float value) {
    if (!std::isfinite(value)) return;
    volume_ = std::clamp(value, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::mute(bool value) {
    mute_ = value;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    if (group_ == 0) return;
    Prune();
    AudioBackend& b = audio().backend();
    if (main_ != 0) b.SetVolume(main_, Effective(1.0f));
    for (const OneShot& s : oneShots_) b.SetVolume(s.voice, Effective(s.volumeScale));
}

// Forgets one-shots that have ended, so the list doesn't grow with each sound. It can be const
// because oneShots_ is mutable.
void AudioSource::Prune() const {
    if (group_ == 0) return;
    // const: the module exists once this source has a group.
    AudioBackend& b = sceneObject().engine().module<Audio>().backend();
    std::erase_if(oneShots_, [&b](const OneShot& s) { return !b.IsActive(s.voice); });
}

bool AudioSource::isPlaying() const {
    if (group_ == 0 || paused_) return false;
    AudioBackend& b = sceneObject().engine().module<Audio>().backend();
    if (main_ != 0 && b.IsActive(main_)) return true;
    Prune();
    return !oneShots_.empty();
}

void AudioSource::Play() {
    if (!clip_) return;
    // audio() has to run before group_ is passed to Start, because it assigns the group on first
    // use.
    AudioBackend& b = audio().backend();
    if (main_ != 0) b.Stop(main_);
    // The pause covers the whole source, so ending it must also release the one-shots held by it.
    if (paused_) {
        paused_ = false;
        for (const OneShot& s : oneShots_) b.SetPaused(s.voice, false);
    }
    main_ = b.Start(group_, clip_, PlaybackRate(), loop_, Effective(1.0f));
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Error(fmt::format("AudioSource \"{}\": PlayOneShot was given no clip", name()));
        return;
    }
    // A non-finite scale counts as 1 and a negative one as 0. At volume 0.5 a scale of 3 gives
    // 1.5, capped to 1 for the start; the uncapped scale is stored so that later volume changes
    // are computed from it.
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
    AudioBackend& b = audio().backend();
    Prune();
    const uint64_t voice = b.Start(group_, oneShot, PlaybackRate(), false, std::min(1.0f, Effective(scale)));
    if (voice == 0) return;
    // A voice starts running, so one begun during a pause is held at once and released by UnPause
    // or Play.
    if (paused_) b.SetPaused(voice, true);
    oneShots_.push_back({voice, scale});
}

// Clears the pause too, so a later one-shot isn't held back. Runs on disable as well; enabling
// again doesn't resume the sounds.
void AudioSource::Stop() {
    if (group_ == 0) return;
    audio().backend().StopGroup(group_);
    main_ = 0;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    if (group_ == 0 || paused_) return;
    paused_ = true;
    AudioBackend& b = audio().backend();
    if (main_ != 0) b.SetPaused(main_, true);
    for (const OneShot& s : oneShots_) b.SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioBackend& b = audio().backend();
    if (main_ != 0) b.SetPaused(main_, false);
    for (const OneShot& s : oneShots_) b.SetPaused(s.voice, false);
}

}  // namespace engine
