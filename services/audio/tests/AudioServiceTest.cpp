// The audio service over the game's sound files, on the silent backend of the headless harness.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/logging/Dbg.h"
#include "platform/engine/Audio.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "services/analytics/tests/AnalyticsTestDoubles.h"
#include "services/audio/AudioErrors.h"
#include "services/audio/AudioService.h"

namespace {

using engine::AudioSource;
using engine::LogLevel;

const std::string TAP = "Sounds/UI/UI-Tap";  // 0.1 s
// Four times as long as TAP, so it is still sounding after a tap started with it has ended.
const std::string BOOM = "Sounds/Game/Explosion1";  // 0.4 s
const std::string MUSIC = "Sounds/Music/Gameplay";
// A key that loads nothing. It is registered along with the others to show that such keys are
// skipped.
const std::string MISSING = "Sounds/UI/Level-Up";

// Gives each test an initialized service with MUSIC, TAP and BOOM registered and no groups. The
// service refers to the persistence member, so that member has to be declared before it.
class AudioServiceTest : public ::testing::Test {
protected:
    AudioServiceTest() {
        // Many tests look for log lines, so logging must be on before OnInit writes its first one.
        // The flag is static and outlives the fixture, so the destructor switches it off again.
        Dbg::isLoggable = true;
        service.OnInit();
        service.RegisterAudios({MUSIC, TAP, MISSING, BOOM}, nullptr);
    }
    ~AudioServiceTest() override { Dbg::isLoggable = false; }

    // The sources of "Audio Player": the music source first, then the effect sources in order.
    std::vector<AudioSource*> Sources() {
        engine::SceneObject* player = h.engine().Find("Audio Player");
        // Without a player the list is empty, and Music() then throws std::out_of_range from
        // at(0).
        return player ? player->GetBehaviours<AudioSource>() : std::vector<AudioSource*>{};
    }
    AudioSource* Music() { return Sources().at(0); }
    std::vector<AudioSource*> Effects() {
        auto all = Sources();
        // Skips the music source, which OnInit adds first. There must be at least that one source,
        // so call this only while the player exists.
        return {all.begin() + 1, all.end()};
    }
    bool AnyEffectPlaying() {
        for (AudioSource* s : Effects())
            if (s->isPlaying()) return true;
        return false;
    }
    // The clip list is empty, so this replaces the groups without registering any clip a second
    // time.
    void Groups(std::map<std::string, std::vector<std::string>> groups) { service.RegisterAudios({}, &groups); }
    static std::string NoClipLine(const std::string& key) {
        return "[AudioService]Audio Clips does not contain a clip with the key : " + key;
    }
    static std::string NoGroupLine(const std::string& key) {
        return "[AudioService]Audio Groups does not contain a group with the key : " + key;
    }

