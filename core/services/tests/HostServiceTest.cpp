/*
 * Drives the host service frame by frame on a headless engine and checks what it runs and when:
 * listener lists, delayed calls and attached routines. Each test steps the harness itself, so
 * results are exact frame counts rather than timings. Listeners append to the fixture's call list,
 * which therefore shows order as well as presence. The host is initialised in the fixture's
 * constructor and is usable from the first line of each test.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/services/HostService.h"
#include "platform/engine/Time.h"
#include "platform/engine/testing/HeadlessEngine.h"

using engine::LogLevel;

namespace {

using Listener = IHostService::Listener;
using FlagListener = IHostService::FlagListener;
using Lines = std::vector<std::string>;

// Never ends by itself, so a test can see whether something else stopped it. The count goes up
// before the first wait: attaching gives 1, and two more frames give 3.
engine::Routine Ticker(int* steps) {
    for (;;) {
        ++*steps;
        co_await engine::WaitNextFrame();
    }
}

class HostServiceTest : public ::testing::Test {
protected:
    HostServiceTest() : host(std::make_shared<HostService>()) { host->OnInit(); }

    // A listener that records `name` under the identity of `token`.
    Listener Recorder(const void* token, std::string name) {
        // Listeners are matched by token, not by what the lambda does, so a recorder with an empty
        // name is enough to remove one added under the same token.
        return Listener(token, [this, name] { calls.push_back(name); });
    }

    engine::testing::HeadlessEngine harness;
    std::shared_ptr<HostService> host;
    Lines calls;
    // Only the addresses matter; the values are not read.
    int a = 0, b = 0, c = 0;  // listener identities
};

TEST_F(HostServiceTest, OwnsAPersistentHostObject) {
    EXPECT_EQ(host->GetStatus(), ServiceStatus::INITIALIZED);
    engine::SceneObject* object = harness.engine().Find("HostService");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->isDontDestroyOnLoad());
    // The controller on the scene object is the very one that the service hands out, not a second
    // copy.
    EXPECT_EQ(object->GetBehaviour<HostController>(), host->controller());
}

TEST_F(HostServiceTest, ListenerListsHoldEachListenerOnce) {
    host->AddUpdateListener(Recorder(&a, "a"));
    host->AddUpdateListener(Recorder(&a, "a again"));  // the same identity: not added
    host->AddUpdateListener(Recorder(&b, "b"));
    host->RemoveUpdateListener(Recorder(&c, ""));  // never added: nothing changes
    harness.Step();
    EXPECT_EQ(calls, (Lines{"a", "b"}));

    host->RemoveUpdateListener(Recorder(&a, ""));
    calls.clear();
    harness.Step();
    EXPECT_EQ(calls, Lines{"b"});
}

TEST_F(HostServiceTest, DispatchUsesASnapshotOfTheList) {
    // The first listener changes the list while it is being dispatched. In frame one the snapshot
    // still holds a and b, so both run and c does not; in frame two only c is left.
    host->AddUpdateListener(Listener(&a, [this] {
        calls.push_back("a");
        host->RemoveUpdateListener(Recorder(&a, ""));
        host->RemoveUpdateListener(Recorder(&b, ""));  // removed later in the list: still called now
        host->AddUpdateListener(Recorder(&c, "c"));  // added: first called next frame
    }));
    host->AddUpdateListener(Recorder(&b, "b"));
    harness.Step();
    EXPECT_EQ(calls, (Lines{"a", "b"}));
    calls.clear();
    harness.Step();
    EXPECT_EQ(calls, Lines{"c"});
}

TEST_F(HostServiceTest, AFailingListenerEndsOnlyThatDispatch) {
    host->AddUpdateListener(Listener(&a, [this] {
        calls.push_back("a");
        // Throws in the first frame only, so the second step shows that the failing listener stays
        // registered and that b, skipped once, gets its turn again.
        if (engine::Time::frameCount() == 1) throw std::runtime_error("listener failed");
    }));
    host->AddUpdateListener(Recorder(&b, "b"));
    harness.Step();
    EXPECT_EQ(calls, Lines{"a"});
    EXPECT_TRUE(harness.log().Contains(LogLevel::Exception, "listener failed"));
    harness.Step();
    // One "a" from the failed frame, then "a" and "b" from the complete one.
    EXPECT_EQ(calls, (Lines{"a", "a", "b"}));
}

TEST_F(HostServiceTest, ApplicationEventsReachTheirLists) {
    // The same token is used in four different lists: identity counts within one list, not across
    // them.
    host->AddPauseListener(FlagListener(&a, [this](bool p) { calls.push_back(p ? "paused" : "resumed"); }));
    host->AddFocusListener(FlagListener(&a, [this](bool f) { calls.push_back(f ? "focus" : "no focus"); }));
    host->AddApplicationQuitListener(Recorder(&a, "quit"));
    int fixedSteps = 0;
    host->AddFixedUpdateListener(Listener(&a, [&] { ++fixedSteps; }));
    // Queued events wait for the next step and are then delivered in the order they were queued,
    // pause and focus mixed.
    harness.QueuePause(true);
    harness.QueueFocus(false);
    harness.QueuePause(false);
    harness.Step(0.1f);
    EXPECT_EQ(calls, (Lines{"paused", "no focus", "resumed"}));
    EXPECT_EQ(fixedSteps, 5);  // 0.1 s of 0.02 s fixed steps
    harness.QueueQuit();
    harness.Step();
    EXPECT_EQ(calls.back(), "quit");
}

TEST_F(HostServiceTest, DelayedCallByFrameCountsFrameEnds) {
    struct Case {
        float frames;
        int framesLater;  // -1: inside the call
    };
    // Zero and negative counts run at once. Otherwise the count is of frame ends, the current
    // frame's included, with fractions rounded up: 1 runs in the same frame, 2 one frame later,
    // and 2.5 takes three frame ends, so two frames later.
    const Case cases[] = {{0.0f, -1}, {-3.0f, -1}, {1.0f, 0}, {2.0f, 1}, {2.5f, 2}};
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.frames);
        // A value no frame count can have, so a call that never happens fails the comparison.
        int calledAt = -100;
        int startedAt = -100;
        bool insideCall = false;
        bool returned = false;
        // Scheduled from inside a frame, so "the current frame" is that frame.
        host->AddUpdateListener(Listener(&a, [&] {
            // The listener takes itself off, so each case schedules once. The empty lambda is fine
            // because only the identity is compared.
            host->RemoveUpdateListener(Listener(&a, [] {}));
            startedAt = engine::Time::frameCount();
            host->DelayedCallByFrame(cs.frames, [&] {
                calledAt = engine::Time::frameCount();
                // True only when the callback runs before DelayedCallByFrame has returned. This
                // separates an immediate call from one made later in the same frame, which the
                // frame count cannot do.
                insideCall = !returned;
            });
            returned = true;
        }));
        // Five frames outlast the longest wait in the table; the callback refers to locals of this
        // iteration and must run before it ends.
        harness.StepFrames(5);
        if (cs.framesLater < 0) {
            EXPECT_TRUE(insideCall);
            EXPECT_EQ(calledAt, startedAt);
        } else {
            EXPECT_FALSE(insideCall);
            EXPECT_EQ(calledAt, startedAt + cs.framesLater);
        }
    }
}

TEST_F(HostServiceTest, DelayedCallWaitsScaledSeconds) {
    int calls035 = 0;
    host->DelayedCall(0.35f, [&] { ++calls035; });
    harness.StepFrames(20);  // 0.333 s
    EXPECT_EQ(calls035, 0);
    harness.Step();  // 0.35 s
    EXPECT_EQ(calls035, 1);
    harness.StepFrames(30);
    EXPECT_EQ(calls035, 1);

    // At half speed the same wait takes twice the frames.
    engine::Time::timeScale(0.5f);
    int halfSpeed = 0;
    host->DelayedCall(0.35f, [&] { ++halfSpeed; });
    // Each frame now adds half of 1/60 s: 41 frames give about 0.342 s, short of 0.35, and the
    // 42nd reaches it.
    harness.StepFrames(41);
    EXPECT_EQ(halfSpeed, 0);
    harness.Step();
    EXPECT_EQ(halfSpeed, 1);
}

TEST_F(HostServiceTest, AttachedRoutinesStepUntilKilled) {
    int steps = 0;
    const engine::RoutineHandle handle = host->AttachRoutine(Ticker(&steps));
    EXPECT_EQ(steps, 1);  // the first step runs inside the call
    harness.StepFrames(2);
    EXPECT_EQ(steps, 3);
    // The handle returned by AttachRoutine is what stops the routine; the count stays at 3
    // afterwards.
    host->KillRoutine(handle);
    harness.StepFrames(2);
    EXPECT_EQ(steps, 3);
}

TEST_F(HostServiceTest, NothingRunsAfterTheHostIsDestroyed) {
    int steps = 0;
    int delayed = 0;
    host->AttachRoutine(Ticker(&steps));
    host->DelayedCallByFrame(1, [&] { ++delayed; });
    host->AddUpdateListener(Recorder(&a, "a"));
    // A running routine, a pending delayed call and a listener are all outstanding here. The
    // single step counted below was taken inside AttachRoutine, before the destroy.
    host->OnDestroy();
    EXPECT_EQ(host->GetStatus(), ServiceStatus::DESTROYED);
    harness.StepFrames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(delayed, 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(harness.engine().Find("HostService"), nullptr);
    EXPECT_EQ(host->controller(), nullptr);

    // After the destroy, starting a routine or a delayed call throws, whereas adding a listener is
    // silently ignored. Callers that may run during shutdown have to expect both.
    EXPECT_THROW(host->AttachRoutine(Ticker(&steps)), engine::DestroyedObjectException);
    EXPECT_THROW(host->DelayedCall(1.0f, [] {}), engine::DestroyedObjectException);
    host->AddUpdateListener(Recorder(&a, "late"));  // nothing to add to: no effect
    host->OnDestroy();  // a second destroy finds nothing to do
}

}  // namespace
