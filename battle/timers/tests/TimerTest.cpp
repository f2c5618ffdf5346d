// Named timers and destroy timers as the timer rules run them frame by frame: events on whole-second
// changes and on expiry, the expired map emptied by the cleanup step, blocked entities standing
// still, and the one-second lifetimes of marker entities.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/timers/DestroyTimerSystem.h"
#include "battle/timers/SkipTimerSystem.h"
#include "battle/timers/TimerExtensions.h"
#include "battle/timers/TimerSystem.h"
#include "core/gameservices/TimeService.h"
#include "core/services/AppServices.h"
#include "core/utils/UtilsErrors.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/gen/CleanupSystems.gen.h"
#include "ecs/events/gen/GameEventSystems.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

// Writes down, per timer event, the elapsed time of timer "t" and whether it is active or expired.
class TimerRecorder : public ITimerListener, public ITimerRemovedListener {
public:
    void OnTimer(GameEntity*, const std::shared_ptr<OrderedMap<std::string, std::shared_ptr<TimerData>>>& active,
                 const std::shared_ptr<OrderedMap<std::string, std::shared_ptr<TimerData>>>& expired) override {
        if (active->contains("t")) lines.push_back("active " + std::to_string(active->at("t")->current));
        if (expired->contains("t")) lines.push_back("expired " + std::to_string(expired->at("t")->current));
    }
    void OnTimerRemoved(GameEntity*) override { lines.push_back("removed"); }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

// The frame's timer part of the root list: timers, events, the timer cleanup and the game cleanup.
class TimerTest : public ::testing::Test {
protected:
    TimerTest() {
        auto locator = std::make_shared<ServiceLocator>();
        auto time = std::make_shared<TimeService>();
        time->OnInit();
        locator->RegisterService<ITimeService>(time);
        GameServices::SetLocator(locator);
        timers = std::make_unique<TimerSystem>(contexts());
        destroyTimers = std::make_unique<DestroyTimerSystem>(contexts());
        events = std::make_unique<GameEventSystems>(contexts());
        cleanup = std::make_unique<GameCleanupSystems>(contexts());
    }
    ~TimerTest() override { GameServices::SetLocator(nullptr); }

    void Frame(float dt) {
        harness.Step(dt);
        static_cast<ecs::IExecuteSystem&>(skips).Execute();
        timers->Execute();
        destroyTimers->Execute();
        static_cast<ecs::IExecuteSystem&>(*events).Execute();
        timers->Cleanup();
        static_cast<ecs::ICleanupSystem&>(*cleanup).Cleanup();
    }
    Contexts& contexts() { return Contexts::sharedInstance(); }
    GameEntity* Entity() { return contexts().game().CreateEntity(); }

    engine::testing::HeadlessEngine harness;
    std::unique_ptr<TimerSystem> timers;
    std::unique_ptr<DestroyTimerSystem> destroyTimers;
    std::unique_ptr<GameEventSystems> events;
    std::unique_ptr<GameCleanupSystems> cleanup;
    SkipTimerSystem skips{Contexts::sharedInstance()};
    TimerRecorder recorder;
};

TEST_F(TimerTest, ATimerSignalsEachWholeSecondStaysAtItsDurationAndExpiresPastIt) {
    GameEntity* e = Entity();
    TimerExtensions::AddTimer(*e, "t", 2.0f, false, std::nullopt, 0.0f);
    TimerExtensions::AddTimer(*e, "long", 10.0f, false, std::nullopt, 0.0f);
    e->AddTimerListener(&recorder);
    e->AddTimerRemovedListener(&recorder);
    const std::vector<std::vector<std::string>> frames = {{"active 0.500000"},  // the add
                                                          {"active 1.000000"},  {}, {"active 2.000000"},
                                                          {"expired 2.500000"}, {}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        Frame(0.5f);
        EXPECT_EQ(recorder.Take(), frames[i]);
        EXPECT_EQ(TimerExtensions::HasTimer(*e, "t"), i < 4);
    }
    // The expired map was emptied in the cleanup step of the frame the timer expired.
    EXPECT_TRUE(e->timer().expiredTimers->empty());

    TimerExtensions::RemoveTimer(*e, "long");
    Frame(0.5f);
    EXPECT_FALSE(e->hasTimer());  // nothing active: the component goes in the cleanup step
    Frame(0.5f);  // whose removal event the next execute pass delivers
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"removed"}));
}

