#include "app/Frontend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

namespace app {

namespace {
constexpr float REFERENCE_WIDTH = 1080.0f;
constexpr float REFERENCE_HEIGHT = 1920.0f;

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void FitCanvasesToScreen(engine::Engine& eng) {
    const float scale = std::min(static_cast<float>(engine::Screen::width()) / REFERENCE_WIDTH,
                                 static_cast<float>(engine::Screen::height()) / REFERENCE_HEIGHT);
    if (!(scale > 0.0f)) return;
    for (engine::Canvas* canvas : eng.FindBehaviours<engine::Canvas>(true))
        if (canvas->isRootCanvas() && canvas->scaleFactor != scale) canvas->scaleFactor = scale;
}

WindowFrontend::WindowFrontend(int width, int height, float fps)
    : window_(window::Window::Open({width, height, "Orvel", true})), frameSeconds_(1.0 / std::max(1.0f, fps)) {}

WindowFrontend::~WindowFrontend() = default;

void WindowFrontend::BeforeStep(engine::Engine& eng) {
    window_->PumpEvents(eng);
    FitCanvasesToScreen(eng);
}

void WindowFrontend::AfterStep(engine::Engine& eng) {
    if (eng.isQuit()) return;
    FitCanvasesToScreen(eng);
    window_->Draw();
    // Real time: the frame step is fixed, so a frame waits for its slot.
    const double now = Now();
    if (nextFrame_ == 0.0 || now - nextFrame_ > 0.25) nextFrame_ = now;
    nextFrame_ += frameSeconds_;
    if (nextFrame_ > now) std::this_thread::sleep_for(std::chrono::duration<double>(nextFrame_ - now));
}

bool WindowFrontend::closeRequested() const { return window_->closeRequested(); }

bool WindowFrontend::SaveScreenshot(const std::string& path) {
    window_->renderer().RenderFrame();  // the frame as last stepped, drawn again to read it back
    return window_->renderer().ReadPixels().SavePng(path);
}

bool SaveOffscreenScreenshot(const std::string& path, int width, int height) {
    try {
        auto target = render::Renderer::CreateOffscreen(width, height);
        target->RenderFrame();
        return target->ReadPixels().SavePng(path);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Screenshot] ") + e.what());
        return false;
    }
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
    File* file = file_.get();
    handle_ = engine::Log::AddListener([file, verbose](engine::LogLevel level, std::string_view text) {
        const char* name = level == engine::LogLevel::Info      ? "info"
                           : level == engine::LogLevel::Warning ? "warning"
                           : level == engine::LogLevel::Error   ? "error"
                                                                : "exception";
        {
            std::lock_guard lock(file->mutex);
            if (file->out) {
                std::fprintf(file->out, "%s: %.*s\n", name, static_cast<int>(text.size()), text.data());
                std::fflush(file->out);
            }
        }
        if (!verbose && level != engine::LogLevel::Info)
            std::printf("game: %s: %.*s\n", name, static_cast<int>(text.size()), text.data());
    });
}

LogRouting::~LogRouting() {
    engine::Log::RemoveListener(handle_);
    engine::Log::SetEcho(true);
    if (file_->out) std::fclose(file_->out);
}

}  // namespace app
