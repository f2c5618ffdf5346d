#pragma once
// The desktop window: an SDL2 window with the renderer drawing into it, feeding the engine its
// input. The mouse is finger 0 (down, move while pressed, up); touch-screen fingers are fingers 1
// and up; keys reach Input by their lower-case names ("escape", "tab", "up", "c"); typed text
// reaches Input::inputString. The window's size is the engine's screen, kept as it is resized.
// The close button queues the application's quit, so the engine's quit path (and its save) runs.
// Main thread only. The header needs no SDL headers.
#include <memory>
#include <string>

#include "platform/render/Renderer.h"

namespace engine {
class Engine;
}

namespace window {

struct WindowOptions {
    // A phone's portrait aspect by default.
    int width = 540;
    int height = 960;
    std::string title = "Orvel";
    bool resizable = true;
};

class Window {
public:
    // Whether a display is there to open a window on (an X11 or Wayland display is named).
    static bool DisplayAvailable();
    // Opens the window and its renderer and sets the engine's screen to its size. Throws
    // std::runtime_error when SDL cannot (no display, no video driver).
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every pending window event to the engine (input queued for its next frame).
    void PumpEvents(engine::Engine& engine);
    // The close button (or the system) asked to quit.
    bool closeRequested() const { return closeRequested_; }

    render::Renderer& renderer() { return *renderer_; }
    // Draws the engine's frame into the window and shows it.
    void Draw();

private:
    Window() = default;
    void* window_ = nullptr;  // SDL_Window
    std::unique_ptr<render::Renderer> renderer_;
    bool closeRequested_ = false;
    bool mouseDown_ = false;
    struct Touches;
    std::unique_ptr<Touches> touches_;
};

}  // namespace window
