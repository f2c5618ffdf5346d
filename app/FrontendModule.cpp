// The front-end module: the window and the renderer behind the plain functions of FrontendApi.h.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "app/FrontendApi.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

namespace {

window::Window* Of(void* w) { return static_cast<window::Window*>(w); }

// Ownership leaves the unique_ptr here and rests with the caller until CloseWindow deletes the
// window. Standard exceptions become a null result plus a message, cut to fit the caller's buffer.
void* OpenWindow(int width, int height, const char* title, char* error, int errorSize) {
    try {
        return window::Window::Open({width, height, title, true}).release();
    } catch (const std::exception& e) {
        if (error && errorSize > 0) std::snprintf(error, static_cast<size_t>(errorSize), "%s", e.what());
        return nullptr;
    }
}

void CloseWindow(void* w) { delete Of(w); }
void PumpEvents(void* w, engine::Engine* eng) { Of(w)->PumpEvents(*eng); }
void Draw(void* w) { Of(w)->Draw(); }
int CloseRequested(void* w) { return Of(w)->closeRequested() ? 1 : 0; }

int SaveWindowScreenshot(void* w, const char* path) {
    Of(w)->renderer().RenderFrame();
    return Of(w)->renderer().ReadPixels().SavePng(path) ? 1 : 0;
}

int SaveOffscreenScreenshot(const char* path, int width, int height) {
    try {
        auto target = render::Renderer::CreateOffscreen(width, height);
        target->RenderFrame();
        return target->ReadPixels().SavePng(path) ? 1 : 0;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Screenshot] ") + e.what());
        return 0;
    }
}

// Drawn into a local vector and copied only on success, so a failure leaves the caller's buffer as
// it was.
int RenderCameraPicture(const engine::Camera* camera, int width, int height, unsigned char* rgba) {
    std::vector<std::uint8_t> picture;
    if (!camera || !render::RenderCameraPicture(*camera, width, height, picture)) return 0;
    std::copy(picture.begin(), picture.end(), rgba);
    return 1;
}

int RenderCameraPixels(const engine::Camera* camera, int width, int height, unsigned char* rgb) {
    if (!camera || !rgb || width <= 0 || height <= 0) return 0;
    try {
        auto target = render::Renderer::CreateOffscreen(width, height);
        // Stays false without a current engine. One canvas drawing with this camera is enough to
        // choose the canvas path below.
        bool drawsCanvases = false;
        if (engine::Engine* eng = engine::Engine::current())
            for (const engine::Canvas* canvas : eng->FindBehaviours<engine::Canvas>(false))
                drawsCanvases = drawsCanvases || canvas->renderCamera() == camera;
        if (drawsCanvases) {
            // This path draws canvases alone, so the target is cleared explicitly beforehand.
            target->Clear(target->clearColor);
            target->RenderCanvases();
        } else {
            target->RenderCamera(*camera);
        }
        const render::Pixels pixels = target->ReadPixels();
        // The caller sized its buffer from the requested dimensions, so a picture of another size
        // is refused before the copy could overrun it. A 4x2 request expects 4 * 2 * 3 = 24 bytes.
        if (pixels.width != width || pixels.height != height) return 0;
        std::copy(pixels.rgb.begin(), pixels.rgb.end(), rgb);
        return 1;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Screenshot] ") + e.what());
        return 0;
    }
}

// Filled by position, so the order must match the struct's fields. CloseWindow and Draw share a
// signature: swapping them would still compile, and drawing would then delete the window.
const GameFrontendApi API{GameFrontendApi::VERSION,
                          OpenWindow,
                          CloseWindow,
                          PumpEvents,
                          Draw,
                          CloseRequested,
                          SaveWindowScreenshot,
                          SaveOffscreenScreenshot,
                          RenderCameraPicture,
                          RenderCameraPixels};

}  // namespace

// C linkage keeps the name unmangled and default visibility exports it, which is what lets dlsym
// find it by its plain name. The returned table is static, so the caller never frees it.
extern "C" __attribute__((visibility("default"))) const GameFrontendApi* GameFrontendEntry() { return &API; }
