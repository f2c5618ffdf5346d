#pragma once
// The event system: finds the UI element at a screen point and sends it pointer events.
//
// A raycast at a screen point looks at every enabled graphic with raycastTarget set, under an
// active canvas, whose canvas groups block raycasts and whose rect contains the point (as its
// canvas's camera sees it); the hits come top-most first, in reverse draw order (Canvas.h).
// A graphic drawn in a root canvas takes part as it is; one drawn in a nested canvas that overrides
// sorting takes part only while that canvas's object has an enabled GraphicRaycaster. A raycast
// filter (ICanvasRaycastFilter) on the graphic's object or above it, up to and including the object
// of the canvas it draws in, can let the point pass through the graphic.
//
// Pointers (a finger id each; the window's mouse is finger 0) go down and up at screen points:
// - down: the top-most hit takes it; the down goes to the nearest object from the hit upwards with
//   an IPointerDownHandler; that object (or else the nearest with an IPointerClickHandler) is
//   the press target of the pointer;
// - up: goes to the press target only (wherever the pointer is), then a click goes to the nearest
//   IPointerClickHandler above the top-most hit at the up point when that is the press target's
//   click handler (the pointer was released over what it pressed).
// A handler that is not enabled and active gets nothing. Main thread only.
#include <map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace engine {

class Camera;
class Graphic;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    // The object the down went to (or would have); empty before a down.
    ObjectRef<SceneObject> pointerPress;
    // The top-most object under the pointer at the last event.
    ObjectRef<SceneObject> pointerCurrentRaycast;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// Lets a nested canvas that overrides sorting take touches (see the top of this file).
class GraphicRaycaster : public Behaviour {};

// Asked for each graphic on its object and below: false lets a touch at the point pass through the
// graphic to what lies below; true keeps the graphic a hit. Disabled behaviours are not asked.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

struct RaycastResult {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    int sortingOrder = 0;
    // Position in the draw order (higher: drawn later, on top).
    int depth = 0;
};

class EventSystem : public Behaviour {
public:
    // The most recently enabled event system that is still enabled and active, or null.
    static EventSystem* current();

    // The hits at a screen point, top-most first (see the top of this file).
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The object of the top-most hit, or null.
    SceneObject* Raycast(Vector2 screenPoint) const;

    // Whether the screen point is over the UI (something a raycast hits).
    bool IsPointerOverGameObject(Vector2 screenPoint) const;
    // Whether the pointer is over the UI at its last known position (false for an unknown pointer).
    bool IsPointerOverGameObject(int pointerId) const;
    // Pointer 0 (the mouse).
    bool IsPointerOverGameObject() const { return IsPointerOverGameObject(0); }

    // Pointer input, sent at once (from the front end, the input layer or a test).
    void PointerDown(int pointerId, Vector2 screenPoint);
    void PointerUp(int pointerId, Vector2 screenPoint);
    // Moves a pointer without pressing (what "over the UI" answers for it).
    void PointerMove(int pointerId, Vector2 screenPoint);
    // A down and an up at one point.
    void Click(Vector2 screenPoint, int pointerId = 0);

    // The state of a pointer seen so far, or null.
    const PointerEventData* pointer(int pointerId) const;

    // The object that holds the keyboard's attention (a focused input field, a row chosen with the
    // arrow keys), or null; set by the controls and by code, never by the pointer.
    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(SceneObject* object) { selected_ = object; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& Pointer(int pointerId);
    std::map<int, PointerEventData> pointers_;
    ObjectRef<SceneObject> selected_;
};

}  // namespace engine
