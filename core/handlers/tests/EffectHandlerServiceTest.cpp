// The game's sound effects: the registered sounds, the replay limit per sound, paths outside the
// list, the group form, the delayed forms and the haptics that do nothing.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HandlerTestDoubles.h"
#include "core/handlers/EffectHandlerService.h"
#include "core/services/HostService.h"
#include "platform/engine/Time.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

// Runs the effect service against a real host service and a recording audio double, so that a test
// controls the frames and reads back exactly which calls got through.
class EffectHandlerServiceTest : public ::testing::Test {
protected:
    EffectHandlerServiceTest()
        : host(std::make_shared<HostService>()),
          audio(std::make_shared<RecordingAudio>()),
          service(std::make_unique<EffectHandlerService>(audio, host)) {
        // The host is initialised first because the service's OnInit adds its frame listener to
        // it.
        host->OnInit();
        service->OnInit();
    }

    // Steps until the engine's frame counter reads `frame`.
    void StepTo(int frame) {
        while (engine::Time::frameCount() < frame) harness.Step();
        // Frames only go forward, so asking for one that has already passed ends here with a
        // failure.
        ASSERT_EQ(engine::Time::frameCount(), frame);
    }

    // The harness outlives the host and the service, as members are destroyed in reverse order.
    engine::testing::HeadlessEngine harness;
    std::shared_ptr<HostService> host;
    std::shared_ptr<RecordingAudio> audio;
    std::unique_ptr<EffectHandlerService> service;
};

TEST_F(EffectHandlerServiceTest, InitRegistersTheGamesSoundsInOrderWithAnEmptyGroupMap) {
    const std::vector<std::string> expected = {
        "Sounds/Music/Home-Screen",  "Sounds/Music/Gameplay",    "Sounds/Music/FunnyMusic",   "Sounds/UI/UI-Tap",
        "Sounds/UI/UI-Tap-Boosters", "Sounds/UI/Pack-Purchased", "Sounds/UI/Coin-Purchased",  "Sounds/UI/ButtonClick",
        "Sounds/Game/SlamSkill",     "Sounds/Game/LeapSkill",    "Sounds/Game/FireballSkill", "Sounds/Game/Whack",
        "Sounds/Game/Explosion1",    "Sounds/Game/Explosion2",   "Sounds/Game/Explosion3",    "Sounds/Game/Explosion4",
        "Sounds/Game/Swoosh1",       "Sounds/Game/Swoosh2",      "Sounds/Game/Swoosh3",       "Sounds/Game/Swoosh4",
        "Sounds/Game/Swoosh5",       "Sounds/Game/Swoosh6",      "Sounds/Game/Swoosh7",       "Sounds/Game/Fanfare1",
        "Sounds/Game/Fanfare2",      "Sounds/Game/Bloop",
    };
    // One registration call carries the whole list; the order of the paths is compared too.
    ASSERT_EQ(audio->registered.size(), 1u);
    EXPECT_EQ(audio->registered[0], expected);
    // The double records a null group map as no value, so this tells an empty map from a missing
    // one.
    ASSERT_TRUE(audio->groups[0].has_value());
    EXPECT_TRUE(audio->groups[0]->empty());
    EXPECT_EQ(service->GetStatus(), ServiceStatus::INITIALIZED);

    // Every listed sound is throttled, and starts as if it had played in frame 0.
    StepTo(3);
    // In frame 3 the difference from the starting value 0 is 3, not more than 5, so nothing plays.
    // In frame 6 it is 6 and each sound plays.
    for (const std::string& path : expected) service->PlayAudio(path, 1, 1);
    EXPECT_TRUE(audio->calls.empty());
    StepTo(6);
    for (const std::string& path : expected) service->PlayAudio(path, 1, 1);
    EXPECT_EQ(audio->calls.size(), expected.size());
}

TEST_F(EffectHandlerServiceTest, ARegisteredSoundPlaysAtMostOnceInSixFrames) {
    const std::string whack = "Sounds/Game/Whack";
    const std::string bloop = "Sounds/Game/Bloop";
    struct Step {
        int frame;
        bool whackPlays;
    };
    // After the play in 100 the differences are 3 and 5 (dropped), then 6 in frame 106 (played);
    // from there 112 is again 6 later. Frame 106 also shows that a dropped request does not
    // restart the wait: counted from 105 it would be only one frame.
    for (const Step& step : std::vector<Step>{{100, true}, {103, false}, {105, false}, {106, true}, {112, true}}) {
        SCOPED_TRACE(step.frame);
        StepTo(step.frame);
        audio->calls.clear();
        service->PlayAudio(whack, 1, 0.9f);
        service->PlayStandartEffect(whack, 1, 1);  // same frame: dropped
        if (step.whackPlays) {
            // The pitch tells the two requests apart: 0.9 belongs to the first, so it is the
            // second that was dropped.
            EXPECT_EQ(audio->calls, (std::vector<AudioCall>{{"PlayEffect", whack, 0, 1, 0.9f}}));
        } else {
            EXPECT_TRUE(audio->calls.empty());
        }
    }
    // Each sound keeps its own frame.
    audio->calls.clear();
    // Still in frame 112, where the other sound has just played, so a frame shared between sounds
    // would block this one.
    service->PlayAudio(bloop, 0.2f, 1.1f);
    EXPECT_EQ(audio->calls, (std::vector<AudioCall>{{"PlayEffect", bloop, 0, 0.2f, 1.1f}}));
}

