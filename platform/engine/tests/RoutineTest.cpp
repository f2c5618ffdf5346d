// Routines: each kind of wait, waiting on other routines, stopping, owners going away, teardown.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

using engine::Behaviour;
using engine::Routine;
using engine::RoutineHandle;
using engine::SceneObject;
using engine::Time;
using engine::testing::HeadlessEngine;
using Trace = std::vector<std::string>;

class Host : public Behaviour {};

// Sets *flag when destroyed: shows that a routine's frame (and its locals) was freed.
struct Sentinel {
    explicit Sentinel(bool* f) : flag(f) {}
    ~Sentinel() { *flag = true; }
    bool* flag;
};

template <class Wait>
Routine ResumeFrameAfter(Wait wait, int* resumedAt) {
    co_await std::move(wait);
    *resumedAt = Time::frameCount();
}

TEST(RoutineTest, EachWaitResumesInTheExpectedFrame) {
    struct Case {
        const char* name;
        float timeScale;
        std::function<Routine(int*)> make;
        int expectedFrame;  // 0: resumed inside the starting call
    };
    const std::vector<Case> cases = {
        {"next frame", 1.0f, [](int* at) { return ResumeFrameAfter(engine::WaitNextFrame(), at); }, 1},
        {"end of frame", 1.0f, [](int* at) { return ResumeFrameAfter(engine::WaitEndOfFrame(), at); }, 1},
        {"NaN seconds count as zero", 1.0f,
         [](int* at) { return ResumeFrameAfter(engine::WaitSeconds(std::nanf("")), at); }, 1},
        {"zero seconds still waits a frame", 1.0f,
         [](int* at) { return ResumeFrameAfter(engine::WaitSeconds(0.0f), at); }, 1},
        {"scaled seconds at whole frames", 1.0f,
         [](int* at) { return ResumeFrameAfter(engine::WaitSeconds(0.3f), at); }, 3},
        {"scaled seconds under half speed", 0.5f,
         [](int* at) { return ResumeFrameAfter(engine::WaitSeconds(1.0f), at); }, 20},
        {"scaled seconds between frames", 1.0f,
         [](int* at) { return ResumeFrameAfter(engine::WaitSeconds(0.35f), at); }, 4},
        {"real seconds with time stopped", 0.0f,
         [](int* at) { return ResumeFrameAfter(engine::WaitRealSeconds(1.0f), at); }, 10},
        {"condition already true", 1.0f,
         [](int* at) { return ResumeFrameAfter(engine::WaitUntil([] { return true; }), at); }, 0},
        {"condition checked each frame", 1.0f,
         [](int* at) { return ResumeFrameAfter(engine::WaitUntil([] { return Time::frameCount() >= 3; }), at); }, 3},
        {"wait while", 1.0f,
         [](int* at) { return ResumeFrameAfter(engine::WaitWhile([] { return Time::frameCount() < 2; }), at); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int resumedAt = -1;
        HeadlessEngine h;
        Time::timeScale(c.timeScale);
        auto* host = h.CreateObject("Host")->AddBehaviour<Host>();
        host->StartRoutine(c.make(&resumedAt));
        for (int frame = 1; frame <= 25 && resumedAt < 0; ++frame) h.Step(0.1f);
        EXPECT_EQ(resumedAt, c.expectedFrame);
        EXPECT_EQ(h.engine().routineCount(), 0u);
    }
}

Routine Sub(Trace* t, int frames) {
    t->push_back("sub:begin");
    for (int i = 0; i < frames; ++i) co_await engine::WaitNextFrame();
    t->push_back("sub:end@" + std::to_string(Time::frameCount()));
}

Routine Parent(Trace* t) {
    t->push_back("parent:begin");
    co_await Sub(t, 0);  // ends in its first step: no suspension
    t->push_back("parent:after instant sub@" + std::to_string(Time::frameCount()));
    co_await Sub(t, 2);
    t->push_back("parent:after sub@" + std::to_string(Time::frameCount()));
}

Routine Watcher(Trace* t, RoutineHandle other) {
    co_await other;
    t->push_back("watcher@" + std::to_string(Time::frameCount()));
}

// A condition whose captures own their state, named before the wait, keeps that state alive
// when it already holds; as a temporary inside the co_await it is refused at compile time.
Routine WaitOnOwnedState(std::shared_ptr<int> state, long* useCountAfter) {
    auto ready = [state] { return *state == 1; };
    co_await engine::WaitUntil(ready);
    auto stillWaiting = [state] { return *state != 1; };
    co_await engine::WaitWhile(stillWaiting);
    *useCountAfter = state.use_count();
}

auto OWNING_CONDITION = [state = std::make_shared<int>(1)] { return *state == 1; };
static_assert(!std::is_constructible_v<engine::WaitUntil, decltype(OWNING_CONDITION)>);
static_assert(!std::is_constructible_v<engine::WaitWhile, decltype(OWNING_CONDITION)>);
static_assert(std::is_constructible_v<engine::WaitUntil, decltype(OWNING_CONDITION)&>);
static_assert(std::is_constructible_v<engine::WaitUntil, decltype([] { return true; })>);

TEST(RoutineTest, ANamedConditionKeepsItsCapturedStateAlive) {
    HeadlessEngine h;
    auto* host = h.CreateObject("Host")->AddBehaviour<Host>();
    auto state = std::make_shared<int>(1);
    long useCountAfter = 0;
    host->StartRoutine(WaitOnOwnedState(state, &useCountAfter));
    // The routine ran to its end inside the start: its parameter and the two lambdas held copies.
    EXPECT_EQ(useCountAfter, 4);
    EXPECT_EQ(state.use_count(), 1);
    EXPECT_EQ(*state, 1);
}

TEST(RoutineTest, WaitingOnAnotherRoutineResumesWhenItEnds) {
    Trace t;  // outlives the engine, whose teardown still runs callbacks
    HeadlessEngine h;
    auto* host = h.CreateObject("Host")->AddBehaviour<Host>();
    const RoutineHandle parent = host->StartRoutine(Parent(&t));
    host->StartRoutine(Watcher(&t, parent));
    h.StepFrames(3);
    EXPECT_EQ(t, (Trace{"parent:begin", "sub:begin", "sub:end@0", "parent:after instant sub@0", "sub:begin",
                        "sub:end@2", "parent:after sub@2", "watcher@2"}));
    EXPECT_FALSE(host->IsRoutineRunning(parent));

    // Waiting on a routine that has already ended does not suspend.
    t.clear();
    host->StartRoutine(Watcher(&t, parent));
    EXPECT_EQ(t, (Trace{"watcher@3"}));
}

TEST(RoutineTest, StoppingARoutineStopsTheSubRoutineItAwaits) {
    Trace t;  // outlives the engine, whose teardown still runs callbacks
    HeadlessEngine h;
    auto* host = h.CreateObject("Host")->AddBehaviour<Host>();
    const RoutineHandle parent = host->StartRoutine(Parent(&t));
    h.Step();
    EXPECT_EQ(h.engine().routineCount(), 2u);  // the parent and its sub-routine
    host->StopRoutine(parent);
    EXPECT_EQ(h.engine().routineCount(), 0u);
    h.StepFrames(3);
    EXPECT_EQ(t.back(), "sub:begin");
}

Routine StopsItself(Trace* t, Behaviour* owner, const RoutineHandle* self, bool* freed) {
    Sentinel s(freed);
    t->push_back("step 1");
    co_await engine::WaitNextFrame();
    owner->StopRoutine(*self);
    t->push_back("rest of step 2");  // the current step still runs to its next wait
    co_await engine::WaitNextFrame();
    t->push_back("never");
}

Routine Forever(Trace* t, std::string name, bool* freed) {
    Sentinel s(freed);
    for (;;) {
        t->push_back(name + "@" + std::to_string(Time::frameCount()));
        co_await engine::WaitNextFrame();
    }
}

class Stopper : public Behaviour {
public:
    RoutineHandle target;
    Behaviour* owner = nullptr;

protected:
    void Update() override {
        if (Time::frameCount() == 2) owner->StopRoutine(target);
    }
};

TEST(RoutineTest, StopFromInsideTheRoutineAndFromACallback) {
    Trace t;  // outlives the engine, whose teardown still runs callbacks
    bool freedSelf = false, freedOther = false, freedAll = false;
    RoutineHandle self;
    HeadlessEngine h;
    auto* host = h.CreateObject("Host")->AddBehaviour<Host>();
    self = host->StartRoutine(StopsItself(&t, host, &self, &freedSelf));
    auto* stopper = h.CreateObject("Stopper")->AddBehaviour<Stopper>();
    stopper->owner = host;
    stopper->target = host->StartRoutine(Forever(&t, "other", &freedOther));
    // A handle belongs to its behaviour: another behaviour cannot stop it.
    stopper->StopRoutine(stopper->target);
    EXPECT_TRUE(host->IsRoutineRunning(stopper->target));

    h.StepFrames(3);
    EXPECT_EQ(t, (Trace{"step 1", "other@0", "rest of step 2", "other@1"}));
    EXPECT_TRUE(freedSelf);
    EXPECT_TRUE(freedOther);

    host->StartRoutine(Forever(&t, "all", &freedAll));
    host->StopAllRoutines();
    EXPECT_TRUE(freedAll);
    host->StopRoutine(RoutineHandle());  // empty and ended handles are ignored
    host->StopRoutine(self);
    EXPECT_EQ(h.engine().routineCount(), 0u);
}

// On disable, starts a routine on another behaviour (the one given).
class StartsOnDisable : public Behaviour {
public:
    Behaviour* target = nullptr;
    Trace* trace = nullptr;
    bool* freed = nullptr;

protected:
    void OnDisable() override { lastHandle = target->StartRoutine(Forever(trace, "late", freed)); }

public:
    RoutineHandle lastHandle;
};

TEST(RoutineTest, RoutinesEndWithTheirOwner) {
    Trace t;  // outlives the engine, whose teardown still runs callbacks
    bool destroyedFreed = false, deactivatedFreed = false, refusedFreed = false, behaviourFreed = false;
    HeadlessEngine h;
    SceneObject* obj = h.CreateObject("Owner");
    auto* host = obj->AddBehaviour<Host>();
    // (A refused routine never runs, so its sentinel is never built; ASan checks that its frame is freed.)
    host->StartRoutine(Forever(&t, "a", &destroyedFreed));

    // Destroying the object ends its routines at the end of the frame.
    engine::Destroy(obj);
    h.Step();
    EXPECT_TRUE(destroyedFreed);
    EXPECT_EQ(t, (Trace{"a@0", "a@1"}));

    // Destroying only the behaviour ends its routines too.
    SceneObject* other = h.CreateObject("Other");
    auto* second = other->AddBehaviour<Host>();
    second->StartRoutine(Forever(&t, "b", &behaviourFreed));
    engine::Destroy(second);
    h.Step();
    EXPECT_TRUE(behaviourFreed);

    // Becoming inactive ends them at once; an inactive object refuses new ones.
    auto* third = other->AddBehaviour<Host>();
    third->StartRoutine(Forever(&t, "c", &deactivatedFreed));
    other->SetActive(false);
    EXPECT_TRUE(deactivatedFreed);
    const RoutineHandle refused = third->StartRoutine(Forever(&t, "d", &refusedFreed));
    EXPECT_FALSE(refused.valid());
    EXPECT_FALSE(refusedFreed);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "the object is inactive"));
    EXPECT_EQ(std::count(t.begin(), t.end(), "d@" + std::to_string(Time::frameCount())), 0);
    EXPECT_EQ(h.engine().routineCount(), 0u);

    // While a tree is destroyed, a callback cannot start routines on any part of it.
    bool lateFreed = false;
    SceneObject* tree = h.CreateObject("Tree");
    auto* starter = tree->AddBehaviour<StartsOnDisable>();
    starter->target = h.CreateObject("Leaf", tree)->AddBehaviour<Host>();
    starter->trace = &t;
    starter->freed = &lateFreed;
    engine::Destroy(tree);
    h.Step();
    EXPECT_EQ(h.engine().routineCount(), 0u);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "it is being destroyed"));
}

