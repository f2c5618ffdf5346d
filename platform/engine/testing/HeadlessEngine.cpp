/*
 * Runs a real engine under a test's control, with a private temporary folder, fixed clocks and a
 * seeded random generator. The constructor sets the process-wide values first and builds the
 * engine last, so the engine starts with them in place. Step is the one path by which frames
 * advance; the other stepping methods only work out how often to call it. Input goes into queues
 * that the engine reads.
 */
#include "platform/engine/testing/HeadlessEngine.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/engine/Application.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Fingers.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Resources.h"

namespace engine::testing {

namespace fs = std::filesystem;

HeadlessEngine::ProcessReset::ProcessReset() { ResetRegistry::ResetAll(); }
HeadlessEngine::ProcessReset::~ProcessReset() { ResetRegistry::ResetAll(); }

HeadlessEngine::HeadlessEngine(HeadlessOptions options) : options_(options) {
    std::string pattern = (fs::temp_directory_path() / "engine-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("HeadlessEngine: could not create a temporary folder");
    root_ = pattern;
    dataPath_ = root_ / "data";
    fs::create_directories(dataPath_);

    Application::persistentDataPath(dataPath_.string());
    Clock::SetFixed(options_.utcNow);
    LocalTimeZone::SetFixedOffset(options_.localOffset);
    Random::InitState(options_.seed);
    Audio::useDevice(false);
    BuildEngine();
}

HeadlessEngine::~HeadlessEngine() {
    // The engine goes first, while its data folder still exists.
    engine_.reset();
    std::error_code ec;
    // The error_code overload does not throw on a failed removal, which matters in a destructor.
    fs::remove_all(root_, ec);
}

void HeadlessEngine::BuildEngine() {
    engine_ = std::make_unique<Engine>();
    realtime_ = 0.0;
    // The engine reads realtime_ through this harness, so SetRealtime and AdvanceRealtime take
    // effect without telling it.
    engine_->SetRealtimeSource([this] { return realtime_; });
}

void HeadlessEngine::Restart() {
    // Destroyed before the new one is built; the assignment in BuildEngine alone would let two
    // engines overlap.
    engine_.reset();
    BuildEngine();
}

void HeadlessEngine::Step(float dt) {
    // A zero, negative or non-finite dt still reaches the engine but leaves real time alone.
    if (options_.realtimeFollowsFrames && std::isfinite(dt) && dt > 0.0f) realtime_ += dt;
    engine_->Step(dt);
}

void HeadlessEngine::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void HeadlessEngine::StepSeconds(double seconds, float dt) {
    // Written as a negation so that NaN is rejected too.
    if (!(dt > 0.0f)) throw std::invalid_argument("StepSeconds needs a positive frame time");
    // 1.1 s at 0.25 s gives 4.4, so 5 frames. The small subtraction keeps a rounding error just
    // above a whole number from adding a frame.
    const int frames = static_cast<int>(std::ceil(seconds / dt - 1e-9));
    StepFrames(frames, dt);
}

void HeadlessEngine::SetLocalOffset(TimeSpan offset) { LocalTimeZone::SetFixedOffset(offset); }

void HeadlessEngine::PressKey(std::string_view name) { Input::QueueKeyDown(name); }
void HeadlessEngine::ReleaseKey(std::string_view name) { Input::QueueKeyUp(name); }
void HeadlessEngine::TouchDown(Vector2 screenPosition, int fingerId) {
    TouchInput::QueueDown(fingerId, screenPosition);
}
void HeadlessEngine::TouchMove(Vector2 screenPosition, int fingerId) {
    TouchInput::QueueMove(fingerId, screenPosition);
}
void HeadlessEngine::TouchUp(Vector2 screenPosition, int fingerId) { TouchInput::QueueUp(fingerId, screenPosition); }

const fs::path& HeadlessEngine::UseTemporaryResources() {
    if (resourcesPath_.empty()) {
        resourcesPath_ = root_ / "resources";
        fs::create_directories(resourcesPath_);
    }
    // Set on every call, so the root returns here even if a test has pointed it elsewhere.
    Resources::root(resourcesPath_);
    return resourcesPath_;
}

void HeadlessEngine::WriteResource(std::string_view relativeFile, std::string_view text) {
    const fs::path file = UseTemporaryResources() / fs::path(std::string(relativeFile));
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // A failed open also leaves the stream failed, so this test reports a file that could not be
    // created.
    if (!out) throw std::runtime_error("HeadlessEngine: could not write " + file.string());
}

}  // namespace engine::testing
