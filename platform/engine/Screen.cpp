/*
 * Keeps the screen description in one process-wide ScreenState, built on first use, which every
 * getter and setter reaches through State(). The safe area is optional, so the full-screen
 * rectangle is worked out on each read and follows later size changes.
 */
#include "platform/engine/Screen.h"

#include <optional>

namespace engine {

namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 440.0f;
    std::optional<Rect> safeArea;
    std::vector<Rect> cutouts;
};

ScreenState& State() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
Rect Screen::safeArea() {
    const auto& s = State();
    return s.safeArea ? *s.safeArea : Rect{0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}
const std::vector<Rect>& Screen::cutouts() { return State().cutouts; }

void Screen::SetResolution(int w, int h) {
    // Negative sizes become 0: SetResolution(-5, 800) stores 0 by 800, so an unset safe area has
    // zero width.
    State().width = w < 0 ? 0 : w;
    State().height = h < 0 ? 0 : h;
}
void Screen::dpi(float d) { State().dpi = d; }
void Screen::safeArea(Rect area) { State().safeArea = area; }
void Screen::ClearSafeArea() { State().safeArea.reset(); }
void Screen::cutouts(std::vector<Rect> rects) { State().cutouts = std::move(rects); }
void Screen::ResetToDefaults() { State() = ScreenState{}; }

}  // namespace engine
