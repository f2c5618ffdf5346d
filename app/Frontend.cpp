/*
 * Reaches the window and drawing code through a table of functions in a module opened with dlopen
 * on first use, and routes the engine's log to a file. The window class, both screenshot helpers
 * and the preview callback get the table from one loader, which remembers its success or failure
 * for the rest of the process. A window run calls BeforeStep, then the engine step, then
 * AfterStep, which draws and sleeps until the next frame is due. The helpers turn a failed load
 * into a logged error and a failure result, while the window constructor lets the exception out to
 * its caller.
 */
#include "app/Frontend.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/FrontendApi.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "screens/preview/PrefabPreviewGenerator.h"

namespace app {

namespace {
constexpr float REFERENCE_WIDTH = 1080.0f;
constexpr float REFERENCE_HEIGHT = 1920.0f;

// Seconds on a monotonic clock, so a change of the system time cannot stretch or skip a frame
// wait. Only differences between two readings mean anything.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
constexpr const char* MODULE_FILE = "libgame_frontend.so";

// The front-end module beside the executable, loaded once; throws when it is missing or unfit.
const GameFrontendApi& Module() {
    // A failure is kept as well as a success: later calls throw the same message without trying
    // the load again.
    static const GameFrontendApi* api = nullptr;
    static std::string failure;
    if (api) return *api;
    if (failure.empty()) {
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        // If the executable's own path cannot be read, the bare file name is used, which makes
        // dlopen look through the system's library search path.
        const std::string path = (ec ? std::filesystem::path(MODULE_FILE) : exe.parent_path() / MODULE_FILE).string();
        // RTLD_NOW resolves the module's functions here, so an unresolved one fails the load
        // instead of a later call. The handle is never closed, because the table and the code it
        // points to live in the module.
        if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            auto entry = reinterpret_cast<GameFrontendEntryFunction>(dlsym(handle, "GameFrontendEntry"));
            const GameFrontendApi* found = entry ? entry() : nullptr;
            // The version is compared before any function pointer is used, since a table of
            // another layout would send calls to the wrong functions.
            if (found && found->version == GameFrontendApi::VERSION)
                api = found;
            else
                failure = path + " is not the game's front-end module of this build";
        } else {
            const char* why = dlerror();
            failure = why ? why : path + " could not be loaded";
        }
    }
    if (!api) throw std::runtime_error(failure);
    return *api;
}

}  // namespace

// A variable that is set but empty counts as no display.
bool DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

void FitCanvasesToScreen(engine::Engine& eng) {
    // The smaller ratio wins so the whole layout fits: 540x960 gives 0.5 both ways, while
    // 1080x1200 gives min(1.0, 0.625) = 0.625.
    const float scale = std::min(static_cast<float>(engine::Screen::width()) / REFERENCE_WIDTH,
                                 static_cast<float>(engine::Screen::height()) / REFERENCE_HEIGHT);
    if (!(scale > 0.0f)) return;
    for (engine::Canvas* canvas : eng.FindBehaviours<engine::Canvas>(true))
        if (canvas->isRootCanvas() && canvas->scaleFactor != scale) canvas->scaleFactor = scale;
}

// The module is loaded first, as api_ is declared before the window. A rate below 1 is treated as
// 1, which bounds the frame time at one second.
WindowFrontend::WindowFrontend(int width, int height, float fps)
    : api_(&Module()), window_(nullptr), frameSeconds_(1.0 / std::max(1.0f, fps)) {
    char error[512] = "";
    window_ = api_->OpenWindow(width, height, "Orvel", error, sizeof error);
    if (!window_) throw std::runtime_error(error);
}

WindowFrontend::~WindowFrontend() { api_->CloseWindow(window_); }

void WindowFrontend::BeforeStep(engine::Engine& eng) {
    api_->PumpEvents(window_, &eng);
    FitCanvasesToScreen(eng);
}

