/*
 * Runs a start as a countdown of posted ticks over one process-wide state. Initialize queues the
 * callback and posts a tick, each tick posts the next until the count runs out, and Finish then
 * settles the state and calls everyone waiting. A generation number ties ticks to their start, so
 * resetting the state needs no way to cancel posted work.
 */
#include "platform/engine/OnlineServices.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineErrors.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {
struct ServicesState {
    OnlineServicesState state = OnlineServicesState::Uninitialized;
    std::vector<OnlineServices::Completion> waiting;
    int frames = 1;
    int remaining = 0;
    std::string failure;
    unsigned generation = 0;  // grows on every restart, so a tick of an earlier start does nothing
};

ServicesState& State() {
    static ServicesState s;
    return s;
}

// Exceptions stop here and are logged, so one failing callback can't keep the later ones from
// running.
void RunGuarded(const OnlineServices::Completion& done, const std::exception_ptr& error) {
    if (!done) return;
    try {
        done(error);
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception("unknown exception in an online-services completion");
    }
}

void Finish() {
    auto& s = State();
    std::exception_ptr error;
    if (s.failure.empty()) {
        s.state = OnlineServicesState::Initialized;
    } else {
        s.state = OnlineServicesState::Uninitialized;
        error = std::make_exception_ptr(OnlineServicesException(s.failure));
    }
    // The state is settled and the list emptied before any callback runs, since a callback may
    // call Initialize or SetState and change s.waiting during the loop.
    const auto waiting = std::exchange(s.waiting, {});
    for (const auto& done : waiting) RunGuarded(done, error);
}

void Tick(unsigned generation) {
    auto& s = State();
    if (generation != s.generation || s.state != OnlineServicesState::Initializing) return;
    // With 3 frames the ticks leave 2, 1 and 0, and the third one finishes.
    if (--s.remaining <= 0) {
        Finish();
        return;
    }
    Engine::Current().PostToMainThread([generation] { Tick(generation); });
}
}  // namespace

OnlineServicesState OnlineServices::state() { return State().state; }

void OnlineServices::SetState(OnlineServicesState state) {
    auto& s = State();
    // Outdates any tick still posted. Setting Initializing here posts none, so callbacks then wait
    // until the state is set again.
    ++s.generation;
    s.waiting.clear();
    s.state = state;
}

void OnlineServices::Initialize(Completion onDone) {
    auto& s = State();
    switch (s.state) {
        case OnlineServicesState::Initialized:
            RunGuarded(onDone, nullptr);
            return;
        case OnlineServicesState::Initializing:
            if (onDone) s.waiting.push_back(std::move(onDone));
            return;
        case OnlineServicesState::Uninitialized:
            break;
    }
    Engine& engine = Engine::Current();  // throws without an engine, before anything changes
    s.state = OnlineServicesState::Initializing;
    if (onDone) s.waiting.push_back(std::move(onDone));
    // Copied per start, so changing the frame count later doesn't affect a running one.
    s.remaining = s.frames;
    if (s.remaining <= 0) {
        Finish();
        return;
    }
    const unsigned generation = ++s.generation;
    engine.PostToMainThread([generation] { Tick(generation); });
}

int OnlineServices::initializationFrames() { return State().frames; }
void OnlineServices::initializationFrames(int frames) { State().frames = std::max(frames, 0); }
// Read only in Finish, so it also decides a start already under way.
void OnlineServices::SetInitializationFailure(std::string message) { State().failure = std::move(message); }

void OnlineServices::Restart() { SetState(OnlineServicesState::Uninitialized); }

void OnlineServices::Reset() {
    Restart();
    auto& s = State();
    s.frames = 1;
    s.failure.clear();
}

}  // namespace engine