    engine::testing::HeadlessEngine h;
    MemoryCorePersistence persistence;
    AudioService service{persistence};
};

TEST_F(AudioServiceTest, InitMakesThePersistentPlayerWithMusicAndOneEffectSourceAndDestroyRemovesIt) {
    EXPECT_TRUE(h.log().Contains("[AudioService]Initialization of Audio Service"));
    EXPECT_EQ(service.GetStatus(), ServiceStatus::INITIALIZED);
    EXPECT_TRUE(service.IsMusicEnabled());
    EXPECT_TRUE(service.IsEffectsEnabled());
    // No test code has set the switches yet, so reading one with its default also stores that
    // default.
    EXPECT_EQ(persistence.values.at(AudioService::PERSISTENCY__MUSIC_ENABLED), "true");
    EXPECT_EQ(persistence.values.at(AudioService::PERSISTENCY__EFFECTS_ENABLED), "true");
    ASSERT_EQ(Sources().size(), 2u);
    EXPECT_TRUE(Music()->sceneObject().isDontDestroyOnLoad());
    EXPECT_EQ(service.GetMusic(), std::nullopt);

    service.OnDestroy();
    // The object is looked up after a step, once the engine has carried out the destruction.
    h.Step();
    EXPECT_EQ(h.engine().Find("Audio Player"), nullptr);
    EXPECT_EQ(service.GetStatus(), ServiceStatus::DESTROYED);
    // The sources are gone with it; the calls still answer as before.
    EXPECT_TRUE(service.StopMusic());
    // OnDestroy leaves the clip map alone, so the key is still found and the call returns true
    // although no source is left to play it.
    EXPECT_TRUE(service.PlayEffect(TAP, 1.0f, 1.0f));
    EXPECT_EQ(service.GetMusic(), std::nullopt);
}

TEST_F(AudioServiceTest, RegisteringSkipsMissingSoundsSilentlyRefusesADuplicateAndReplacesTheGroups) {
    // The constructor has already tried to register MISSING, so empty warning and error lists show
    // that skipping it raised neither.
    EXPECT_TRUE(h.log().Texts(LogLevel::Warning).empty());
    EXPECT_TRUE(h.log().Texts(LogLevel::Error).empty());
    EXPECT_FALSE(service.PlayEffect(MISSING, 1.0f, 1.0f));
    EXPECT_TRUE(h.log().Contains(NoClipLine(MISSING)));
    EXPECT_TRUE(h.log().Contains("<color=#FFFF00>"));

    Groups({{"booms", {BOOM}}});
    const std::string fanfare = "Sounds/Game/Fanfare1";
    // The keys are handled in order: the fanfare is added, MISSING is skipped and TAP throws. The
    // null group map, which would have emptied the groups, is never reached.
    EXPECT_THROW(service.RegisterAudios({fanfare, MISSING, TAP}, nullptr), DuplicateAudioKeyException);
    EXPECT_TRUE(service.PlayEffect(fanfare, 1.0f, 1.0f));  // registered before the duplicate
    EXPECT_TRUE(service.PlayRandomEffectFromGroup("booms", 1.0f, 1.0f));  // the groups were kept

    service.RegisterAudios({}, nullptr);  // no groups: an empty map
    EXPECT_FALSE(service.PlayRandomEffectFromGroup("booms", 1.0f, 1.0f));
    EXPECT_TRUE(h.log().Contains(NoGroupLine("booms")));
    EXPECT_TRUE(service.PlayEffect(TAP, 1.0f, 1.0f));  // clips stay
}

TEST_F(AudioServiceTest, WithEffectsOffEveryEffectCallIsFalseAndPlaysNothing) {
    Groups({{"taps", {TAP}}});
    ASSERT_TRUE(service.EnableEffects(false));
    EXPECT_EQ(persistence.values.at(AudioService::PERSISTENCY__EFFECTS_ENABLED), "false");
    // Drops the lines written since the fixture was built, so the check for an empty log below
    // covers only the calls in the table.
    h.log().Clear();
    // With effects on, the unknown key would be logged and index 7 would throw. A plain false from
    // both shows that the switch is checked before the key and the index.
    const std::vector<std::pair<const char*, std::function<bool()>>> calls = {
        {"PlayEffect", [&] { return service.PlayEffect(TAP, 1.0f, 1.0f); }},
        {"PlayEffect unknown", [&] { return service.PlayEffect("Nope", 1.0f, 1.0f); }},
        {"PlayRandomEffectFromGroup", [&] { return service.PlayRandomEffectFromGroup("taps", 1.0f, 1.0f); }},
        {"PlayEffectFromGroup", [&] { return service.PlayEffectFromGroup("taps", 0, 1.0f, 1.0f); }},
        {"PlayEffectFromGroup bad index", [&] { return service.PlayEffectFromGroup("taps", 7, 1.0f, 1.0f); }},
        {"PlayLoopEffect", [&] { return service.PlayLoopEffect(BOOM, 1.0f, 1.0f); }},
    };
    for (const auto& [name, call] : calls) EXPECT_FALSE(call()) << name;
    EXPECT_FALSE(AnyEffectPlaying());
    // Still the single source from OnInit, so the refused loop call did not make one for itself.
    EXPECT_EQ(Effects().size(), 1u);
    EXPECT_TRUE(h.log().Lines().empty());  // nothing logged either

    // The music switch is separate.
    service.EnableEffects(true);
    service.EnableMusic(false);
    EXPECT_TRUE(service.PlayEffect(TAP, 1.0f, 1.0f));
    EXPECT_TRUE(AnyEffectPlaying());
}

TEST_F(AudioServiceTest, MusicLoopsMutedWhileSwitchedOffAndIsHeardWhenSwitchedOn) {
    EXPECT_FALSE(service.PlayMusic("Nope", 1.0f));
    EXPECT_TRUE(h.log().Contains(NoClipLine("Nope")));

    service.EnableMusic(false);
    EXPECT_EQ(persistence.values.at(AudioService::PERSISTENCY__MUSIC_ENABLED), "false");
    ASSERT_TRUE(service.PlayMusic(MUSIC, 0.6f));
    // The pointer can be kept for the whole test, since the service does not remove sources before
    // OnDestroy.
    AudioSource* music = Music();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->mute());
    EXPECT_TRUE(music->loop());
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    EXPECT_EQ(service.GetMusic(), "Gameplay");
    h.StepSeconds(5.0);  // longer than the track: it loops
    EXPECT_TRUE(music->isPlaying());

