#pragma once
// What the front-end module (libgame_frontend.so, beside the game executable) hands the game: the
// window and the screenshots, behind plain functions, so that a headless run without a screenshot
// never loads SDL's video, image and font libraries. The module resolves the engine's functions
// from the executable that loads it (the executable exports its symbols).
namespace engine {
class Camera;
class Engine;
}

extern "C" {

struct GameFrontendApi {
    static constexpr int VERSION = 3;
    int version;
    // Opens the window (its size becomes the engine's screen); null, with the reason written to
    // `error`, when none opens.
    void* (*OpenWindow)(int width, int height, const char* title, char* error, int errorSize);
    void (*CloseWindow)(void* window);
    // Window events to the engine's input, queued for its next frame.
    void (*PumpEvents)(void* window, engine::Engine* engine);
    // Draws the engine's frame into the window and shows it.
    void (*Draw)(void* window);
    int (*CloseRequested)(void* window);
    // The frame drawn again and written as PNG; 0 when it could not be written (logged).
    int (*SaveWindowScreenshot)(void* window, const char* path);
    // The engine's frame drawn off-screen at that size and written as PNG; 0 on failure (logged).
    int (*SaveOffscreenScreenshot)(const char* path, int width, int height);
    // The world as `camera` sees it, drawn into a transparent picture of width x height: RGBA rows
    // from the bottom into `rgba` (width * height * 4 bytes); 0 when nothing could be drawn (logged).
    int (*RenderCameraPicture)(const engine::Camera* camera, int width, int height, unsigned char* rgba);
    // What one camera sees, drawn off-screen into width x height RGB pixels (rows top first) at
    // `rgb`; a camera that a canvas draws with draws the canvases. 0 on failure (logged).
    int (*RenderCameraPixels)(const engine::Camera* camera, int width, int height, unsigned char* rgb);
};

// The module's one exported entry.
const GameFrontendApi* GameFrontendEntry();
using GameFrontendEntryFunction = const GameFrontendApi* (*)();
}
