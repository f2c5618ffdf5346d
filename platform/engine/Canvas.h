#pragma once
// The UI canvas: a Canvas behaviour on the root of a tree of UI rects, drawn either over everything
// in screen pixels (overlay) or by a camera (screen-space camera: the canvas sits in front of the
// camera, scaled so one canvas unit is one screen pixel over the scale factor). A root canvas
// drives its own rect to cover the screen (anchors at the bottom left, size delta = screen size /
// scale factor, pivot at the centre). A canvas below another is nested: it draws within its parent
// canvas in tree order, unless it overrides sorting and draws with its own sorting order.
//
// Canvas groups fade and lock whole subtrees: their alpha multiplies down the tree, and a subtree is
// interactable / blocks raycasts only when every group above it says so (up to and including a
// group that ignores its parent groups).
//
// Draw order: canvases (root canvases and nested ones overriding sorting) by sorting order, equal
// orders in tree order (scenes in order, objects pre-order); inside one, graphics in tree order,
// later ones on top. CanvasDrawList lists it for the window front end and tests. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SpriteAtlas.h"

namespace engine {

class Graphic;
class RectTransform;

class Canvas : public Behaviour {
public:
    enum class RenderMode {
        ScreenSpaceOverlay = 0,
        ScreenSpaceCamera = 1,
    };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera of a screen-space-camera canvas; without one the canvas draws as an overlay.
    ObjectRef<Camera> worldCamera;
    // From a template: the camera's object, looked up as a persistent call's target is
    // (UiEvent.h), else by name among the active objects, when the canvas wakes without a camera.
    std::string worldCameraPath;
    // World distance of a screen-space-camera canvas in front of its camera.
    float planeDistance = 100.0f;
    // Canvas units per screen pixel divisor: a canvas of scale factor 2 is half the screen's size
    // in canvas units.
    float scaleFactor = 1.0f;
    // A nested canvas with overrideSorting draws with its own sortingOrder; a root canvas always does.
    bool overrideSorting = false;
    int sortingOrder = 0;
    // The sorting layer's name ("Default" unless set); the stand-in draws canvases by order alone.
    std::string sortingLayerName = "Default";
    // Extra vertex channels its graphics carry (a flag set: 1 first texture coordinate, 8 normal,
    // 16 tangent); recorded for the renderer, which needs none of them.
    int additionalShaderChannels = 0;

    // The nearest enabled canvas above this one (null for a root canvas).
    Canvas* parentCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    Canvas* rootCanvas();
    // The sorting order it draws with: its own for a root or overriding canvas, else its parent's.
    int renderOrder() const;
    // The camera that draws it (null for overlay, or a camera canvas without a live camera).
    Camera* renderCamera() const;

    // Places a root canvas's rect over the screen (see the top of this file); nothing for a nested
    // one. Runs when the canvas is enabled, once per frame, and before raycasts and draw lists.
    void UpdateRootRect();
    // UpdateRootRect on every active root canvas of the current engine.
    static void ForceUpdateCanvases();

    // The enabled canvas nearest above `object` (itself included), or null.
    static Canvas* Of(const SceneObject& object);

protected:
    void Awake() override;
    void OnEnable() override;
};

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the walk up: groups above this one have no say over its subtree.
    bool ignoreParentGroups = false;

    // The product of the alphas of the enabled groups on `object` and above (1 without any).
    static float EffectiveAlpha(const SceneObject& object);
    static bool EffectiveInteractable(const SceneObject& object);
    static bool EffectiveBlocksRaycasts(const SceneObject& object);
};

// Clips what lies below it to its rect on the screen: the renderer draws nothing of those
// graphics outside it, and raycasts miss them there. Masks inside masks clip to the intersection.
// The viewport of a scroll area carries one, so that the content scrolled out of it is hidden.
class RectMask2D : public Behaviour {
public:
    // The screen rect that the enabled masks on `object` and above leave visible (an empty rect
    // when they do not overlap), or none when no mask is there.
    static std::optional<Rect> ClipRectOf(const SceneObject& object);
};

// One graphic as drawn: where on the screen (its rect's screen bounds), what, and in which order.
struct CanvasDrawItem {
    enum class Kind {
        Image = 0,
        Text = 1,
        Skeleton = 2,
    };
    Kind kind = Kind::Image;
    const Graphic* graphic = nullptr;
    const SceneObject* object = nullptr;
    Rect screenRect;
    // The graphic's colour with its canvas groups' alpha multiplied in.
    Color color;
    std::optional<Sprite> sprite;  // images
    std::vector<Sprite> attachments;  // skeletons: the sprites of the attachments shown, bottom first
    int imageType = 0;  // images: Image::Type as a number
    float fillAmount = 1.0f;  // images: 1 unless filled
    int fillMethod = 0;  // images: Image::FillMethod as a number
    std::string text;  // texts
    int fontSize = 0;  // texts
    int alignment = 0;  // texts: TextAnchor as a number
    int sortingOrder = 0;  // the render order of its canvas
    const Canvas* canvas = nullptr;  // the canvas it draws in (root or overriding)
    // The screen rect its masks leave visible (RectMask2D); none when nothing masks it.
    std::optional<Rect> clipRect;
};

class CanvasDrawList {
public:
    // Every enabled graphic with a UI rect under an active canvas of the current engine, bottom first. Graphics
    // with a fully transparent colour and alpha are still listed (the front end skips them).
    static std::vector<CanvasDrawItem> Collect();
};

namespace detail {
// A graphic in draw order with the canvas it draws in and that canvas's render order.
struct DrawnGraphic {
    Graphic* graphic;
    const Canvas* canvas;
    int sortingOrder;
};
// Every enabled graphic with a UI rect under an active canvas, bottom first (root rects updated).
std::vector<DrawnGraphic> DrawOrder();
}  // namespace detail

// Per-engine canvas state: refreshes root canvases each frame.
class CanvasModule : public EngineModule {
public:
    static constexpr EnginePhase PHASE = EnginePhase::EarlyFrame;
    static constexpr int RANK = 400;
    void OnFrame() override;
};

}  // namespace engine
