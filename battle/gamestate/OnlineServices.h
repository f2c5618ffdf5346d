#pragma once
// The state of the engine's online services and their asynchronous start, as the first start of
// the game reads them. A settable stand-in until the engine carries this state itself: tests and
// the headless run set the state, and a start either finishes at once or waits until it is
// finished by hand (FinishInitialization).
#include <functional>

enum class OnlineServicesState {
    Uninitialized,
    Initializing,
    Initialized
};

class OnlineServices {
public:
    static OnlineServicesState State();
    static void State(OnlineServicesState value);

    // When true (the default), InitializeAsync reaches Initialized within the call.
    static bool finishesAtOnce();
    static void finishesAtOnce(bool value);

    // Starts the initialisation: Initializing, then Initialized at once or when finished by hand.
    static void InitializeAsync();
    // Ends a pending initialisation (Initialized).
    static void FinishInitialization();
};
