/*
 * Opens an SDL window with a renderer and translates SDL's events into the engine's input. Open
 * starts SDL, creates the window and the renderer and publishes the screen size; the destructor
 * undoes this in reverse. PumpEvents drains the event queue, turning mouse and touch positions
 * into screen pixels and queueing them as fingers, along with keys, text, focus and quit. Draw
 * then renders and presents one frame.
 */
#include "platform/window/Window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Fingers.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"

namespace window {

namespace {

SDL_Window* Sdl(void* w) { return static_cast<SDL_Window*>(w); }

// Key names reach the engine in lower case, so SDL's "Space" becomes "space".
std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

}  // namespace

// SDL's touch fingers by id, as the engine's finger ids (1 and up; 0 is the mouse).
struct Window::Touches {
    std::map<SDL_FingerID, int> ids;
    // A known finger keeps its id until it is lifted; a new one gets the smallest free id. With 1
    // and 3 taken, the loop finds 1 used, moves to 2 and stops there.
    int Id(SDL_FingerID finger) {
        auto it = ids.find(finger);
        if (it != ids.end()) return it->second;
        int id = 1;
        for (bool used = true; used; ++id) {
            used = false;
            for (const auto& [key, value] : ids) used = used || value == id;
            // Leaves before the loop's ++id, which would otherwise skip past the free id just
            // found.
            if (!used) break;
        }
        return ids.emplace(finger, id).first->second;
    }
};

bool Window::DisplayAvailable() {
    // Only looks for a non-empty X11 or Wayland variable and does not connect, so Open can still
    // throw after this returns true.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    // Touches are fingers of their own, not a second mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(fmt::format("no video: {}", SDL_GetError()));
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(1, options.width), std::max(1, options.height), flags);
    if (!w) {
        // Copied before the shutdown call, which could change SDL's error text.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("the window did not open: " + error);
    }
    std::unique_ptr<Window> out(new Window());
    out->window_ = w;
    out->touches_ = std::make_unique<Touches>();
    out->renderer_ = render::Renderer::CreateForWindow(w);  // the destructor closes the window if it throws
    // Takes the renderer's size, not the requested one, since the two can differ on a high-density
    // display.
    engine::Screen::SetResolution(out->renderer_->width(), out->renderer_->height());
    SDL_StartTextInput();
    return out;
}

Window::~Window() {
    // The renderer was created for this window, so it has to go before the window is destroyed.
    renderer_.reset();
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(Sdl(window_));
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void Window::PumpEvents(engine::Engine& eng) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(Sdl(window_), &ww, &wh);
    // Window points to the engine's screen pixels (y from the bottom); they differ on a high-density display.
    const float sx = static_cast<float>(engine::Screen::width()) / std::max(1, ww);
    const float sy = static_cast<float>(engine::Screen::height()) / std::max(1, wh);
    // For an 800x600 window on a 1600x1200 screen both scales are 2, so the point (100, 50)
    // becomes (200, 1100).
    auto screen = [&](float x, float y) { return engine::Vector2{x * sx, (static_cast<float>(wh) - y) * sy}; };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // Only the first quit event is passed on; `closeRequested_` holds back repeats.
            if (!closeRequested_) eng.QueueApplicationQuit();
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                engine::Screen::SetResolution(renderer_->width(), renderer_->height());
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                eng.QueueApplicationFocus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Skips mouse events made from touches, buttons other than the left and a press while
            // one is already held, so finger 0 goes down once per press.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            engine::TouchInput::QueueDown(0, screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the button is held; hovering moves no finger.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            engine::TouchInput::QueueMove(0, screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            engine::TouchInput::QueueUp(0, screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = touches_->Id(e.tfinger.fingerId);
            // SDL gives touch positions as fractions of the window, so they are scaled to window
            // points before `screen` converts them.
            const engine::Vector2 at = screen(e.tfinger.x * ww, e.tfinger.y * wh);
            if (e.type == SDL_FINGERDOWN) engine::TouchInput::QueueDown(id, at);
            if (e.type == SDL_FINGERMOTION) engine::TouchInput::QueueMove(id, at);
            if (e.type == SDL_FINGERUP) {
                engine::TouchInput::QueueUp(id, at);
                // Frees the id for the next finger, but only after the release has been queued
                // under it.
                touches_->ids.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so a held key gives one down. Repeated characters still
            // arrive as text input.
            if (!e.key.repeat) engine::Input::QueueKeyDown(KeyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            engine::Input::QueueKeyUp(KeyName(e.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            engine::Input::QueueText(e.text.text);
            break;
        default:
            break;
        }
    }
}

void Window::Draw() {
    // The frame has to be rendered before Present shows it.
    renderer_->RenderFrame();
    renderer_->Present();
}

}  // namespace window