TEST_F(EffectHandlerServiceTest, APathOutsideTheListAlwaysReachesTheAudioService) {
    // Frame 2 is too early for a listed sound, which would stay silent until frame 6.
    StepTo(2);
    for (int i = 0; i < 3; ++i) service->PlayAudio("Sounds/UI/Level-Up", 1, 1);
    // The group form of an unlisted path falls back to the plain effect, whatever the index: both
    // -1 and 2 arrive as the same call. Volume 0.5 marks these two among the five.
    service->PlayAudioFromGroup("Sounds/UI/Level-Up", -1, 0.5f, 1);
    service->PlayEffectFromGroup("Sounds/UI/Level-Up", 2, 0.5f, 1);
    const AudioCall single{"PlayEffect", "Sounds/UI/Level-Up", 0, 1, 1};
    const AudioCall half{"PlayEffect", "Sounds/UI/Level-Up", 0, 0.5f, 1};
    EXPECT_EQ(audio->calls, (std::vector<AudioCall>{single, single, single, half, half}));
}

TEST_F(EffectHandlerServiceTest, TheGroupFormOfAListedKeyAsksForAGroupMemberUnderTheSameLimit) {
    const std::string key = "Sounds/Game/Swoosh3";
    StepTo(10);
    // Index -1 asks the audio service for a random member; the index 1 used below names a certain
    // member and goes to another operation.
    service->PlayAudioFromGroup(key, -1, 0.25f, 1);
    service->PlayAudioFromGroup(key, 1, 0.25f, 1);  // same frame: dropped
    // 16 - 10 = 6 frames, the smallest gap that lets the sound play again.
    StepTo(16);
    service->PlayEffectFromGroup(key, 1, 0.25f, 1);
    service->PlayAudio(key, 1, 1);  // the group play counts for the single form too
    EXPECT_EQ(audio->calls, (std::vector<AudioCall>{{"PlayRandomEffectFromGroup", key, -1, 0.25f, 1},
                                                    {"PlayEffectFromGroup", key, 1, 0.25f, 1}}));
}

TEST_F(EffectHandlerServiceTest, DelayedFormsWaitScaledSecondsOrFrames) {
    const std::string fanfare = "Sounds/Game/Fanfare2";
    const std::string explosion = "Sounds/Game/Explosion3";
    const std::string swoosh = "Sounds/Game/Swoosh1";
    StepTo(10);
    // Requested in frame 10 for five frames later: four steps must leave it silent and the fifth
    // must play it.
    service->PlayAudioWithFrameDelay(fanfare, 5, 0.25f, 1);
    harness.StepFrames(4);
    EXPECT_TRUE(audio->calls.empty());
    harness.StepFrames(1);  // five frames, not five seconds
    EXPECT_EQ(audio->calls, (std::vector<AudioCall>{{"PlayEffect", fanfare, 0, 0.25f, 1}}));

    audio->calls.clear();
    service->PlayAudioWithDelay(explosion, 0.5f, 1, 1);
    service->PlayAudioFromGroupWithDelay(swoosh, 0.5f, 0, 1, 1);
    // The two stretches add up to 0.6 seconds. Checking at 0.4 and 0.6 keeps clear of the 0.5
    // mark, where rounding of the summed steps could decide the result.
    harness.StepSeconds(0.4, 0.1f);
    EXPECT_TRUE(audio->calls.empty());
    harness.StepSeconds(0.2, 0.1f);
    // Both calls fall due together and arrive in the order of the requests. They concern different
    // sounds, so neither holds the other back.
    EXPECT_EQ(audio->calls,
              (std::vector<AudioCall>{{"PlayEffect", explosion, 0, 1, 1}, {"PlayEffectFromGroup", swoosh, 0, 1, 1}}));

    // A delayed call that outlives the service does nothing, and neither does the frame listener.
    audio->calls.clear();
    service->PlayAudioWithDelay(explosion, 0.1f, 1, 1);
    // The host and the audio double stay alive in the fixture, so the callbacks still have a host
    // to run from and a call would still be recorded.
    service.reset();
    harness.StepSeconds(0.3, 0.1f);
    EXPECT_TRUE(audio->calls.empty());
}

TEST_F(EffectHandlerServiceTest, HapticsChangeNothing) {
    const std::string whack = "Sounds/Game/Whack";
    StepTo(10);
    service->InitializeHapticEffects();
    service->PlayHaptic(whack);
    service->PlayHapticWithDelay(whack, 0.1f);
    service->PlayHapticWithFrameDelay(whack, 2);
    // Three steps of 0.1 seconds cover both the delay of 0.1 seconds and the delay of two frames,
    // so both scheduled calls have had their turn.
    harness.StepSeconds(0.3, 0.1f);
    EXPECT_TRUE(audio->calls.empty());
    EXPECT_EQ(audio->registered.size(), 1u);
    service->PlayAudio(whack, 1, 1);  // the sound's frame is untouched
    EXPECT_EQ(audio->calls.size(), 1u);

    service->OnDestroy();
    EXPECT_EQ(service->GetStatus(), ServiceStatus::DESTROYED);
}

}  // namespace
