// The queue runs one action at a time in push order; actions that complete at once pass in the
// same call; the wait counts scaled frame time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/gameservices/TimeService.h"
#include "core/services/AppServices.h"
#include "meta/actionqueue/ActionQueueService.h"
#include "meta/actionqueue/Actions.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

class ActionQueueTest : public ::testing::Test {
protected:
    ActionQueueTest() {
        auto locator = std::make_shared<ServiceLocator>();
        auto time = std::make_shared<TimeService>();
        time->OnInit();
        locator->RegisterService<ITimeService>(time);
        GameServices::SetLocator(locator);
    }
    ~ActionQueueTest() override { GameServices::SetLocator(nullptr); }
    // One frame of `dt`, then one step of the queues.
    void Frame(float dt) {
        harness.Step(dt);
        service.Update();
    }

    engine::testing::HeadlessEngine harness;
    ActionQueueService service;
    std::vector<std::string> log;
};

TEST_F(ActionQueueTest, AWaitThenACallbackRunInOrderAndTheNextStartsAtOnce) {
    ActionQueue& queue = service.DefaultQueue();
    EXPECT_EQ(&queue, &service["default"]);
    queue.Push(std::make_shared<WaitForSecondsAction>(0.5f));
    queue.Push(std::make_shared<CallbackAction>([this] {
        log.push_back("callback");
        return true;
    }));
    queue.Push(std::make_shared<CallbackAction>([this] {
        log.push_back("second");
        return log.size() >= 3;  // done on its second run
    }));
    EXPECT_TRUE(queue.HasAction());
    for (int i = 0; i < 7; ++i) Frame(1.0f / 16);  // 0.4375 s
    EXPECT_TRUE(log.empty());
    Frame(1.0f / 16);  // the wait ends; the callback runs in the next step
    EXPECT_TRUE(log.empty());
    Frame(1.0f / 16);
    EXPECT_EQ(log, (std::vector<std::string>{"callback"}));
    Frame(1.0f / 16);
    Frame(1.0f / 16);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "second", "second"}));
    EXPECT_FALSE(queue.HasAction());

    // A paused queue steps nothing.
    queue.Status = ActionQueueStatus::Paused;
    queue.Push(std::make_shared<CallbackAction>([this] {
        log.push_back("paused");
        return true;
    }));
    Frame(1.0f / 16);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_TRUE(queue.HasAction());
}

}  // namespace
