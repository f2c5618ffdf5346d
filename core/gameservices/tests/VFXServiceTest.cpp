// Effects: ids, failures, timing from the clip or particle data, delays and cancelling.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "core/gameservices/PlayVFX.h"
#include "core/gameservices/VFXService.h"

namespace {

// Sets up one template per timing case: Puff waits 0.2 s and then plays a 0.5 s clip, Spark has
// neither delay nor length, Fire loops without end, Smoke runs its particles once for 0.3 s, and
// Plain lacks the view component that Play needs. The fixture holds a shared reference to the
// service, so a test can drop it while an effect still runs.
class VFXServiceTest : public GameServicesFixture {
protected:
    VFXServiceTest() : service(std::make_shared<VFXService>(host)) {
        service->OnInit();
        harness.WriteResource("Prefabs/VFX/Puff.json",
                              R"({"name": "Puff", "components": [{"type": "VFXView", "delay": 0.2},
                                  {"type": "Animation", "length": 0.5, "wrapMode": "Once"}]})");
        harness.WriteResource("Prefabs/VFX/Spark.json", R"({"name": "Spark", "components": [{"type": "VFXView"}]})");
        harness.WriteResource(
            "Prefabs/VFX/Fire.json",
            R"({"name": "Fire", "components": [{"type": "VFXView"}, {"type": "ParticleSystem", "loop": true}]})");
        harness.WriteResource(
            "Prefabs/VFX/Smoke.json",
            R"({"name": "Smoke", "components": [{"type": "VFXView"}, {"type": "ParticleSystem", "duration": 0.3, "loop": false}]})");
        harness.WriteResource("Prefabs/VFX/Plain.json", R"({"name": "Plain"})");
    }
    // Gives the newest root object, so it finds an effect only when read right after a Play
    // without a parent. A parented effect is not a root and is reached through its parent's
    // GetChild.
    engine::SceneObject* Last() { return harness.engine().activeScene().rootObjects().back(); }
    std::shared_ptr<VFXService> service;
};

TEST_F(VFXServiceTest, IdsCountFromZeroAndAreNotReusedFailuresGiveMinusOne) {
    EXPECT_EQ(service->Play("Prefabs/VFX/Spark", {1, 2, 3}), 0);
    EXPECT_EQ(Last()->transform().position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(service->Play("Prefabs/VFX/Spark", {}), 1);
    // Spark has no clip, particles or delay, so a single step is enough to end both effects.
    harness.Step();  // both complete one routine step after they became active
    EXPECT_EQ(service->PlayingCount(), 0);
    EXPECT_EQ(service->Play("Prefabs/VFX/Spark", {}), 2);  // a pooled object, a new id

    EXPECT_EQ(service->Play("Prefabs/VFX/Missing", {}), -1);
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "\"Prefabs/VFX/Missing\" was not found"));
    EXPECT_EQ(service->Play("Prefabs/VFX/Plain", {}), -1);
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "Plain has no VFXView component"));
    // The two failed calls used up no id: 0, 1 and 2 were handed out before them, so this one is
    // 3.
    EXPECT_EQ(service->Play("Prefabs/VFX/Spark", {}), 3);

    ASSERT_EQ(service->Play("Prefabs/VFX/Puff", {}), 4);
    // The object is kept by pointer because the rest of the test watches it after the service is
    // gone.
    engine::SceneObject* puff = Last();
    service->OnDestroy();  // a playing effect no longer calls back into the service
    EXPECT_TRUE(puff->GetBehaviour<VFXView>()->Completed.Empty());
    // Drops the fixture's own reference, so the effect has to finish without help from the
    // service.
    service.reset();
    // One second covers Puff's whole run of 0.2 s delay plus 0.5 s clip.
    harness.StepSeconds(1, 0.1f);
    EXPECT_FALSE(puff->activeSelf());  // it still ends
}

