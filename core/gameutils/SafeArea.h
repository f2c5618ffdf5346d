#pragma once
// Fits a UI panel to the screen's safe area: once when the object wakes, and once more as soon as
// the platform reports a real safe area (at the latest after one second). Later changes of
// orientation or safe area are not followed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

class SafeArea : public engine::Behaviour {
public:
    // A simulated device: its safe area in portrait and landscape, as fractions of the screen.
    struct SimData {
        std::string device;
        engine::Rect portraitRect;
        engine::Rect landscapeRect;
    };

    std::vector<SimData> devices{
        {"iPhoneX", {0.0f, 0.04187192f, 1.0f, 0.9039409f}, {0.054187194f, 0.056f, 0.89162564f, 0.944f}}};
    engine::RectTransform* panel = nullptr;  // the object's own UI rect, taken at wake
    engine::Rect lastSafeArea{};  // the safe area last applied, in pixels
    // The name of the simulated device, empty for none (a developer setting).
    static inline std::string Simulator;

    void Refresh();
    // The platform's safe area in pixels, or the simulated device's when `Simulator` names one of
    // `devices` (portrait when the screen is narrower than high), scaled to the screen.
    engine::Rect GetSafeArea() const;
    // Anchors the panel to `r` over the screen.
    void ApplySafeArea(engine::Rect r);
    // The lines of the console command "safe_area": the screen size, the safe area, the cutout
    // count and one line per cutout, each handed to `writeLine`.
    static void PrintSafeArea(const std::function<void(std::string_view)>& writeLine);

protected:
    void Awake() override;

private:
    engine::Routine WaitForSafeArea();
};