Routine Throws(Trace* t) {
    t->push_back("before");
    co_await engine::WaitNextFrame();
    throw std::runtime_error("routine failed");
}

Routine AwaitsThrowingSub(Trace* t) {
    co_await Throws(t);
    t->push_back("parent goes on");
}

TEST(RoutineTest, AnExceptionEndsOnlyTheRoutineThatThrew) {
    Trace t;  // outlives the engine, whose teardown still runs callbacks
    bool freed = false;
    int unused = -1;
    HeadlessEngine h;
    auto* host = h.CreateObject("Host")->AddBehaviour<Host>();
    const RoutineHandle failing = host->StartRoutine(Throws(&t));
    host->StartRoutine(Forever(&t, "healthy", &freed));
    host->StartRoutine(AwaitsThrowingSub(&t));
    host->StartRoutine(ResumeFrameAfter(engine::WaitUntil([] {
                                            if (Time::frameCount() == 1) throw std::runtime_error("condition failed");
                                            return false;
                                        }),
                                        &unused));
    h.StepFrames(2);
    EXPECT_FALSE(host->IsRoutineRunning(failing));
    EXPECT_EQ(h.log().Texts(engine::LogLevel::Exception),
              (std::vector<std::string>{"routine failed", "routine failed", "condition failed"}));
    EXPECT_EQ(std::count(t.begin(), t.end(), "parent goes on"), 1);
    EXPECT_EQ(std::count(t.begin(), t.end(), "healthy@2"), 1);
    EXPECT_EQ(h.engine().routineCount(), 1u);
}

TEST(RoutineTest, TeardownFreesPendingRoutinesWithoutResumingThem) {
    Trace t;
    bool freedNext = false, freedSeconds = false, freedEnd = false, freedNested = false;
    {
        HeadlessEngine h;
        auto* host = h.CreateObject("Host")->AddBehaviour<Host>();
        host->StartRoutine(Forever(&t, "next", &freedNext));
        host->StartRoutine([](bool* f) -> Routine {
            Sentinel s(f);
            co_await engine::WaitSeconds(100.0f);
        }(&freedSeconds));
        host->StartRoutine([](bool* f) -> Routine {
            Sentinel s(f);
            co_await engine::WaitEndOfFrame();
            co_await engine::WaitEndOfFrame();
        }(&freedEnd));
        const RoutineHandle parent = host->StartRoutine(Parent(&t));
        host->StartRoutine([](bool* f, RoutineHandle p) -> Routine {
            Sentinel s(f);
            co_await p;
        }(&freedNested, parent));
        h.Step();
        t.clear();
    }
    EXPECT_TRUE(freedNext && freedSeconds && freedEnd && freedNested);
    EXPECT_TRUE(t.empty());
}

}  // namespace
