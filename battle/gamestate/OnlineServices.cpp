/*
 * Keeps the state and the finishing mode in one process-wide record that every function reaches
 * through Data(). The first access also registers a reset that puts both defaults back.
 */
#include "battle/gamestate/OnlineServices.h"

#include "platform/engine/ResetRegistry.h"

namespace {

struct OnlineServicesData {
    OnlineServicesState state = OnlineServicesState::Uninitialized;
    bool finishesAtOnce = true;
};

OnlineServicesData& Data() {
    static OnlineServicesData data;
    // A static initialiser runs once, so repeated calls to Data() register a single reset.
    static const bool registered = [] {
        engine::ResetRegistry::Register("OnlineServices", [] { data = OnlineServicesData{}; });
        return true;
    }();
    (void)registered;
    return data;
}

}  // namespace

OnlineServicesState OnlineServices::State() { return Data().state; }

void OnlineServices::State(OnlineServicesState value) { Data().state = value; }

bool OnlineServices::finishesAtOnce() { return Data().finishesAtOnce; }

void OnlineServices::finishesAtOnce(bool value) { Data().finishesAtOnce = value; }

void OnlineServices::InitializeAsync() {
    Data().state = OnlineServicesState::Initializing;
    // With finishesAtOnce false the state stays Initializing until FinishInitialization or the
    // State setter changes it.
    if (Data().finishesAtOnce) Data().state = OnlineServicesState::Initialized;
}

void OnlineServices::FinishInitialization() { Data().state = OnlineServicesState::Initialized; }
