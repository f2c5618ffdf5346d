#pragma once
// A headless engine for tests: one per test, built in the test body or a fixture.
//
//   engine::testing::HeadlessEngine h;             // engine + temporary data folder + log capture
//   auto* obj = h.CreateObject("Player");
//   obj->AddBehaviour<MyBehaviour>();
//   h.StepFrames(3);                                // 3 frames of 1/60 s
//   h.StepSeconds(2.0, 0.1f);                       // 20 frames of 0.1 s
//   h.TouchDown({540, 960}); h.Step();              // finger 0 down in the next frame
//   EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "..."));
//
// Construction and destruction both reset every piece of process-wide state through
// ResetRegistry::ResetAll (the engine's and what upper layers registered: the contexts root, the
// script registry, console declarations, core settings, ...), so a test starts from start-up state
// and leaves nothing behind (a LogCapture made before the harness loses its listener to that reset:
// use log()). On top of that it sets up:
// - Application::persistentDataPath(): a fresh temporary folder (dataPath()), removed afterwards.
// - The wall clock fixed at options.utcNow (2026-01-01T00:00:00Z by default) and the local zone
//   at options.localOffset (UTC by default); SetUtcNow / AdvanceClock / SetLocalOffset change them.
// - Real time is a manual value: each Step(dt) advances it by dt (unless
//   options.realtimeFollowsFrames is false); SetRealtime / AdvanceRealtime move it directly.
// - Random seeded with options.seed.
// - Audio without a device: sources play on the silent backend, which keeps frame time.
// - The log captured (log()); nothing is echoed.
// - Resources from the project's resources folder, or from a temporary one after
//   UseTemporaryResources(); WriteResource writes files into it. Asynchronous loads finish at once
//   unless Resources::asyncLoadFrames is set.
// The engine is torn down before the folder is removed; Restart() replaces it by a new engine on
// the same data folder, as a relaunch of the app would (no quit is delivered).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Clock.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/testing/LogCapture.h"
#include "platform/engine/testing/Printers.h"

namespace engine::testing {

struct HeadlessOptions {
    DateTime utcNow = DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    TimeSpan localOffset = TimeSpan::Zero();
    int seed = 1;
    bool realtimeFollowsFrames = true;
};

class HeadlessEngine {
public:
    static constexpr float DEFAULT_DELTA = 1.0f / 60.0f;

    explicit HeadlessEngine(HeadlessOptions options = {});
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    Engine& engine() { return *engine_; }
    LogCapture& log() { return log_; }
    const std::filesystem::path& dataPath() const { return dataPath_; }

    // ---- frames --------------------------------------------------------------------------------
    void Step(float dt = DEFAULT_DELTA);
    void StepFrames(int frames, float dt = DEFAULT_DELTA);
    // Steps frames of dt until at least `seconds` of unscaled time have passed (ceil(seconds/dt)).
    void StepSeconds(double seconds, float dt = DEFAULT_DELTA);

    // ---- clocks --------------------------------------------------------------------------------
    void SetRealtime(double seconds) { realtime_ = seconds; }
    void AdvanceRealtime(double seconds) { realtime_ += seconds; }
    double realtime() const { return realtime_; }
    void SetUtcNow(DateTime utc) { Clock::SetFixed(utc); }
    void AdvanceClock(TimeSpan span) { Clock::Advance(span); }
    void SetLocalOffset(TimeSpan offset);

    // ---- application events and keys (delivered / sampled at the next Step) -------------------
    void QueuePause(bool paused) { engine_->QueueApplicationPause(paused); }
    void QueueFocus(bool focused) { engine_->QueueApplicationFocus(focused); }
    void QueueQuit() { engine_->QueueApplicationQuit(); }
    void PressKey(std::string_view name);
    void ReleaseKey(std::string_view name);
    // Fingers (screen pixels from the bottom left), reported at the next Step (Fingers.h).
    void TouchDown(Vector2 screenPosition, int fingerId = 0);
    void TouchMove(Vector2 screenPosition, int fingerId = 0);
    void TouchUp(Vector2 screenPosition, int fingerId = 0);

    // ---- scene and resources -------------------------------------------------------------------
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr) {
        return engine_->CreateObject(std::move(name), parent);
    }
    // Points Resources::root() at an empty temporary folder and returns it.
    const std::filesystem::path& UseTemporaryResources();
    // Writes `text` to `relativeFile` (with its extension) under the temporary resources folder.
    void WriteResource(std::string_view relativeFile, std::string_view text);

    // Tears the engine down and builds a new one on the same data folder.
    void Restart();

private:
    // Resets process-wide state when made and when destroyed; the first member, so it runs before
    // anything else is set up and after everything else is gone.
    struct ProcessReset {
        ProcessReset();
        ~ProcessReset();
        ProcessReset(const ProcessReset&) = delete;
        ProcessReset& operator=(const ProcessReset&) = delete;
    };

    void BuildEngine();

    ProcessReset reset_;
    HeadlessOptions options_;
    LogCapture log_;
    std::filesystem::path root_;
    std::filesystem::path dataPath_;
    std::filesystem::path resourcesPath_;
    double realtime_ = 0.0;
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
