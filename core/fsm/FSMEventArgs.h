#pragma once
// The event data of the state machine and of its progress reporter.

// The state being entered; a new instance for every change.
template <class TState>
struct StateChangedEventArgs {
    TState state;
};

struct FSMProgressionEventArgs {
    float current = 0.0f;
    float max = 0.0f;
};
