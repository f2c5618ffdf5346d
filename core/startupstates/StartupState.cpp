/*
 * Gives the start-up states and events their log names and holds what start-up shares across the
 * program: the step event, the completion event and the first failure cause. Each shared value is
 * a static inside a function, built on first use, which also registers a callback to empty it with
 * the engine's reset registry. Listeners and causes therefore do not carry over from one reset to
 * the next.
 */
#include "core/startupstates/StartupState.h"

#include "platform/engine/ResetRegistry.h"

// Without a default case a compiler can warn when a new state has no name here; "?" is left for
// values outside the enumeration.
std::string_view FSMStateName(StartupState state) {
    switch (state) {
        case StartupState::InitializeApp:
            return "InitializeApp";
        case StartupState::InitializeAppServices:
            return "InitializeAppServices";
        case StartupState::InitializeGameServices:
            return "InitializeGameServices";
        case StartupState::LoadUIScene:
            return "LoadUIScene";
        case StartupState::LoadConfigData:
            return "LoadConfigData";
        case StartupState::LoadSaveData:
            return "LoadSaveData";
        case StartupState::LoadPlayerData:
            return "LoadPlayerData";
        case StartupState::StartGame:
            return "StartGame";
        case StartupState::Failed:
            return "Failed";
    }
    return "?";
}

std::string_view FSMEventName(StartupStateEvent event) {
    switch (event) {
        case StartupStateEvent::Success:
            return "Success";
        case StartupStateEvent::Fail:
            return "Fail";
    }
    return "?";
}

engine::Event<const std::string&>& StartupSteps::OnStepRecorded() {
    static engine::Event<const std::string&> event;
    // The initialiser of a static runs once, so the reset callback is registered once however
    // often the event is fetched.
    static const bool registered = [] {
        engine::ResetRegistry::Register("core.startup_steps", [] { event.Clear(); });
        return true;
    }();
    (void)registered;
    return event;
}

// Steps are passed on, not stored: a listener added later does not hear the earlier ones.
void StartupSteps::Record(const std::string& step) { OnStepRecorded().Invoke(step); }

engine::Event<Init*>& StartupEvents::InitializationCompleted() {
    static engine::Event<Init*> event;
    static const bool registered = [] {
        engine::ResetRegistry::Register("core.startup_completed", [] { event.Clear(); });
        return true;
    }();
    (void)registered;
    return event;
}

namespace {
std::optional<std::string>& FailureCause() {
    static std::optional<std::string> cause;
    static const bool registered = [] {
        engine::ResetRegistry::Register("core.startup_failure", [] { cause.reset(); });
        return true;
    }();
    (void)registered;
    return cause;
}
}  // namespace

void StartupFailure::Report(const std::string& cause) {
    // With "a" reported and then "b", the cause stays "a" until Clear or a reset empties it.
    if (!FailureCause()) FailureCause() = cause;
}

// Returns the live value, not a copy, so a held reference turns empty after Clear.
const std::optional<std::string>& StartupFailure::Cause() { return FailureCause(); }

void StartupFailure::Clear() { FailureCause().reset(); }
