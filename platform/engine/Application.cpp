/*
 * Holds the process-wide application settings in one static AppState that the static accessors
 * read and write without locking. Quit and OpenURL don't act on the system: one raises a flag for
 * the engine to pick up, the other logs and records the address. The data path is worked out anew
 * on each read, so it follows changes to the settings and the environment.
 */
#include "platform/engine/Application.h"

#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace engine {

namespace {
struct AppState {
    std::string productName = "Orvel";
    std::string identifier = "com.orvel.game";
    std::string version = "1.0.0";
    Platform platform = Platform::Linux;
    std::string persistentDataPath;  // empty: the default under the user's data home
    int targetFrameRate = -1;
    bool multiTouchEnabled = true;
    bool quitRequested = false;
    bool playing = false;
    std::vector<std::string> openedURLs;
};

// Built on the first call, so it is ready even when another static initialiser asks for a setting.
AppState& State() {
    static AppState s;
    return s;
}

// A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data and the default
// product name the result is /data/Orvel; with neither variable set, the system's temporary folder
// is the base.
std::string DefaultDataPath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return (base / State().productName).string();
}
}  // namespace

const std::string& Application::productName() { return State().productName; }
void Application::productName(std::string name) { State().productName = std::move(name); }
const std::string& Application::identifier() { return State().identifier; }
void Application::identifier(std::string id) { State().identifier = std::move(id); }
const std::string& Application::version() { return State().version; }
void Application::version(std::string v) { State().version = std::move(v); }
Platform Application::platform() { return State().platform; }
void Application::platform(Platform p) { State().platform = p; }

std::string Application::persistentDataPath() {
    // Without an explicit path, a new productName moves the folder on the next read; files already
    // written stay under the old name.
    const std::string path = State().persistentDataPath.empty() ? DefaultDataPath() : State().persistentDataPath;
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
        // The error_code overloads report failure through ec instead of throwing, so the caller
        // gets the path either way.
        std::filesystem::create_directories(path, ec);
        if (ec) Log::Error(fmt::format("Could not create the data folder \"{}\": {}", path, ec.message()));
    }
    return path;
}
void Application::persistentDataPath(std::string path) { State().persistentDataPath = std::move(path); }

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::targetFrameRate(int fps) { State().targetFrameRate = fps; }
bool Application::multiTouchEnabled() { return State().multiTouchEnabled; }
void Application::multiTouchEnabled(bool enabled) { State().multiTouchEnabled = enabled; }

void Application::Quit() { State().quitRequested = true; }
bool Application::quitRequested() { return State().quitRequested; }
bool Application::isPlaying() { return State().playing; }
void Application::SetPlaying(bool playing) { State().playing = playing; }
void Application::ClearQuitRequest() { State().quitRequested = false; }

void Application::OpenURL(const std::string& url) {
    Log::Info(fmt::format("Opening URL: {}", url));
    State().openedURLs.push_back(url);
}

const std::vector<std::string>& Application::openedURLs() { return State().openedURLs; }

// Also drops a pending quit request and the recorded URLs. The playing flag is carried over
// because it describes a running engine, not a setting.
void Application::ResetToDefaults() {
    const bool playing = State().playing;
    State() = AppState{};
    State().playing = playing;
}

}  // namespace engine
