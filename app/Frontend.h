#pragma once
// The game's front ends beside the headless loop: the desktop window a person plays in, the
// screenshot of the last frame (through the window or an off-screen target), and where the log
// goes (all of it to "game.log" in the data folder; a person sees warnings and errors). The window
// and the drawing live in the front-end module (FrontendApi.h), loaded at the first use, so a
// headless run without a screenshot loads none of SDL's video, image and font libraries.
#include <memory>
#include <string>

namespace engine {
class Camera;
class Engine;
}

struct GameFrontendApi;

namespace app {

// Whether a display is there to open a window on (an X11 or Wayland display is named).
bool DisplayAvailable();

// The UI is laid out for a 1080x1920 portrait screen; a root canvas is scaled to fit the screen.
void FitCanvasesToScreen(engine::Engine& engine);

// The window run: events in before a frame, the drawing after it, paced to the frame rate.
class WindowFrontend {
public:
    // Opens a window of that size; throws std::runtime_error when none can open (or the module is
    // not there).
    WindowFrontend(int width, int height, float fps);
    ~WindowFrontend();
    void BeforeStep(engine::Engine& engine);
    void AfterStep(engine::Engine& engine);
    bool closeRequested() const;
    // The last frame drawn, as PNG; false when it could not be written (logged).
    bool SaveScreenshot(const std::string& path);

private:
    const GameFrontendApi* api_;
    void* window_;
    double frameSeconds_;
    double nextFrame_ = 0.0;
};

// The headless screenshot: the engine's current frame drawn off-screen at that size, as PNG.
bool SaveOffscreenScreenshot(const std::string& path, int width, int height);
// One camera's view drawn off-screen into RGB pixels through the front-end module, loaded on the
// first call; 0 when it cannot be (logged). The snapshot's screenshot draws through this.
int RenderCameraPixels(const engine::Camera* camera, int width, int height, unsigned char* rgb);

// Gives the template previews the renderer: the front-end module, loaded at the first preview drawn
// (a run that draws none loads none of SDL's libraries). Without the module a preview stays
// transparent and one error says why.
void InstallPreviewRenderer();

// Routes the engine's log: every line to "game.log" in `dataFolder` (replaced at each start);
// warnings, errors and exceptions also to standard output; with `verbose` every line to standard
// error as well. Stops at destruction.
class LogRouting {
public:
    LogRouting(const std::string& dataFolder, bool verbose);
    ~LogRouting();
    LogRouting(const LogRouting&) = delete;
    LogRouting& operator=(const LogRouting&) = delete;

private:
    struct File;
    std::unique_ptr<File> file_;
    int handle_ = -1;
};

}  // namespace app
