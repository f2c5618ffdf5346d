#pragma once
// The start-up machine's states and events, and the record of finished start-up steps. They need
// only the state machine, so a start-up state can live in the folder of the code it drives (the
// player-data load) and still derive from FSMState<StartupState, StartupStateEvent>.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"

class Init;

enum class StartupState {
    InitializeApp = 0,
    InitializeAppServices = 1,
    InitializeGameServices = 2,
    LoadUIScene = 3,
    LoadConfigData = 4,
    LoadSaveData = 5,
    LoadPlayerData = 6,
    StartGame = 7,
    Failed = 8,
};

enum class StartupStateEvent {
    Success = 0,
    Fail = 1,
};

// The names the state machine writes in its log lines.
std::string_view FSMStateName(StartupState state);
std::string_view FSMEventName(StartupStateEvent event);

// Where each start-up state reports its finished step (its class name) as it exits; the load
// funnel listens here and queues the steps it sends.
class StartupSteps {
public:
    static engine::Event<const std::string&>& OnStepRecorded();
    static void Record(const std::string& step);
};

// The event behind Init::InitializationCompleted, raised once when start-up has completed, with
// the Init behaviour as sender. It lives here so that services below start-up (the tutorial
// manager) can listen to it.
class StartupEvents {
public:
    static engine::Event<Init*>& InitializationCompleted();
};

// Why start-up cannot complete: reported by a step that failed in a way start-up has no path out
// of (the database cannot be opened, a data file does not load), so that the front end can say so
// and end the program. The first cause is kept.
class StartupFailure {
public:
    static void Report(const std::string& cause);
    static const std::optional<std::string>& Cause();
    static void Clear();
};
