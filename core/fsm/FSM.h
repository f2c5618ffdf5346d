#pragma once
// A small finite state machine over a state enumeration and an event enumeration. Each registered
// state has a map from event to target state and a list of end events; an event either moves the
// machine, ends it, or is ignored.
//
// States may send events from inside their own OnEnter: the nested change runs at once (the state
// is exited while its OnEnter is still on the stack), so one Start can pass through several states.
// Errors of handlers, OnEnter and OnExit go to the caller of the operation that triggered them.
// Main thread only.
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "core/fsm/FSMErrors.h"
#include "core/fsm/FSMEventArgs.h"
#include "core/fsm/FSMNames.h"
#include "core/fsm/FSMState.h"
#include "core/logging/Dbg.h"
#include "core/utils/UtilsErrors.h"
#include "platform/engine/Event.h"

template <class TState, class TEvent>
class FSM {
public:
    using State = FSMState<TState, TEvent>;

    struct StateData {
        std::unique_ptr<State> state;
        std::map<TEvent, TState> transitions;
        std::vector<TEvent> endTransitions;  // duplicates allowed
    };

    // Raised after the old state's exit and before the new state's entry.
    engine::Event<FSM*, const StateChangedEventArgs<TState>&> OnStateChanged;
    // Raised by End, with no event data.
    engine::Event<FSM*> OnCompleted;

    FSM() = default;
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    // Takes the state under `stateId`. A true `isInitialState` makes it the state Start enters,
    // and does so before the id is checked. An id already registered throws DuplicateKeyException
    // (the state is dropped and never registered).
    void AddState(TState stateId, std::unique_ptr<State> state, bool isInitialState) {
        if (isInitialState) initialState_ = stateId;
        if (!state) throw FSMMisuseException(fmt::format("State {} was added as none", fsm_detail::StateName(stateId)));
        if (states_.contains(stateId)) throw DuplicateKeyException(fsm_detail::StateName(stateId));
        State* raw = state.get();
        states_.emplace(stateId, StateData{std::move(state), {}, {}});
        order_.push_back(stateId);
        raw->RegisterFSM(this);
    }

    // From an unregistered state: nothing. An event the state already has throws DuplicateKeyException.
    void AddTransition(TState from, TEvent e, TState to) {
        auto it = states_.find(from);
        if (it == states_.end()) return;
        AddTo(it->second, e, to);
    }

    // Adds the transition to every state registered so far, in registration order; states added
    // later do not get it. Stops with DuplicateKeyException at the first state that already has
    // `e`, leaving the earlier ones changed.
    void AddAnyTransition(TEvent e, TState to) {
        for (const TState& id : order_) AddTo(states_.at(id), e, to);
    }

    void AddEndTransition(TState from, TEvent e) {
        auto it = states_.find(from);
        if (it == states_.end()) return;
        it->second.endTransitions.push_back(e);
    }

    // Looks `e` up in the current state, whether or not the machine is running: a transition
    // changes state, an end event ends the machine, anything else is ignored.
    void SendEvent(TEvent e) {
        StateData& data = Data(currentState_);
        if (auto t = data.transitions.find(e); t != data.transitions.end()) {
            const TState target = t->second;
            ChangeState(target);
            return;
        }
        if (std::find(data.endTransitions.begin(), data.endTransitions.end(), e) != data.endTransitions.end()) End();
    }

    // Throws KeyNotFoundException for an unregistered state.
    State& GetState(TState state) const {
        auto it = states_.find(state);
        if (it == states_.end()) throw KeyNotFoundException(fsm_detail::StateName(state));
        return *it->second.state;
    }

    void Start() { ChangeState(initialState_); }

    // Exits the current state (when running), switches, raises OnStateChanged and enters the new
    // state. For an unregistered state the switch and the event happen, then KeyNotFoundException.
    void ChangeState(TState newState) {
        if (isRunning_) {
            if (Dbg::isLoggable)
                Dbg::Log<FSM>(fmt::format("[{0}] Exiting State", fsm_detail::StateName(currentState_)));
            GetState(currentState_).OnExit();
        }
        currentState_ = newState;
        isRunning_ = true;
        if (Dbg::isLoggable) Dbg::Log<FSM>(fmt::format("[{0}] Entering State", fsm_detail::StateName(newState)));
        OnStateChanged.Invoke(this, StateChangedEventArgs<TState>{newState});
        GetState(newState).OnEnter();
    }

    // Exits the current state even when the machine is not running, then stops and raises
    // OnCompleted; the current state keeps its value.
    void End() {
        GetState(currentState_).OnExit();
        isRunning_ = false;
        OnCompleted.Invoke(this);
    }

    bool isRunning() const { return isRunning_; }
    TState currentState() const { return currentState_; }
    TState initialState() const { return initialState_; }

private:
    StateData& Data(TState state) {
        auto it = states_.find(state);
        if (it == states_.end()) throw KeyNotFoundException(fsm_detail::StateName(state));
        return it->second;
    }

    static void AddTo(StateData& data, TEvent e, TState to) {
        if (data.transitions.contains(e)) throw DuplicateKeyException(fsm_detail::EventName(e));
        data.transitions.emplace(e, to);
    }

    std::map<TState, StateData> states_;
    std::vector<TState> order_;  // registration order, for AddAnyTransition
    TState initialState_{};
    bool isRunning_ = false;
    TState currentState_{};
};
