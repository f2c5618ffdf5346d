#pragma once
// Sets the width or the height of its own rectangle, keeping the other (wired to animation and
// list events).
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneObject.h"

class ResizeRectTransform : public engine::Behaviour {
public:
    void ResizeX(float newSize);
    void ResizeY(float newSize);

private:
    engine::RectTransform* Rect();
};
