#pragma once
// The base of a state of an FSM. A concrete state supplies OnEnter and OnExit, moves its machine
// on only through SendEvent, and may report its own progress (by convention 0 to 1) through
// CurrentProgression.
#include "core/fsm/FSMErrors.h"
#include "platform/engine/Event.h"

template <class TState, class TEvent>
class FSM;

template <class TState, class TEvent>
class FSMState {
public:
    FSMState() = default;
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;
    virtual ~FSMState() = default;

    // Raised on every write of CurrentProgression, with the state as sender.
    engine::Event<FSMState*> ProgressionChanged;

    // Called by the machine that takes the state.
    void RegisterFSM(FSM<TState, TEvent>* fsm) { machine = fsm; }

    // Sends an event to the machine that registered this state.
    void SendEvent(TEvent e);

    float CurrentProgression() const { return currentProgression; }
    // Stores the value and raises ProgressionChanged, also when the value is unchanged.
    void CurrentProgression(float value) {
        currentProgression = value;
        ProgressionChanged.Invoke(this);
    }

    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;

protected:
    FSM<TState, TEvent>* machine = nullptr;

private:
    float currentProgression = 0.0f;
};

#include "core/fsm/FSM.h"

template <class TState, class TEvent>
void FSMState<TState, TEvent>::SendEvent(TEvent e) {
    if (machine == nullptr) throw FSMMisuseException("A state sent an event before a machine registered it");
    machine->SendEvent(e);
}