void WindowFrontend::AfterStep(engine::Engine& eng) {
    if (eng.isQuit()) return;
    // Fitted again because the step may have created root canvases that would otherwise be drawn
    // once at the wrong scale.
    FitCanvasesToScreen(eng);
    api_->Draw(window_);
    // Real time: the frame step is fixed, so a frame waits for its slot.
    const double now = Now();
    // Zero marks the first frame. Being over 0.25 s late restarts the schedule from now; a smaller
    // delay is made up by shorter waits. At 60 fps, a frame due at 10.000 and reached at 10.010
    // moves the slot to 10.0167 and sleeps about 6.7 ms.
    if (nextFrame_ == 0.0 || now - nextFrame_ > 0.25) nextFrame_ = now;
    nextFrame_ += frameSeconds_;
    if (nextFrame_ > now) std::this_thread::sleep_for(std::chrono::duration<double>(nextFrame_ - now));
}

bool WindowFrontend::closeRequested() const { return api_->CloseRequested(window_) != 0; }

bool WindowFrontend::SaveScreenshot(const std::string& path) {
    return api_->SaveWindowScreenshot(window_, path.c_str()) != 0;
}

bool SaveOffscreenScreenshot(const std::string& path, int width, int height) {
    try {
        return Module().SaveOffscreenScreenshot(path.c_str(), width, height) != 0;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Screenshot] the front-end module is not there: ") + e.what());
        return false;
    }
}

int RenderCameraPixels(const engine::Camera* camera, int width, int height, unsigned char* rgb) {
    try {
        return Module().RenderCameraPixels(camera, width, height, rgb);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Screenshot] the front-end module is not there: ") + e.what());
        return 0;
    }
}

void InstallPreviewRenderer() {
    PrefabPreviewGenerator::SetRenderer([](engine::SceneObject&, const engine::Camera& camera, int width, int height,
                                           std::vector<unsigned char>& rgba) {
        static bool reported = false;
        try {
            // The module writes through a bare pointer, so the buffer gets its full size first:
            // 64x64 needs 16384 bytes. Bytes added by resize are zero, hence transparent.
            rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
            return Module().RenderCameraPicture(&camera, width, height, rgba.data()) != 0;
        } catch (const std::exception& e) {
            if (!reported) engine::Log::Error(std::string("[Preview] the front-end module is not there: ") + e.what());
            reported = true;
            return false;
        }
    });
}

struct LogRouting::File {
    std::mutex mutex;
    std::FILE* out = nullptr;
};

LogRouting::LogRouting(const std::string& dataFolder, bool verbose) : file_(std::make_unique<File>()) {
    const std::string path = (std::filesystem::path(dataFolder) / "game.log").string();
    file_->out = std::fopen(path.c_str(), "w");
    if (!file_->out) std::fprintf(stderr, "game: the log file %s could not be opened\n", path.c_str());
    engine::Log::SetEcho(verbose);
    // The listener holds this plain pointer, which stays valid because the destructor removes the
    // listener before file_ is freed.
    File* file = file_.get();
    handle_ = engine::Log::AddListener([file, verbose](engine::LogLevel level, std::string_view text) {
        const char* name = level == engine::LogLevel::Info      ? "info"
                           : level == engine::LogLevel::Warning ? "warning"
                           : level == engine::LogLevel::Error   ? "error"
                                                                : "exception";
        {
            // Keeps lines whole when several threads log, and the flush leaves each line on disk
            // even if the process then dies.
            std::lock_guard lock(file->mutex);
            if (file->out) {
                std::fprintf(file->out, "%s: %.*s\n", name, static_cast<int>(text.size()), text.data());
                std::fflush(file->out);
            }
        }
        // With verbose on, the echo already shows the line, so it is not printed twice.
        if (!verbose && level != engine::LogLevel::Info)
            std::printf("game: %s: %.*s\n", name, static_cast<int>(text.size()), text.data());
    });
}

LogRouting::~LogRouting() {
    // The listener goes first, so no later log line can reach the closed file.
    engine::Log::RemoveListener(handle_);
    engine::Log::SetEcho(true);
    if (file_->out) std::fclose(file_->out);
}

}  // namespace app
