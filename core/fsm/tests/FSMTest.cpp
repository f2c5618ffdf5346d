/*
 * Drives the state machine and its progress reporter through small graphs and compares the exact
 * order of what happens. States, machine events and progress reports write lines into one shared
 * trace, which a test empties between steps, so each expectation covers only the step before it.
 * Most tests register states first, then transitions, then the watchers, because transitions from
 * an unregistered state are dropped and listeners hear only later changes. The last test reads the
 * captured log instead.
 */
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/fsm/FSM.h"
#include "core/fsm/FSMProgression.h"
#include "core/logging/Dbg.h"
#include "platform/engine/testing/LogCapture.h"

// Zero comes first on purpose: a machine that has never been started holds the value-initialised
// state, which is Zero here.
enum class S {
    Zero,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H
};
// This enumeration has no name function, so its values are written as numbers; the logging test
// relies on Stop being 2.
enum class Ev {
    Go,
    Fail,
    Stop,
    Other
};

// Stands outside the anonymous namespace, beside S, so that argument-dependent lookup from
// fsm_detail finds it. The array is indexed by the enumerator's value and must keep the order of
// S.
std::string_view FSMStateName(S s) {
    static constexpr std::string_view names[] = {"Zero", "A", "B", "C", "D", "E", "F", "G", "H"};
    return names[static_cast<int>(s)];
}

namespace {

using Machine = FSM<S, Ev>;
using Progress = FSMProgression<S, Ev>;

// Records what happens, in order, in one shared trace.
struct Trace {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

// Writes one line before the onEnter hook and another after it, so that whatever the hook triggers
// shows up between "enter" and "entered" in the trace.
class TraceState : public FSMState<S, Ev> {
public:
    TraceState(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    std::function<void(TraceState&)> onEnter;
    void OnEnter() override {
        trace_.Add("enter " + name_);
        if (onEnter) onEnter(*this);
        trace_.Add("entered " + name_);
    }
    void OnExit() override { trace_.Add("exit " + name_); }

private:
    Trace& trace_;
    std::string name_;
};

class FSMTest : public ::testing::Test {
protected:
    // The reference stays valid after the move because only the owning pointer changes hands; the
    // machine then keeps the state alive. A test can therefore set onEnter afterwards, as long as
    // it does so before the state is entered.
    TraceState& Add(S id, bool initial = false) {
        auto state = std::make_unique<TraceState>(trace, std::string(FSMStateName(id)));
        TraceState& ref = *state;
        fsm.AddState(id, std::move(state), initial);
        return ref;
    }
    void Watch(Progress& progress) {
        progress.OnProgression.Add(engine::Delegate<void(Progress*, const FSMProgressionEventArgs&)>(
            this, [this](Progress*, const FSMProgressionEventArgs& e) {
                trace.Add(fmt::format("report {}/{}", e.current, e.max));
            }));
    }
    void WatchMachine() {
        fsm.OnStateChanged.Add(engine::Delegate<void(Machine*, const StateChangedEventArgs<S>&)>(
            this, [this](Machine*, const StateChangedEventArgs<S>& e) {
                trace.Add(fmt::format("changed {}", FSMStateName(e.state)));
            }));
        fsm.OnCompleted.Add(engine::Delegate<void(Machine*)>(this, [this](Machine*) { trace.Add("completed"); }));
    }
    // Hands over the lines and leaves the trace empty for the next step.
    std::vector<std::string> Take() { return std::exchange(trace.lines, {}); }

