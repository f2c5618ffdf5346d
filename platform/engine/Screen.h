#pragma once
// Screen information in pixels, origin at the bottom left. Settable for front ends and tests;
// ResetToDefaults() restores a 1080x1920 portrait phone at 440 dpi. Main thread only.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // Pixel density; 0 when the device does not report one (callers pick their own fallback).
    static float dpi();
    // The part of the screen not covered by notches or rounded corners. Unless set, the full screen.
    static Rect safeArea();
    // Display cutouts (notches), in pixels; none by default.
    static const std::vector<Rect>& cutouts();

    // Sets the size; a safe area that was never set follows the new size.
    static void SetResolution(int width, int height);
    static void dpi(float dpi);
    static void safeArea(Rect area);
    static void ClearSafeArea();  // back to the full screen
    static void cutouts(std::vector<Rect> rects);

    static void ResetToDefaults();
};

}  // namespace engine
