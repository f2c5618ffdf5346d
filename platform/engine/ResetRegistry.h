#pragma once
// One place that knows every piece of process-wide state and how to put it back as it was at
// start-up: time, input, screen, application, resources, stored preferences, the clock and local
// zone, the shared random generator and the log's listeners, plus whatever upper layers register
// (they register when their global is first created, so a library that is not linked or not used
// adds nothing). The headless test harness resets on construction and on destruction, so no test
// restores a global by hand. Safe from any thread; ResetAll itself belongs on the main thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ResetRegistry {
public:
    // Registers `reset` under `key`; a key already registered keeps its first hook (so a hook
    // can be registered from a path that runs more than once). An empty hook is ignored.
    static void Register(std::string_view key, std::function<void()> reset);
    static bool IsRegistered(std::string_view key);
    // The registered keys, engine state first, then upper layers in registration order.
    static std::vector<std::string> Keys();

    // Runs every hook: upper layers first, newest registration first (they may still use the
    // engine's state while they go), then the engine's own state. A hook that throws is logged
    // with Log::Exception and the others still run. Hooks registered while this runs wait for
    // the next call.
    static void ResetAll();
};

}  // namespace engine