    service.EnableMusic(true);
    EXPECT_FALSE(music->mute());
    EXPECT_TRUE(music->isPlaying());
    service.PauseMusic();
    EXPECT_FALSE(music->isPlaying());
    service.UnPauseMusic();
    EXPECT_TRUE(music->isPlaying());
    service.StopMusic();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(AnyEffectPlaying());  // music never plays on an effect source
}

TEST_F(AudioServiceTest, EffectsStackOnASourceAtTheSamePitchAndAnIdleSourceIsReusedAtAnyPitch) {
    service.PlayEffect(BOOM, 1.0f, 1.0f);
    service.PlayEffect(TAP, 0.5f, 1.0f);
    ASSERT_EQ(Effects().size(), 1u);  // the second stacks on the first source
    service.PlayEffect(TAP, 1.0f, 1.125f);
    ASSERT_EQ(Effects().size(), 2u);  // the first source plays at another pitch
    EXPECT_FLOAT_EQ(Effects()[1]->pitch(), 1.125f);
    service.PlayEffect(TAP, 1.0f, 1.125f);
    service.PlayEffect(TAP, 1.0f, 1.0f);
    EXPECT_EQ(Effects().size(), 2u);  // each joins the source at its pitch

    // The taps at pitch 1.125 last about 0.1 / 1.125 = 0.09 s and are over by now, while BOOM at
    // pitch 1.0 runs for 0.4 s.
    h.StepSeconds(0.2);  // the pitch-1.125 source is idle, the first still plays the long sound
    ASSERT_TRUE(Effects()[0]->isPlaying());
    ASSERT_FALSE(Effects()[1]->isPlaying());
    // The first source is busy at 1.0, so the search goes on to the idle second one, whose old
    // pitch does not matter.
    service.PlayEffect(TAP, 1.0f, 0.75f);
    EXPECT_EQ(Effects().size(), 2u);
    EXPECT_FLOAT_EQ(Effects()[1]->pitch(), 0.75f);  // set anew

    // The first source is busy at 1.0 and the second at 0.75. Neither is idle or at 1.5, so a
    // third is added.
    service.PlayEffect(TAP, 1.0f, 1.5f);  // both busy at other pitches
    EXPECT_EQ(Effects().size(), 3u);
    // Long enough for everything to end: the slowest tap, at 0.75, lasts about 0.13 s. All three
    // sources are then idle and the search takes the first in the list.
    h.StepSeconds(1.0);
    service.PlayEffect(TAP, 1.0f, 2.0f);
    EXPECT_EQ(Effects().size(), 3u);  // the pool never shrinks and the first idle one is taken
    EXPECT_FLOAT_EQ(Effects()[0]->pitch(), 2.0f);
}

TEST_F(AudioServiceTest, GroupCallsCheckTheGroupKeyThenPlayTheMemberThroughPlayEffect) {
    // The member without a clip stands at index 0 and the playable one at index 1, so the log
    // tells which of them a call reached.
    Groups({{"mixed", {MISSING, TAP}}, {"empty", {}}});
    struct Case {
        const char* name;
        std::function<bool()> call;
        bool result;
        std::string logged;  // "" when nothing is logged
    };
    const std::vector<Case> cases = {
        {"unknown random", [&] { return service.PlayRandomEffectFromGroup("nope", 1.0f, 1.0f); }, false,
         NoGroupLine("nope")},
        {"unknown indexed", [&] { return service.PlayEffectFromGroup("nope", 0, 1.0f, 1.0f); }, false,
         NoGroupLine("nope")},
        {"member without clip", [&] { return service.PlayEffectFromGroup("mixed", 0, 1.0f, 1.0f); }, true,
         NoClipLine(MISSING)},
        {"member with clip", [&] { return service.PlayEffectFromGroup("mixed", 1, 1.0f, 1.0f); }, true, ""},
        {"empty random", [&] { return service.PlayRandomEffectFromGroup("empty", 1.0f, 1.0f); }, false, ""},
        {"empty indexed", [&] { return service.PlayEffectFromGroup("empty", 0, 1.0f, 1.0f); }, false, ""},
    };
    for (const auto& c : cases) {
        // Each case starts with an empty log, so a line from an earlier case cannot satisfy or
        // spoil the check.
        h.log().Clear();
        EXPECT_EQ(c.call(), c.result) << c.name;
        if (c.logged.empty())
            EXPECT_TRUE(h.log().Lines().empty()) << c.name;
        else
            EXPECT_TRUE(h.log().Contains(c.logged)) << c.name;
    }
    // The group has two members, so 2 is the first index past the end and -1 the first below the
    // start.
    EXPECT_THROW(service.PlayEffectFromGroup("mixed", 2, 1.0f, 1.0f), AudioClipIndexException);
    EXPECT_THROW(service.PlayEffectFromGroup("mixed", -1, 1.0f, 1.0f), AudioClipIndexException);

    // The random pick reaches both members over a few draws (the seed is fixed).
    bool missed = false, played = false;
    // Each draw is sorted by its log: the missing-clip line means index 0, its absence means index
    // 1. If both are equally likely, 20 draws miss one of them about once in 524288 runs.
    for (int i = 0; i < 20; ++i) {
        h.log().Clear();
        EXPECT_TRUE(service.PlayRandomEffectFromGroup("mixed", 1.0f, 1.0f));
        (h.log().Contains(NoClipLine(MISSING)) ? missed : played) = true;
    }
    EXPECT_TRUE(missed);
    EXPECT_TRUE(played);
}