TEST_F(VFXServiceTest, ShowsAfterItsDelayAndGoesBackAfterTheClipsLength) {
    auto* parent = harness.CreateObject("Parent");
    parent->transform().position({10, 0, 0});
    // With a parent the position is local to it: the parent stands at x = 10, so an offset of 1
    // puts the effect at 11 in the world.
    ASSERT_EQ(service->Play("Prefabs/VFX/Puff", {1, 0, 0}, &parent->transform()), 0);
    engine::SceneObject* puff = parent->GetChild(0);
    EXPECT_EQ(puff->transform().position(), engine::Vector3(11, 0, 0));
    EXPECT_FALSE(puff->activeSelf());
    harness.StepSeconds(0.1, 0.1f);
    EXPECT_FALSE(puff->activeSelf());
    harness.StepSeconds(0.1, 0.1f);
    EXPECT_TRUE(puff->activeSelf());  // 0.2 s after Play
    // Now 0.6 s after Play but only 0.4 s after the effect showed, so the 0.5 s clip still runs.
    // The clip's time counts from showing, not from Play.
    harness.StepSeconds(0.4, 0.1f);
    EXPECT_TRUE(puff->activeSelf());
    EXPECT_EQ(service->PlayingCount(), 1);
    harness.StepSeconds(0.1, 0.1f);
    EXPECT_FALSE(puff->activeSelf());  // 0.5 s after it showed
    EXPECT_EQ(service->PlayingCount(), 0);
    // Tells an object that went back to the pool from one that was merely hidden.
    EXPECT_EQ(SceneObjectPool::Instance().HandedOutCount(), 0);

    // Smoke has no delay, so its 0.3 s count from Play: still playing after 0.2 s, over after 0.1
    // s more.
    ASSERT_EQ(service->Play("Prefabs/VFX/Smoke", {}), 1);
    harness.StepSeconds(0.2, 0.1f);
    EXPECT_EQ(service->PlayingCount(), 1);
    harness.StepSeconds(0.1, 0.1f);
    EXPECT_EQ(service->PlayingCount(), 0);  // the particle system's duration
}

TEST_F(VFXServiceTest, LoopsPlayUntilCancelledAndACancelledDelayNeverShows) {
    const int fire = service->Play("Prefabs/VFX/Fire", {});
    engine::SceneObject* fireObject = Last();
    // Twenty steps of half a second, far longer than the timed effects here last, to show that a
    // looping particle system sets no end.
    harness.StepSeconds(10, 0.5f);
    EXPECT_TRUE(fireObject->activeSelf());
    int completed = 0;
    // This handler joins the service's own on the same event, so the count shows how often the
    // effect reports its end.
    fireObject->GetBehaviour<VFXView>()->Completed.Add(
        engine::Delegate<void(VFXView&)>(&completed, [&](VFXView&) { ++completed; }));
    // Cancel works at once: the object is hidden, the event raised and the count lowered with no
    // step in between.
    service->Cancel(fire);
    EXPECT_FALSE(fireObject->activeSelf());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(service->PlayingCount(), 0);
    service->Cancel(fire);  // no longer playing: nothing
    EXPECT_EQ(completed, 1);

    const int puff = service->Play("Prefabs/VFX/Puff", {});
    engine::SceneObject* puffObject = Last();
    service->Cancel(puff);  // while it waits for its delay
    harness.StepSeconds(1, 0.1f);
    EXPECT_FALSE(puffObject->activeSelf());
    // The cancelled effect had already used its id, so the next one is one higher even though its
    // object is reused.
    EXPECT_EQ(service->Play("Prefabs/VFX/Puff", {}), puff + 1);
    EXPECT_EQ(Last(), puffObject);  // it went back to the pool
}

TEST_F(VFXServiceTest, PlayVFXPlaysAtItsOwnPosition) {
    auto* emitter = harness.CreateObject("Emitter");
    emitter->transform().position({4, 4, 0});
    auto* play = emitter->AddBehaviour<PlayVFX>();
    // No service is set yet, so the call logs an error and gives -1, the same value as a failed
    // Play.
    EXPECT_EQ(play->PlayPath("Prefabs/VFX/Spark"), -1);
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "No visual-effect service"));
    play->service = service;
    // The id is 0 because the call made without a service never reached this one.
    EXPECT_EQ(play->PlayPath("Prefabs/VFX/Spark"), 0);
    EXPECT_EQ(Last()->transform().position(), engine::Vector3(4, 4, 0));
}

}  // namespace
