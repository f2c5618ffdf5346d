// Sound clips read from WAV resources, audio sources on the silent backend (which keeps frame
// time), and one run of the SDL2_mixer backend on SDL's dummy output driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::LogLevel;
using engine::testing::HeadlessEngine;

void PutU16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void PutU32(std::string& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// A RIFF WAVE file; `data` is the raw sample bytes.
std::string Wav(int channels, int rate, int bits, const std::string& data, int format = 1) {
    std::string fmt;
    PutU16(fmt, static_cast<unsigned>(format));
    PutU16(fmt, static_cast<unsigned>(channels));
    PutU32(fmt, static_cast<uint32_t>(rate));
    PutU32(fmt, static_cast<uint32_t>(rate * channels * bits / 8));
    PutU16(fmt, static_cast<unsigned>(channels * bits / 8));
    PutU16(fmt, static_cast<unsigned>(bits));
    std::string body = "WAVE";
    body += "LIST";  // an extra chunk of odd size, padded, before the format
    PutU32(body, 3);
    body += std::string("abc\0", 4);
    body += "fmt ";
    PutU32(body, static_cast<uint32_t>(fmt.size()));
    body += fmt;
    body += "data";
    PutU32(body, static_cast<uint32_t>(data.size()));
    body += data;
    std::string out = "RIFF";
    PutU32(out, static_cast<uint32_t>(body.size()));
    return out + body;
}

// `seconds` of silence at 1000 Hz, mono, 16-bit.
std::string Silence(double seconds) {
    return Wav(1, 1000, 16, std::string(static_cast<size_t>(seconds * 1000) * 2, '\0'));
}

TEST(AudioClipTest, LoadsTheGamesSoundsByPathWithoutExtension) {
    HeadlessEngine h;
    const auto tap = AudioClip::Load("Sounds/UI/UI-Tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->name(), "UI-Tap");
    EXPECT_EQ(tap->frequency(), 22050);
    EXPECT_EQ(tap->channels(), 1);
    EXPECT_NEAR(tap->length(), 0.1f, 0.001f);
    // A missing sound is none, without a message.
    EXPECT_EQ(AudioClip::Load("Sounds/UI/Level-Up"), nullptr);
    EXPECT_TRUE(h.log().Lines().empty());
}

TEST(AudioClipTest, DecodesEightAndSixteenBitSamples) {
    std::string error;
    // 8-bit stereo: unsigned bytes around 128.
    const auto eight = AudioClip::FromWav("e", Wav(2, 8000, 8, std::string("\x80\xFF\x00\x80", 4)), error);
    ASSERT_NE(eight, nullptr) << error;
    EXPECT_EQ(eight->samples(), (std::vector<int16_t>{0, 127 * 256, -128 * 256, 0}));
    EXPECT_EQ(eight->sampleFrames(), 2);
    // 16-bit mono, little-endian; a trailing half frame is dropped.
    const auto sixteen =
        AudioClip::FromWav("s", Wav(1, 8000, 16, std::string("\x01\x00\xFF\xFF\x00\x80\x07", 7)), error);
    ASSERT_NE(sixteen, nullptr) << error;
    EXPECT_EQ(sixteen->samples(), (std::vector<int16_t>{1, -1, -32768}));
    EXPECT_NEAR(sixteen->length(), 3.0f / 8000.0f, 1e-7f);
}

TEST(AudioClipTest, AFileThatIsNotAReadableSoundGivesNoneAndNamesThePath) {
    const std::string samples(8, '\x10');
    std::string truncated = Wav(1, 8000, 16, samples);
    truncated.resize(30);  // inside the format chunk
    const struct {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"Sounds/Json.json", "{\"a\": 1}"},
        {"Sounds/Empty.wav", ""},
        {"Sounds/Truncated.wav", truncated},
        {"Sounds/Float.wav", Wav(1, 8000, 32, samples, 3)},
        {"Sounds/TwentyFour.wav", Wav(1, 8000, 24, samples)},
        {"Sounds/Surround.wav", Wav(6, 8000, 16, std::string(12, '\0'))},
        {"Sounds/NoRate.wav", Wav(1, 0, 16, samples)},
        {"Sounds/NoSamples.wav", Wav(1, 8000, 16, "")},
    };
    for (const auto& c : cases) {
        HeadlessEngine h;
        h.WriteResource(c.file, c.bytes);
        std::string path = c.file;
        path = path.substr(0, path.rfind('.'));
        EXPECT_EQ(AudioClip::Load(path), nullptr) << c.file;
        EXPECT_TRUE(h.log().Contains(LogLevel::Error, "Sound \"" + path + "\" cannot be loaded")) << c.file;
    }
}

class SilentAudioTest : public ::testing::Test {
protected:
    SilentAudioTest() {
        h.WriteResource("Sounds/Half.wav", Silence(0.5));
        h.WriteResource("Sounds/Quarter.wav", Silence(0.25));
        half = AudioClip::Load("Sounds/Half");
        quarter = AudioClip::Load("Sounds/Quarter");
        source = h.CreateObject("Speaker")->AddBehaviour<AudioSource>();
    }

    HeadlessEngine h;
    std::shared_ptr<const AudioClip> half;
    std::shared_ptr<const AudioClip> quarter;
    AudioSource* source = nullptr;
};

TEST_F(SilentAudioTest, TheHeadlessHarnessUsesTheSilentBackend) {
    EXPECT_TRUE(h.engine().module<engine::Audio>().isSilent());
    EXPECT_STREQ(h.engine().module<engine::Audio>().backendName(), "silent");
}

TEST_F(SilentAudioTest, ASoundLastsItsLengthOverItsPitchAndALoopUntilStopped) {
    const struct {
        float pitch;
        bool loop;
        double stillPlayingAt;  // seconds of frames after the start
        double endedAt;
    } cases[] = {
        {1.0f, false, 0.45, 0.55},
        {2.0f, false, 0.20, 0.30},
        {0.5f, false, 0.95, 1.05},
        {1.0f, true, 5.0, -1.0},
        {0.0f, false, 0.45 / 0.05, 0.55 / 0.05},  // the pitch plays clamped to 0.05
    };
    for (const auto& c : cases) {
        source->Stop();
        source->clip(half);
        source->pitch(c.pitch);
        source->loop(c.loop);
        source->Play();
        EXPECT_TRUE(source->isPlaying()) << c.pitch;
        h.StepSeconds(c.stillPlayingAt, 0.05f);
        EXPECT_TRUE(source->isPlaying()) << c.pitch;
        if (c.endedAt > 0) {
            h.StepSeconds(c.endedAt - c.stillPlayingAt, 0.05f);
            EXPECT_FALSE(source->isPlaying()) << c.pitch;
        }
        EXPECT_EQ(source->pitch(), c.pitch);  // kept as given
    }
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentAudioTest, OneShotsOverlapTheClipAndPauseHoldsTheirTime) {
    source->clip(quarter);
    source->Play();
    source->PlayOneShot(half, 0.5f);
    source->PlayOneShot(quarter);
    h.StepSeconds(0.3, 0.05f);
    EXPECT_TRUE(source->isPlaying());  // the clip and one one-shot ended, the longer one-shot plays

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    h.StepSeconds(2.0, 0.05f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    h.StepSeconds(0.25, 0.05f);
    EXPECT_FALSE(source->isPlaying());

    // Play restarts the clip from its beginning.
    source->Play();
    h.StepSeconds(0.2, 0.05f);
    source->Play();
    h.StepSeconds(0.2, 0.05f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SilentAudioTest, MuteAndVolumeLeaveTimeAloneAndBadValuesAreRefused) {
    source->clip(half);
    source->loop(true);
    source->Play();
    source->mute(true);
    source->volume(2.0f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->volume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(source->volume(), 1.0f);
    source->volume(-1.0f);
    EXPECT_EQ(source->volume(), 0.0f);
    h.StepSeconds(1.0, 0.05f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->mute());

    // A new clip stops the one playing; no clip plays nothing; a one-shot without a clip is an error.
    source->clip(quarter);
    EXPECT_FALSE(source->isPlaying());
    source->clip(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "PlayOneShot was given no clip"));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentAudioTest, DisablingOrDestroyingTheSourceStopsIt) {
    source->clip(half);
    source->loop(true);
    source->Play();
    source->enabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->enabled(true);
    source->Play();
    engine::Destroy(&source->sceneObject());
    h.Step();  // the destruction stops its sounds; the engine tears down cleanly afterwards
}

// The mixer path on SDL's dummy driver, which opens without sound hardware.
TEST(MixerAudioTest, PlaysOnTheDummyDevice) {
    HeadlessEngine h;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Audio::useDevice(true);
    engine::Audio& audio = h.engine().module<engine::Audio>();
    if (audio.isSilent()) GTEST_SKIP() << "SDL2_mixer could not open the dummy device";
    EXPECT_STREQ(audio.backendName(), "SDL2_mixer");

    const auto tap = AudioClip::Load("Sounds/UI/UI-Tap");
    const auto music = AudioClip::Load("Sounds/Music/Gameplay");
    ASSERT_NE(tap, nullptr);
    ASSERT_NE(music, nullptr);
    auto* musicSource = h.CreateObject("Music")->AddBehaviour<AudioSource>();
    auto* effects = h.CreateObject("Effects")->AddBehaviour<AudioSource>();
    musicSource->clip(music);
    musicSource->loop(true);
    musicSource->Play();
    musicSource->mute(true);
    effects->pitch(1.5f);  // a resampled copy
    for (int i = 0; i < 40; ++i) effects->PlayOneShot(tap, 0.5f);  // more than the first channels
    EXPECT_TRUE(musicSource->isPlaying());
    EXPECT_TRUE(effects->isPlaying());

    // The one-shots end on the device's own time; the muted loop goes on.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (effects->isPlaying() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        h.Step();
    }
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_TRUE(musicSource->isPlaying());
    musicSource->Pause();
    EXPECT_FALSE(musicSource->isPlaying());
    musicSource->UnPause();
    musicSource->Stop();
    EXPECT_FALSE(musicSource->isPlaying());
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