TEST_F(TimerTest, ATimerStartedPastItsDurationExpiresInTheNextPassAndIdsAreUniqueWhileActive) {
    GameEntity* e = Entity();
    TimerExtensions::AddTimer(*e, "t", 1.0f, true, TimerSkipData{"gems", 5}, 3.0f);
    EXPECT_THROW(TimerExtensions::AddTimer(*e, "t", 9.0f, false, std::nullopt, 0.0f), DuplicateKeyException);
    EXPECT_EQ(e->timer().activeTimers->at("t")->duration, 1.0f);  // the refused add changed nothing
    EXPECT_EQ(e->timer().activeTimers->at("t")->skipData, (TimerSkipData{"gems", 5}));
    Frame(0.01f);
    EXPECT_FALSE(e->hasTimer());
    TimerExtensions::AddTimer(*e, "t", 1.0f, false, std::nullopt, 0.0f);  // free again once expired
    EXPECT_TRUE(TimerExtensions::HasTimer(*e, "t"));
}

TEST_F(TimerTest, ABlockedEntitysTimersStandStillUntilTheBlockIsLifted) {
    GameEntity* e = Entity();
    TimerExtensions::AddTimer(*e, "t", 1.0f, false, std::nullopt, 0.0f);
    e->AddBlocked(std::make_shared<std::vector<std::string>>(std::vector<std::string>{"tutorial"}));
    Frame(0.75f);
    Frame(0.75f);
    EXPECT_EQ(e->timer().activeTimers->at("t")->current, 0.0f);
    e->RemoveBlocked();
    Frame(0.75f);
    EXPECT_EQ(e->timer().activeTimers->at("t")->current, 0.75f);
    Frame(0.75f);
    EXPECT_FALSE(e->hasTimer());
}

TEST_F(TimerTest, ADestroyTimerMarksItsEntityWhenNothingIsLeftAndTheEntityGoesThatFrame) {
    GameEntity* e = Entity();
    e->AddDestroyTimer(1.0f);
    const int index = e->creationIndex();
    for (int frame = 1; frame <= 3; ++frame) {
        Frame(0.25f);
        ASSERT_TRUE(e->isEnabled()) << frame;
        EXPECT_FLOAT_EQ(e->destroyTimer().timer, 1.0f - 0.25f * static_cast<float>(frame));
    }
    Frame(0.25f);  // left 0: destroyed, and gone after this frame's cleanup
    EXPECT_FALSE(e->isEnabled() && e->creationIndex() == index);
}

TEST_F(TimerTest, ASkipPaysItsPriceOnceAndExpiresTheTimerThatFrameUnlessItCannotBePaid) {
    MetaEntity* gems = contexts().meta().CreateEntity();
    gems->AddUniqueId("gems");
    gems->AddCurrency(10);
    struct Case {
        const char* name;
        std::optional<TimerSkipData> price;
        double gemsLeft;
        bool expired;
    };
    for (const Case& c :
         {Case{"affordable", TimerSkipData{"gems", 6}, 4, true}, Case{"too dear", TimerSkipData{"gems", 6}, 4, false},
          Case{"no price", std::nullopt, 4, false}}) {
        SCOPED_TRACE(c.name);
        GameEntity* e = Entity();
        TimerExtensions::AddTimer(*e, "t", 100.0f, false, c.price, 0.0f);
        TimerExtensions::AddTimer(*e, "other", 100.0f, false, std::nullopt, 0.0f);
        e->AddSkipTimer("t");
        Frame(0.1f);
        EXPECT_EQ(gems->currency().amount, c.gemsLeft);
        EXPECT_EQ(TimerExtensions::HasTimer(*e, "t"), !c.expired);
        EXPECT_FALSE(e->hasSkipTimer());  // a one-frame request
        e->AddSkipTimer("missing");  // not active: dropped
        Frame(0.1f);
        EXPECT_TRUE(TimerExtensions::HasTimer(*e, "other"));
        e->Destroy();
    }
    EXPECT_EQ(harness.log().Texts(engine::LogLevel::Warning).size(), 1u);  // the timer without a price
}

}  // namespace
