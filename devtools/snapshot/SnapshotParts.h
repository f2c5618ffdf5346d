#pragma once
// The parts a snapshot can hold, and the write-only JSON converters of the contexts' part.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "devtools/snapshot/OrvelSnapshot.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/json/Json.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

// "App.txt": "Version: " and the application's version.
class AppSnapshot : public ISnapshot {
public:
    std::string FileName() const override { return "App.txt"; }
    std::vector<std::uint8_t> Take() override;
};

// "Logs.txt": the engine's log lines since the part was made, at most 30 errors and exceptions.
class LogSnapshot : public ISnapshot {
public:
    static constexpr int MAX_ERRORS = 30;

    LogSnapshot();
    ~LogSnapshot() override;
    LogSnapshot(const LogSnapshot&) = delete;
    LogSnapshot& operator=(const LogSnapshot&) = delete;

    std::string FileName() const override { return "Logs.txt"; }
    std::vector<std::uint8_t> Take() override;

    // "Error", "Assert", "Warning", "Log" or "Exception" for the engine's levels.
    static const char* TypeName(engine::LogLevel level);

    int errors = 0;

private:
    void OnLog(engine::LogLevel level, const std::string& message);

    std::mutex mutex_;  // the log is written from any thread
    std::string buffer_;
    int logHandle_ = -1;
};

// "Database.txt": each given key that is stored, its text value and an empty line.
class StoredPreferencesSnapshot : public ISnapshot {
public:
    explicit StoredPreferencesSnapshot(std::vector<std::string> keys) : keys_(std::move(keys)) {}
    std::string FileName() const override { return "Database.txt"; }
    std::vector<std::uint8_t> Take() override;

private:
    std::vector<std::string> keys_;
};

// "Screenshot.png": every active camera's picture at 1080 × 1920, side by side, the first on the
// left. The drawing is the renderer's, which lives in the front-end module: the program hands it
// in through SetRenderer; without one the part is empty (a warning is logged).
class ScreenshotSnapshot : public ISnapshot {
public:
    static constexpr int WIDTH = 1080;
    static constexpr int HEIGHT = 1920;
    // Draws what the camera sees into width × height RGB pixels, rows top first; 0 on failure.
    using CameraRenderFunction = int (*)(const engine::Camera* camera, int width, int height, std::uint8_t* rgb);

    static void SetRenderer(CameraRenderFunction renderer);
    static CameraRenderFunction Renderer();

    std::string FileName() const override { return "Screenshot.png"; }
    // Throws when there is no active camera or a camera cannot be drawn.
    std::vector<std::uint8_t> Take() override;
};

// "Contexts.txt": the entities of the game, meta, input and quest contexts as JSON, by creation
// index, each its component map.
class ContextsSnapshot : public ISnapshot {
public:
    std::string FileName() const override { return "Contexts.txt"; }
    std::vector<std::uint8_t> Take() override;
};

// Engine objects and interface values in the contexts' JSON: {"value": the object's text form}.
// Write only.
class SceneObjectConverter {
public:
    static constexpr const char* READ_REFUSED =
        "Unnecessary because CanRead is false. The type will skip the converter.";
    static bool CanRead() { return false; }
    static json::Value Write(const engine::Object* object);
    // A value known only by its text form (an interface's implementation).
    static json::Value Write(const std::string& textForm);
    // Throws std::logic_error with READ_REFUSED.
    [[noreturn]] static void Read(const json::Value& value);
};

// A rotation in the contexts' JSON: {"x", "y", "z", "w"} in that order. Write only.
class QuaternionConverter {
public:
    static bool CanRead() { return false; }
    static json::Value Write(const engine::Quaternion& rotation);
    [[noreturn]] static void Read(const json::Value& value);
};
