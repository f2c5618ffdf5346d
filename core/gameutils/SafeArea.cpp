/*
 * Anchors a UI panel to the part of the screen that is free of cutouts. Awake applies the area
 * known at that moment and starts a routine that waits for a better one, then refreshes again.
 * Refresh compares the current area with the last one applied and passes on only a change. The
 * area comes from the platform or from a simulated device, and anchors are stored as fractions of
 * the screen.
 */
#include "core/gameutils/SafeArea.h"

#include <cmath>

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

namespace {

// The platform has not reported a real safe area yet: it still covers the whole screen, is empty,
// or is not a number.
bool IsSafeAreaUnknown(engine::Rect area) {
    if (std::isnan(area.width) || std::isnan(area.height)) return true;
    if (area.width == 0.0f && area.height == 0.0f) return true;
    // Fractions of a pixel are dropped before comparing, so a width of 1080.4 still counts as the
    // full 1080.
    return std::trunc(double{area.width}) == engine::Screen::width() &&
           std::trunc(double{area.height}) == engine::Screen::height();
}

}  // namespace

void SafeArea::Awake() {
    panel = engine::RectTransform::Of(sceneObject());
    if (!panel) Dbg::LogError<SafeArea>("SafeArea needs a UI rect on " + name());
    Refresh();
    StartRoutine(WaitForSafeArea());
}

engine::Routine SafeArea::WaitForSafeArea() {
    float timeOut = 1.0f;
    while (IsSafeAreaUnknown(engine::Screen::safeArea())) {
        timeOut -= engine::Time::deltaTime();
        // Written as a negated test so that a NaN time also ends the wait.
        if (!(timeOut > 0.0f)) break;
        co_await engine::WaitNextFrame();
    }
    // Also runs after the timeout; when the area has not changed since Awake it does nothing.
    Refresh();
}

void SafeArea::Refresh() {
    const engine::Rect r = GetSafeArea();
    if (r != lastSafeArea) ApplySafeArea(r);
}

engine::Rect SafeArea::GetSafeArea() const {
    // A process reset (the test harness) forgets the simulated device.
    static const bool resetRegistered = [] {
        // The static initialiser registers the reset once per process, however many panels ask for
        // their area.
        engine::ResetRegistry::Register("core.gameutils.safe-area-simulator", [] { Simulator.clear(); });
        return true;
    }();
    (void)resetRegistered;
    if (!Simulator.empty()) {
        for (const SimData& device : devices) {
            if (device.device != Simulator) continue;
            const float width = static_cast<float>(engine::Screen::width());
            const float height = static_cast<float>(engine::Screen::height());
            // A square screen counts as landscape. On a 1125 x 2436 screen the "iPhoneX" portrait
            // entry gives y = 102 and height = 2202.
            const engine::Rect f = width < height ? device.portraitRect : device.landscapeRect;
            return {f.x * width, f.y * height, f.width * width, f.height * height};
        }
    }
    // Also reached when `Simulator` names a device that is not in the list.
    return engine::Screen::safeArea();
}

void SafeArea::ApplySafeArea(engine::Rect r) {
    lastSafeArea = r;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (!panel || !(width > 0.0f) || !(height > 0.0f)) {
        if (panel)
            Dbg::LogError<SafeArea>(
                fmt::format("The screen has no size ({}x{}); the panel keeps its anchors", width, height));
        return;
    }
    // Dividing by the screen size turns pixels into anchors: y = 102 and height = 2202 on a screen
    // 2436 high give 0.042 and 0.946.
    panel->anchorMin({r.x / width, r.y / height});
    panel->anchorMax({(r.x + r.width) / width, (r.y + r.height) / height});
}

void SafeArea::PrintSafeArea(const std::function<void(std::string_view)>& writeLine) {
    writeLine(fmt::format("Size: ({}, {})", engine::Screen::width(), engine::Screen::height()));
    writeLine(fmt::format("Safe Area: {}", engine::Screen::safeArea().ToString()));
    const auto& cutouts = engine::Screen::cutouts();
    writeLine(fmt::format("Cutout Count: {}", cutouts.size()));
    for (const engine::Rect& cutout : cutouts) writeLine(fmt::format("Cutout: {}", cutout.ToString()));
}
