/*
 * Each setter reads the current size back to keep the other side, and does nothing when no
 * rectangle is found.
 */
#include "screens/widgets/ResizeRectTransform.h"

engine::RectTransform* ResizeRectTransform::Rect() { return engine::RectTransform::Of(sceneObject()); }

void ResizeRectTransform::ResizeX(float newSize) {
    if (engine::RectTransform* rect = Rect()) rect->sizeDelta({newSize, rect->sizeDelta().y});
}

void ResizeRectTransform::ResizeY(float newSize) {
    if (engine::RectTransform* rect = Rect()) rect->sizeDelta({rect->sizeDelta().x, newSize});
}
