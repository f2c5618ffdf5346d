// The transition curtain: only the latest call's callback runs, after its clip's length in scaled
// time, and the curtain ends hidden after a disappear.
#include <gtest/gtest.h>

#include <vector>

#include "gameui/hud/GameStateTransitionUI.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Time.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

// The animation sits on a child object, so hiding the curtain leaves the module's own object
// active. The two clips differ in length, 0.5 and 0.3 seconds, so a test can tell which of them
// was waited for.
class CurtainTest : public ::testing::Test {
protected:
    CurtainTest() {
        engine::SceneObject* module = harness.CreateObject("Curtain");
        engine::SceneObject* cover = harness.CreateObject("Cover", module);
        anim = cover->AddBehaviour<engine::Animation>();
        anim->AddClip({"Appear", 0.5f});
        anim->AddClip({"Disappear", 0.3f});
        curtain = module->AddBehaviour<GameStateTransitionUI>();
        // No path is set, so Awake has nothing to look up and the animation is assigned directly.
        curtain->anim = anim;
        curtain->appearClipName = "Appear";
        curtain->disappearClipName = "Disappear";
        cover->SetActive(false);
    }

    engine::testing::HeadlessEngine harness;
    engine::Animation* anim = nullptr;
    GameStateTransitionUI* curtain = nullptr;
    std::vector<const char*> calls;
};

TEST_F(CurtainTest, AnAppearCutShortByADisappearNeverCallsBack) {
    curtain->AnimateAppear([this] { calls.push_back("appeared"); });
    EXPECT_TRUE(anim->sceneObject().activeSelf());
    curtain->AnimateDisappear([this] { calls.push_back("disappeared"); });
    // 0.25 seconds is still short of the disappear's 0.3, so neither callback has run and the
    // curtain is still shown.
    harness.StepSeconds(0.25, 0.05f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(anim->sceneObject().activeSelf());
    // Now 0.35 seconds in, past the 0.3.
    harness.StepSeconds(0.1, 0.05f);
    EXPECT_EQ(calls, std::vector<const char*>{"disappeared"});
    EXPECT_FALSE(anim->sceneObject().activeSelf());
    // By 1.35 seconds the appear's 0.5 is long over, so a wait left running would have added a
    // second call.
    harness.StepSeconds(1.0, 0.05f);
    EXPECT_EQ(calls.size(), 1u);
}

// Scaled time: at half speed the appear's half second takes a whole one.
TEST_F(CurtainTest, TheAppearCallsBackAfterItsClipInScaledTime) {
    engine::Time::timeScale(0.5f);
    curtain->AnimateAppear([this] { calls.push_back("appeared"); });
    // 0.9 seconds at half speed is 0.45 of scaled time, just under the clip's 0.5; the next 0.2
    // bring it to 0.55.
    harness.StepSeconds(0.9, 0.05f);
    EXPECT_TRUE(calls.empty());
    harness.StepSeconds(0.2, 0.05f);
    EXPECT_EQ(calls, std::vector<const char*>{"appeared"});
    // An appear passes no object to hide, so the curtain stays up after its callback.
    EXPECT_TRUE(anim->sceneObject().activeSelf());
    // The scale is set on Time and not on the fixture, so the test puts it back to 1.
    engine::Time::timeScale(1.0f);
}

}  // namespace
