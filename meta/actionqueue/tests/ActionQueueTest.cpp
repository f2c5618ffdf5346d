// The queue runs one action at a time in push order: an idle queue starts a pushed action inside
// Push, an action completing in Start or Update is followed at once, completions of actions that
// are not running are ignored, a paused queue only creates, and named queues run independently.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/gameservices/TimeService.h"
#include "core/services/AppServices.h"
#include "meta/actionqueue/ActionQueueService.h"
#include "meta/actionqueue/Actions.h"
#include "platform/engine/Time.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "startup/testing/TestServices.h"

namespace {

using Journal = std::vector<std::string>;

// Writes "<name>.<step>" for each call; completes in Start, after some Updates, or when told.
class ScriptedAction : public AbstractAction {
public:
    ScriptedAction(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
    void Create() override { Write("create"); }
    void Start() override {
        Write("start");
        if (completeInStart) CompleteAction();
    }
    void End() override { Write("end"); }
    void Update() override {
        Write("update");
        if (onUpdate) onUpdate();
        if (--updatesLeft == 0) CompleteAction();
    }
    // A completion raised from outside the queue (an event of the frame).
    void Finish() { CompleteAction(); }

    bool completeInStart = false;
    int updatesLeft = -1;  // never by default
    std::function<void()> onUpdate;

private:
    void Write(const char* step) { journal_.push_back(name_ + "." + step); }
    std::string name_;
    Journal& journal_;
};

class ActionQueueTest : public ::testing::Test {
protected:
    // One frame of `dt` unscaled seconds, then one pass over the queues.
    void Frame(float dt = 0.125f) {
        harness.Step(dt);
        service.Update();
    }
    std::shared_ptr<ScriptedAction> Scripted(const std::string& name) {
        return std::make_shared<ScriptedAction>(name, journal);
    }
    // The journal since the last call.
    Journal Take() { return std::exchange(journal, {}); }

    engine::testing::HeadlessEngine harness;
    startup_testing::TestServices services{harness.dataPath().string()};
    ActionQueueService service;
    Journal journal;
};

TEST_F(ActionQueueTest, AWaitCountsScaledTimeAndTheCallbackRunsInThePassAfterIt) {
    engine::Time::timeScale(2.0f);  // a frame of 0.125 s counts 0.25 s
    ActionQueue& queue = service.DefaultQueue();
    EXPECT_EQ(&queue, &service["default"]);
    queue.Push(std::make_shared<WaitForSecondsAction>(1.0f));
    int calls = 0;
    queue.Push(std::make_shared<CallbackAction>([&calls] { return ++calls > 0; }));
    for (int pass = 1; pass <= 4; ++pass) {
        Frame();
        EXPECT_EQ(calls, 0) << "pass " << pass;
    }
    EXPECT_TRUE(queue.HasAction());  // the wait has ended; the callback has started
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(queue.HasAction());
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionQueueTest, PushStartsAnIdleQueueAndEveryCompletionStartsTheNextAtOnce) {
    ActionQueue& queue = service.DefaultQueue();
    auto a = Scripted("a");
    a->completeInStart = true;
    queue.Push(a);
    EXPECT_EQ(Take(), (Journal{"a.create", "a.start", "a.end"}));
    EXPECT_FALSE(queue.HasAction());

    auto b = Scripted("b");
    auto c = Scripted("c");
    c->completeInStart = true;
    queue.Push(b);
    queue.Push(c);
    EXPECT_EQ(Take(), (Journal{"b.create", "b.start", "c.create"}));  // c is made while it waits

    c->Finish();  // not the running action: ignored
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(queue.HasAction());

    auto d = Scripted("d");
    d->updatesLeft = 1;
    auto e = Scripted("e");
    queue.Push(d);
    queue.Push(e);
    Take();
    b->Finish();  // from outside the queue's pass: c passes, d starts
    EXPECT_EQ(Take(), (Journal{"b.end", "c.start", "c.end", "d.start"}));
    Frame();  // d completes in its Update: e starts in the same pass, its first Update comes next
    EXPECT_EQ(Take(), (Journal{"d.update", "d.end", "e.start"}));
    Frame();
    EXPECT_EQ(Take(), (Journal{"e.update"}));
    b->Finish();  // an ended action's completion reaches nothing
    EXPECT_TRUE(Take().empty());
}

TEST_F(ActionQueueTest, APausedQueueCreatesButStartsAndStepsNothing) {
    ActionQueue& queue = service.DefaultQueue();
    auto running = Scripted("running");
    queue.Push(running);
    queue.Status = ActionQueueStatus::Paused;
    auto waiting = Scripted("waiting");
    waiting->completeInStart = true;
    queue.Push(waiting);
    Frame();
    EXPECT_EQ(Take(), (Journal{"running.create", "running.start", "waiting.create"}));
    running->Finish();  // ended, but nothing starts while paused
    EXPECT_EQ(Take(), (Journal{"running.end"}));
    EXPECT_TRUE(queue.HasAction());

    queue.Status = ActionQueueStatus::Running;
    Frame();
    EXPECT_TRUE(Take().empty());  // resuming starts nothing by itself: the next push does
    queue.Push(Scripted("next"));
    EXPECT_EQ(Take(), (Journal{"next.create", "waiting.start", "waiting.end", "next.start"}));
}

TEST_F(ActionQueueTest, NamedQueuesRunIndependently) {
    service.DefaultQueue().Push(std::make_shared<WaitForSecondsAction>(60.0f));
    auto fx = Scripted("fx");
    fx->updatesLeft = 2;
    // A queue made from inside the pass is first stepped in the next pass.
    fx->onUpdate = [this] {
        if (!service["late"].HasAction()) service["late"].Push(Scripted("late"));
    };
    service["fx"].Push(fx);
    EXPECT_EQ(&service["fx"], &service["fx"]);
    Take();
    Frame();
    EXPECT_EQ(Take(), (Journal{"fx.update", "late.create", "late.start"}));
    Frame();
    EXPECT_EQ(Take(), (Journal{"fx.update", "fx.end", "late.update"}));
    EXPECT_FALSE(service["fx"].HasAction());
    EXPECT_TRUE(service.DefaultQueue().HasAction());
}

}  // namespace
