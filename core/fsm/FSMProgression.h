#pragma once
// Turns a machine's state changes into progress reports: while the k-th state entered since
// construction runs, the reports read k + (that state's own fraction) over the number of states
// registered here. Nothing clamps the current value to the maximum. A state entered that was not
// registered here is counted but not followed. The machine must outlive the reporter.
#include <map>

#include "core/fsm/FSM.h"
#include "core/fsm/FSMEventArgs.h"
#include "core/fsm/FSMNames.h"
#include "core/utils/UtilsErrors.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Event.h"

template <class TState, class TEvent>
class FSMProgression {
public:
    using Machine = FSM<TState, TEvent>;
    using State = FSMState<TState, TEvent>;

    explicit FSMProgression(Machine& machine) : fsm(&machine) { fsm->OnStateChanged.Add(StateChangedListener()); }
    FSMProgression(const FSMProgression&) = delete;
    FSMProgression& operator=(const FSMProgression&) = delete;
    ~FSMProgression() {
        fsm->OnStateChanged.Remove(StateChangedListener());
        if (currentState) currentState->ProgressionChanged.Remove(ProgressionListener());
    }

    engine::Event<FSMProgression*, const FSMProgressionEventArgs&> OnProgression;

    // Counts the machine's state `state` towards the maximum. A state registered twice throws
    // DuplicateKeyException, one the machine does not know KeyNotFoundException; neither counts.
    void RegisterState(TState state) {
        State& registered = fsm->GetState(state);
        if (states.contains(state)) throw DuplicateKeyException(fsm_detail::StateName(state));
        states.emplace(state, &registered);
        maxProgression += 1.0f;
    }

    float CurrentProgression() const { return currentProgression; }
    float MaxProgression() const { return maxProgression; }

private:
    using StateChanged = typename engine::Event<Machine*, const StateChangedEventArgs<TState>&>::Listener;
    using ProgressChanged = typename engine::Event<State*>::Listener;

    StateChanged StateChangedListener() {
        return StateChanged::template Bind<&FSMProgression::HandleStateChanged>(this);
    }
    ProgressChanged ProgressionListener() {
        return ProgressChanged::template Bind<&FSMProgression::HandleProgressionChanged>(this);
    }

    void HandleStateChanged(Machine* /*sender*/, const StateChangedEventArgs<TState>& e) {
        if (currentState) currentState->ProgressionChanged.Remove(ProgressionListener());
        currentState = nullptr;
        currentProgression += 1.0f;
        OnProgression.Invoke(this, FSMProgressionEventArgs{currentProgression, maxProgression});
        auto it = states.find(e.state);
        if (it == states.end()) return;
        currentState = it->second;
        currentState->ProgressionChanged.Add(ProgressionListener());
    }

    void HandleProgressionChanged(State* sender) {
        OnProgression.Invoke(
            this, FSMProgressionEventArgs{currentProgression + sender->CurrentProgression(), maxProgression});
    }

    Machine* fsm;
    std::map<TState, State*> states;
    float currentProgression = 0.0f;
    float maxProgression = 0.0f;
    State* currentState = nullptr;
};
