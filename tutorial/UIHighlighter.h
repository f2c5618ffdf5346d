#pragma once
// Marks an interface element that a tutorial may highlight, under its id. While highlighted the
// element draws on a canvas of its own above the highlight module's dark overlay (sorting order
// 100), and with `raycast` it also takes touches there through a raycaster of its own; without,
// touches on it fall to the overlay. In a template: {"type": "UIHighlighter", "id": "Slam"}.
// Main thread only.
#include <string>

#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Object.h"

class UIHighlighter : public engine::Behaviour {
public:
    static constexpr int SORTING_ORDER = 100;
    // First texture coordinate, normal and tangent.
    static constexpr int SHADER_CHANNELS = 25;

    std::string id;
    const std::string& ID() const { return id; }

    void Highlight(bool raycast);
    // Takes the raycaster, then the canvas, away at once.
    void RemoveHighlight();

    engine::Canvas* canvas() const { return canvas_.get(); }
    engine::GraphicRaycaster* raycaster() const { return raycaster_.get(); }

private:
    engine::ObjectRef<engine::Canvas> canvas_;
    engine::ObjectRef<engine::GraphicRaycaster> raycaster_;
};
