/*
 * Keeps one ordered list of reset hooks, with the engine's own at the front and later
 * registrations appended behind them. ResetAll copies the list under the lock, then runs the copy
 * without it, the appended part backwards and the engine part forwards. Each hook runs guarded, so
 * one failure does not stop the rest.
 */
#include "platform/engine/ResetRegistry.h"

#include <algorithm>
#include <mutex>
#include <random>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/OnlineServices.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
struct Hook {
    std::string key;
    std::function<void()> reset;
};

struct RegistryState {
    std::mutex mutex;
    std::vector<Hook> hooks;
    // Marks the boundary between the two parts; it stays right because Register only appends.
    size_t engineHooks = 0;  // the first entries: the engine layer's own state
};

// The engine's own state, in the order it is put back.
std::vector<Hook> EngineHooks() {
    // The order counts: the log is reset last, so an exception from an earlier engine hook is
    // logged before Log::Reset runs.
    return {
        {"engine.time", [] { Time::Reset(); }},
        {"engine.input", [] { Input::Reset(); }},
        {"engine.onlineServices", [] { OnlineServices::Reset(); }},
        {"engine.screen", [] { Screen::ResetToDefaults(); }},
        {"engine.application",
         [] {
             Application::ResetToDefaults();
             Application::ClearQuitRequest();
         }},
        {"engine.resources",
         [] {
             // An empty folder selects the default one again.
             Resources::root({});
             Resources::asyncLoadFrames(0);
         }},
        {"engine.prefs", [] { PlayerPrefs::Reload(); }},
        {"engine.clock",
         [] {
             Clock::UseSystemClock();
             LocalTimeZone::UseSystemZone();
         }},
        {"engine.random", [] { Random::InitState(static_cast<int32_t>(std::random_device{}())); }},
        {"engine.log", [] { Log::Reset(); }},
    };
}

// Never destroyed, so hooks can be registered and run during static teardown too.
RegistryState& State() {
    // The initialiser runs once even if several threads arrive together, so the engine's hooks are
    // in the list before any Register call can append.
    static auto* state = [] {
        auto* s = new RegistryState();
        s->hooks = EngineHooks();
        s->engineHooks = s->hooks.size();
        return s;
    }();
    return *state;
}

void RunGuarded(const Hook& hook) {
    try {
        hook.reset();
    } catch (const std::exception& e) {
        Log::Exception(hook.key + " reset: " + e.what());
    } catch (...) {
        Log::Exception(hook.key + " reset: unknown exception");
    }
}
}  // namespace

void ResetRegistry::Register(std::string_view key, std::function<void()> reset) {
    // Calling an empty std::function throws, so one is never stored.
    if (!reset) return;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The search and the append share one lock, so two threads cannot both add the same key.
    if (std::any_of(s.hooks.begin(), s.hooks.end(), [&](const Hook& h) { return h.key == key; })) return;
    s.hooks.push_back({std::string(key), std::move(reset)});
}

bool ResetRegistry::IsRegistered(std::string_view key) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return std::any_of(s.hooks.begin(), s.hooks.end(), [&](const Hook& h) { return h.key == key; });
}

std::vector<std::string> ResetRegistry::Keys() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> out;
    for (const Hook& h : s.hooks) out.push_back(h.key);
    return out;
}

void ResetRegistry::ResetAll() {
    auto& s = State();
    std::vector<Hook> hooks;
    size_t engineHooks;
    {
        std::lock_guard lock(s.mutex);
        // A copy, because a hook that registers another may reallocate the vector, and would
        // deadlock on the mutex if it were still held. With 10 engine hooks and then A and B at
        // indexes 10 and 11, the run is B, A, then 0 to 9.
        hooks = s.hooks;
        engineHooks = s.engineHooks;
    }
    // Outside the lock: a hook may create a global that registers its own hook.
    for (size_t i = hooks.size(); i > engineHooks; --i) RunGuarded(hooks[i - 1]);
    for (size_t i = 0; i < engineHooks; ++i) RunGuarded(hooks[i]);
}

}  // namespace engine