TEST_F(AudioServiceTest, ALoopHasItsOwnSourceKeepsPlayingMutedWhenEffectsGoOffAndStops) {
    ASSERT_TRUE(service.PlayLoopEffect(BOOM, 0.8f, 1.0f));
    // One source comes from OnInit and one was made for the loop. The idle first source is not
    // taken, because a key's first loop call adds a source of its own.
    ASSERT_EQ(Effects().size(), 2u);  // a loop source joins the effect sources
    AudioSource* loop = Effects()[1];
    EXPECT_TRUE(loop->loop());
    EXPECT_FLOAT_EQ(loop->volume(), 0.8f);
    service.PlayLoopEffect(BOOM, 0.8f, 1.0f);
    EXPECT_EQ(Effects().size(), 2u);  // the same source again

    service.EnableEffects(false);
    // Five times the length of BOOM, so the source can still be playing only because it loops.
    h.StepSeconds(2.0);
    EXPECT_TRUE(loop->isPlaying());
    // Covers the idle source as well as the loop, since the switch reaches the whole pool.
    for (AudioSource* s : Effects()) EXPECT_TRUE(s->mute());
    service.EnableEffects(true);
    for (AudioSource* s : Effects()) EXPECT_FALSE(s->mute());

    EXPECT_TRUE(service.StopLoopEffect(BOOM, 1.0f, 1.0f));
    EXPECT_FALSE(loop->isPlaying());
    // Stopping a key that never looped makes an idle source for it.
    EXPECT_TRUE(service.StopLoopEffect(TAP, 1.0f, 1.0f));
    EXPECT_EQ(Effects().size(), 3u);
    EXPECT_FALSE(service.PlayLoopEffect("Nope", 1.0f, 1.0f));
    EXPECT_TRUE(h.log().Contains(NoClipLine("Nope")));
}

// Goes through all four combinations of the switches. Both default to on, so the rounds with false
// are the ones that show a stored value being read back.
TEST(AudioServiceSwitchesTest, BothSwitchesSurviveAFreshServiceOverTheSamePersistence) {
    engine::testing::HeadlessEngine h;
    for (const bool music : {false, true})
        for (const bool effects : {false, true}) {
            // New for each combination, so no switch carries over from the round before, and
            // declared outside the inner block so that it outlives the first service and feeds the
            // second.
            MemoryCorePersistence persistence;
            {
                AudioService first(persistence);
                first.OnInit();
                first.EnableMusic(music);
                first.EnableEffects(effects);
                first.OnDestroy();
            }
            // Lets the engine finish removing the first "Audio Player" before the second service
            // creates an object of the same name.
            h.Step();
            AudioService second(persistence);
            second.OnInit();
            EXPECT_EQ(second.IsMusicEnabled(), music);
            EXPECT_EQ(second.IsEffectsEnabled(), effects);
            second.RegisterAudios({TAP}, nullptr);
            // TAP is registered, so the effects switch alone decides the result.
            EXPECT_EQ(second.PlayEffect(TAP, 1.0f, 1.0f), effects);
            // The engine is shared by all four rounds, so each one removes its own player.
            second.OnDestroy();
        }
}

}  // namespace