    // Declared before the machine so that it is destroyed after it: the states owned by the
    // machine hold references to this trace.
    Trace trace;
    Machine fsm;
};

using Lines = std::vector<std::string>;

TEST_F(FSMTest, RunsThroughItsStatesAndEndsOnAnEndEvent) {
    Add(S::A, true);
    Add(S::B);
    Add(S::C);
    fsm.AddTransition(S::A, Ev::Go, S::B);
    fsm.AddTransition(S::B, Ev::Go, S::C);
    fsm.AddEndTransition(S::C, Ev::Go);
    // Created before WatchMachine adds its listener, which is why "report" precedes "changed" in
    // the expected lines. As a local it also goes away before the fixture's machine, from which
    // its destructor removes its listener.
    Progress progress(fsm);
    for (S s : {S::A, S::B, S::C}) progress.RegisterState(s);
    Watch(progress);
    WatchMachine();

    fsm.Start();
    EXPECT_EQ(Take(), (Lines{"report 1/3", "changed A", "enter A", "entered A"}));
    fsm.SendEvent(Ev::Go);
    EXPECT_EQ(Take(), (Lines{"exit A", "report 2/3", "changed B", "enter B", "entered B"}));
    fsm.SendEvent(Ev::Go);
    EXPECT_EQ(Take(), (Lines{"exit B", "report 3/3", "changed C", "enter C", "entered C"}));
    fsm.SendEvent(Ev::Go);
    EXPECT_EQ(Take(), (Lines{"exit C", "completed"}));
    EXPECT_FALSE(fsm.isRunning());
    EXPECT_EQ(fsm.currentState(), S::C);

    // After the end an event is still looked up in the last state: the end event ends it again.
    fsm.SendEvent(Ev::Go);
    EXPECT_EQ(Take(), (Lines{"exit C", "completed"}));
}

TEST_F(FSMTest, UnknownEventsAreIgnored) {
    Add(S::A, true);
    Add(S::B);
    fsm.AddTransition(S::A, Ev::Go, S::B);
    WatchMachine();
    fsm.Start();
    Take();
    fsm.SendEvent(Ev::Other);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(fsm.currentState(), S::A);
    EXPECT_TRUE(fsm.isRunning());
}

TEST_F(FSMTest, AnyTransitionReachesOnlyStatesAddedBeforeIt) {
    Add(S::A, true);
    Add(S::B);
    // Only A and B receive the transition. Its target F is not registered yet, which is allowed
    // because a target is looked up only when it is entered.
    fsm.AddAnyTransition(Ev::Fail, S::F);
    Add(S::C);
    Add(S::F);
    fsm.AddTransition(S::F, Ev::Go, S::C);

    fsm.Start();
    fsm.SendEvent(Ev::Fail);
    EXPECT_EQ(fsm.currentState(), S::F);
    // A direct change needs no transition; it puts the machine in B to show that B got the Fail
    // transition as well as A.
    fsm.ChangeState(S::B);
    fsm.SendEvent(Ev::Fail);
    EXPECT_EQ(fsm.currentState(), S::F);
    fsm.SendEvent(Ev::Go);
    // C was added after the any-transition, so it has no entry for Fail and the machine stays
    // where it is.
    fsm.SendEvent(Ev::Fail);
    EXPECT_EQ(fsm.currentState(), S::C);
}

TEST_F(FSMTest, AStateThatSendsFromOnEnterIsExitedBeforeItsEntryReturns) {
    Add(S::A, true).onEnter = [](TraceState& s) { s.SendEvent(Ev::Go); };
    Add(S::B).onEnter = [](TraceState& s) { s.SendEvent(Ev::Go); };
    Add(S::C);
    fsm.AddTransition(S::A, Ev::Go, S::B);
    fsm.AddTransition(S::B, Ev::Go, S::C);
    WatchMachine();

    fsm.Start();
    // The "entered" lines come out in reverse, C, B, A, because each entry returns only after the
    // change nested inside it has finished.
    EXPECT_EQ(Take(), (Lines{"changed A", "enter A", "exit A", "changed B", "enter B", "exit B", "changed C", "enter C",
                             "entered C", "entered B", "entered A"}));
    EXPECT_EQ(fsm.currentState(), S::C);
}

TEST_F(FSMTest, ProgressAddsTheStatesOwnFraction) {
    const S ids[] = {S::A, S::B, S::C, S::D, S::E, S::F, S::G, S::H};
    for (S id : ids) {
        TraceState& s = Add(id, id == S::A);
        if (id == S::E) s.onEnter = [](TraceState& self) { self.CurrentProgression(0.5f); };
    }
    for (int i = 0; i + 1 < 8; ++i) fsm.AddTransition(ids[i], Ev::Go, ids[i + 1]);
    Progress progress(fsm);
    for (S id : ids) progress.RegisterState(id);
    Watch(progress);

    fsm.Start();
    // Start enters A as the first state and four events lead on to E, the fifth. Its entry is
    // reported as 5, then its hook sets 0.5 and gives 5.5.
    for (int i = 0; i < 4; ++i) fsm.SendEvent(Ev::Go);
    std::vector<std::string> reports;
    for (const auto& l : Take())
        if (l.starts_with("report")) reports.push_back(l);
    EXPECT_EQ(reports, (Lines{"report 1/8", "report 2/8", "report 3/8", "report 4/8", "report 5/8", "report 5.5/8"}));

    // The same value again still reports; a state no longer followed reports nothing.
    auto& e = static_cast<TraceState&>(fsm.GetState(S::E));
    e.CurrentProgression(0.5f);
    EXPECT_EQ(Take(), (Lines{"report 5.5/8"}));
    fsm.SendEvent(Ev::Go);
    Take();
    e.CurrentProgression(0.9f);
    EXPECT_TRUE(Take().empty());
    // F is the sixth state entered. The stored value counts entries only; a state's own fraction
    // is added just for the report.
    EXPECT_EQ(progress.CurrentProgression(), 6.0f);
}

TEST_F(FSMTest, AStateTheReporterDoesNotKnowIsStillEntered) {
    TraceState& a = Add(S::A, true);
    Add(S::F);
    fsm.AddAnyTransition(Ev::Fail, S::F);
    Progress progress(fsm);
    progress.RegisterState(S::A);
    Watch(progress);

    fsm.Start();
    fsm.SendEvent(Ev::Fail);
    // The current value passes the maximum: F counts as the second entry although only A was
    // registered with the reporter.
    EXPECT_EQ(Take(), (Lines{"report 1/1", "enter A", "entered A", "exit A", "report 2/1", "enter F", "entered F"}));
    a.CurrentProgression(0.5f);  // A is no longer followed
    static_cast<TraceState&>(fsm.GetState(S::F)).CurrentProgression(0.5f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(FSMTest, EndCallsOnExitEvenWhenNotRunning) {
    Add(S::Zero);
    Add(S::A, true);
    WatchMachine();
    // Start was never called, so the state exited is the value-initialised Zero, not the initial
    // state A.
    fsm.End();
    EXPECT_EQ(Take(), (Lines{"exit Zero", "completed"}));
    EXPECT_FALSE(fsm.isRunning());
}

TEST_F(FSMTest, KeyedFailures) {
    Add(S::A, true);
    Add(S::B);
    fsm.AddTransition(S::A, Ev::Go, S::B);

    // A duplicate id throws after the initial flag was taken; the new state is not registered.
    auto extra = std::make_unique<TraceState>(trace, "B2");
    EXPECT_THROW(fsm.AddState(S::B, std::move(extra), true), DuplicateKeyException);
    EXPECT_EQ(fsm.initialState(), S::B);
    EXPECT_EQ(fsm.GetState(S::B).CurrentProgression(), 0.0f);
    EXPECT_THROW(fsm.AddState(S::C, nullptr, false), FSMMisuseException);

    EXPECT_THROW(fsm.AddTransition(S::A, Ev::Go, S::C), DuplicateKeyException);
    fsm.AddTransition(S::C, Ev::Go, S::A);  // unregistered source: nothing
    fsm.AddEndTransition(S::C, Ev::Stop);

    // The any-transition stops at the first state that has the event: A keeps nothing new, B
    // (after A) never gets it.
    fsm.AddTransition(S::B, Ev::Fail, S::A);
    Add(S::D);
    // A is first in registration order and already has Go, so the call throws before B or D is
    // touched. Go sent from B is then ignored.
    EXPECT_THROW(fsm.AddAnyTransition(Ev::Go, S::D), DuplicateKeyException);
    fsm.ChangeState(S::B);
    fsm.SendEvent(Ev::Go);
    EXPECT_EQ(fsm.currentState(), S::B);

    EXPECT_THROW(fsm.GetState(S::H), KeyNotFoundException);

    // A change to an unregistered state switches and raises the event, then fails to enter.
    WatchMachine();
    Take();
    EXPECT_THROW(fsm.ChangeState(S::H), KeyNotFoundException);
    EXPECT_EQ(Take(), (Lines{"exit B", "changed H"}));
    EXPECT_EQ(fsm.currentState(), S::H);
    EXPECT_TRUE(fsm.isRunning());
    // H is now the current state but has no entry in the machine, so the lookup fails before the
    // event itself is considered.
    EXPECT_THROW(fsm.SendEvent(Ev::Go), KeyNotFoundException);

    Progress progress(fsm);
    progress.RegisterState(S::A);
    EXPECT_THROW(progress.RegisterState(S::A), DuplicateKeyException);
    EXPECT_THROW(progress.RegisterState(S::G), KeyNotFoundException);
    EXPECT_EQ(progress.MaxProgression(), 1.0f);

    // Never added to a machine, so its machine pointer is still null when it sends.
    TraceState loose(trace, "loose");
    EXPECT_THROW(loose.SendEvent(Ev::Go), FSMMisuseException);
}

TEST_F(FSMTest, LogsStateNamesThroughDbg) {
    engine::testing::LogCapture log;
    Dbg::isLoggable = true;
    Add(S::A, true);
    Add(S::B);
    fsm.AddTransition(S::A, Ev::Go, S::B);
    fsm.Start();
    fsm.SendEvent(Ev::Go);

    // Without a name function the number is written.
    FSM<Ev, int> numbered;
    struct Quiet : FSMState<Ev, int> {
        void OnEnter() override {}
        void OnExit() override {}
    };
    numbered.AddState(Ev::Stop, std::make_unique<Quiet>(), true);
    numbered.Start();
    // The flag is static and outlives the test; resetting it keeps logging from staying on for
    // tests that run later in the process.
    Dbg::isLoggable = false;

    // Read once, after the run, and expected in all four lines, so the frame count must not
    // advance while the machines are running.
    const auto frame = engine::Time::frameCount();
    EXPECT_EQ(log.Texts(engine::LogLevel::Info), (Lines{fmt::format("[{}] [FSM][A] Entering State", frame),
                                                        fmt::format("[{}] [FSM][A] Exiting State", frame),
                                                        fmt::format("[{}] [FSM][B] Entering State", frame),
                                                        fmt::format("[{}] [FSM][2] Entering State", frame)}));
}

}  // namespace
