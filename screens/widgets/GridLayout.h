#pragma once
// Lays out the active children of its object in a grid centred on the object: rows of `columns`
// cells of `cellSize` with `spacing` between them, top row first, a shorter last row centred. The
// children keep their anchors; their anchored positions are set at each late frame, so rows that a
// list adds or removes find their places before the frame is drawn.
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

class GridLayout : public engine::Behaviour {
public:
    // Set in the template.
    int columns = 1;
    engine::Vector2 cellSize{100.0f, 100.0f};
    engine::Vector2 spacing{0.0f, 0.0f};

    // Places the children now.
    void Layout();

protected:
    void OnEnable() override { Layout(); }
    void LateUpdate() override { Layout(); }
};
