/*
 * Finds which canvas, groups and masks govern an object, fits root canvases to the screen, and
 * flattens the scene into a list of graphics in draw order. DrawOrder refreshes the root rects,
 * gathers graphics into one batch per sorting canvas and sorts the batches; Collect then adds each
 * graphic's screen rect, faded colour and clip rect. Canvas, group and mask lookups climb the
 * parents anew on each call and cache nothing, so moving or disabling an object shows at the next
 * query.
 */
#include "platform/engine/Canvas.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RectTransformUtility.h"
#include "platform/engine/Screen.h"
#include "platform/engine/UiEvent.h"

namespace engine {

// ---- canvas ------------------------------------------------------------------------------------

Canvas* Canvas::Of(const SceneObject& object) {
    // Each object's canvases are all tried, so a disabled one does not hide an enabled one beside
    // it.
    for (const SceneObject* o = &object; o; o = o->parent())
        for (Canvas* c : o->GetBehaviours<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

Canvas* Canvas::parentCanvas() const {
    // The search starts one object up, so a second canvas on the same object never counts as the
    // parent and the climbs in rootCanvas and renderOrder move upward at each step.
    const SceneObject* p = sceneObject().parent();
    return p ? Of(*p) : nullptr;
}

Canvas* Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return c;
}

// Climbs until a canvas overrides sorting or has no parent. A nested canvas with sortingOrder 7
// under a root with 2 draws at 2; with overrideSorting set it draws at 7.
int Canvas::renderOrder() const {
    const Canvas* c = this;
    while (!c->overrideSorting) {
        const Canvas* p = c->parentCanvas();
        if (!p) break;
        c = p;
    }
    return c->sortingOrder;
}

Camera* Canvas::renderCamera() const {
    // The root's mode and camera decide for the whole tree; those set on a nested canvas are not
    // looked at.
    const Canvas* root = this;
    while (const Canvas* p = root->parentCanvas()) root = p;
    if (root->renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    return root->worldCamera.get();
}

void Canvas::UpdateRootRect() {
    if (!isRootCanvas()) return;
    RectTransform& rt = RectTransform::Ensure(sceneObject());
    // The factor is divided by below, so zero, negative and non-finite values count as 1.
    const float factor = scaleFactor > 0.0f && std::isfinite(scaleFactor) ? scaleFactor : 1.0f;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    rt.anchorMin({0.0f, 0.0f});
    rt.anchorMax({0.0f, 0.0f});
    rt.pivot({0.5f, 0.5f});
    // At 1920x1080 with factor 2 the rect is 960x540 canvas units, and the overlay scale of 2
    // brings it back to 1920x1080 pixels.
    rt.sizeDelta({w / factor, h / factor});
    float scale = factor;
    Vector3 position{w * 0.5f, h * 0.5f, 0.0f};
    Quaternion rotation = Quaternion::identity();
    if (const Camera* camera = renderCamera()) {
        const Transform& ct = camera->transform();
        rotation = ct.rotation();
        position = ct.position() + camera->forward() * planeDistance;
        // The view is 2 * orthographicSize world units high over h pixels, and a canvas unit is
        // `factor` pixels. With size 5, h 1080 and factor 2 the scale is 20 / 1080, so the rect's
        // 540 units span 10 world units, exactly the height of the view.
        scale = h > 0.0f ? 2.0f * camera->orthographicSize * factor / h : 1.0f;
    }
    rt.rotation(rotation);
    rt.position(position);
    // A root canvas may still hang below an object that is no canvas. Dividing by that object's
    // scale cancels it, so the canvas keeps the size worked out above; an axis with parent scale 0
    // is left undivided.
    const Vector3 parentScale = rt.parent() ? rt.parent()->lossyScale() : Vector3::one();
    auto div = [](float v, float s) { return s == 0.0f ? v : v / s; };
    rt.localScale({div(scale, parentScale.x), div(scale, parentScale.y), div(scale, parentScale.z)});
}

void Canvas::ForceUpdateCanvases() {
    Engine* e = Engine::current();
    if (!e) return;
    for (Canvas* c : e->FindBehaviours<Canvas>())
        if (c->enabled() && c->isRootCanvas()) c->UpdateRootRect();
}

void Canvas::Awake() {
    RectTransform::Ensure(sceneObject());
    // A camera that is already set wins over the path. When neither lookup leads to a camera, the
    // error is logged and worldCamera stays empty, so renderCamera returns null and the canvas is
    // placed as an overlay.
    if (!worldCamera && !worldCameraPath.empty()) {
        SceneObject* o = PersistentCalls::FindTarget(sceneObject(), worldCameraPath);
        if (!o) o = sceneObject().engine().Find(worldCameraPath);
        if (o) worldCamera = o->GetBehaviour<Camera>();
        if (!worldCamera) Log::Error(fmt::format("Canvas \"{}\": no camera at \"{}\"", name(), worldCameraPath));
    }
    sceneObject().engine().module<CanvasModule>();
}

// Fits the rect at once, so that it need not wait for the next frame's refresh.
void Canvas::OnEnable() { UpdateRootRect(); }

void CanvasModule::OnFrame() { Canvas::ForceUpdateCanvases(); }

// ---- canvas groups -----------------------------------------------------------------------------

namespace {
// Visits the enabled groups from `object` upward. A group that ignores its parents ends the climb
// only after the other groups on its own object have been visited; a disabled group neither counts
// nor stops it.
template <class F>
void WalkGroups(const SceneObject& object, F&& visit) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (const CanvasGroup* g : o->GetBehaviours<CanvasGroup>()) {
            if (!g->enabled()) continue;
            visit(*g);
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

// Groups of alpha 0.5 and 0.4 on the way up give 0.2.
float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const SceneObject& object) {
    bool result = true;
    WalkGroups(object, [&](const CanvasGroup& g) { result = result && g.interactable; });
    return result;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const SceneObject& object) {
    bool result = true;
    WalkGroups(object, [&](const CanvasGroup& g) { result = result && g.blocksRaycasts; });
    return result;
}

// ---- graphics ----------------------------------------------------------------------------------

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(sceneObject()); }

// This can be a nested canvas that does not override sorting, whereas the canvas reported in the
// draw list is the one whose batch the graphic falls into.
Canvas* Graphic::canvas() const { return Canvas::Of(sceneObject()); }

// NaN is caught first because it fails both of clamp's comparisons and would be stored as it is.
void Image::fillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

// ---- draw order --------------------------------------------------------------------------------

namespace detail {

namespace {
struct Batch {
    const Canvas* canvas;
    int order;
    std::vector<Graphic*> graphics;
};

// Pre-order walk that appends each graphic to the batch it draws in. `batch` is passed by value,
// so a canvas found here governs this object and its subtree while siblings keep the outer batch.
// It is an index, not a pointer, because push_back may move the batches; -1 means no canvas yet.
void Walk(SceneObject& o, int batch, std::vector<Batch>& batches) {
    if (!o.activeInHierarchy()) return;
    for (const auto& b : o.behaviours()) {
        auto* c = dynamic_cast<Canvas*>(b.get());
        if (!c || !c->enabled() || c->isDestroyPending()) continue;
        // A nested canvas without overrideSorting opens no batch: its graphics join the outer one,
        // in tree order.
        if (batch < 0 || c->overrideSorting) {
            batches.push_back({c, c->renderOrder(), {}});
            batch = static_cast<int>(batches.size()) - 1;
        }
        // The first usable canvas on the object decides; further ones beside it are ignored.
        break;
    }
    // Graphics outside any canvas are left out. Requiring a rect here is what lets Collect
    // dereference rectTransform() without a check.
    if (batch >= 0)
        for (const auto& b : o.behaviours())
            if (auto* g = dynamic_cast<Graphic*>(b.get()); g && g->isActiveAndEnabled() && g->rectTransform())
                batches[static_cast<size_t>(batch)].graphics.push_back(g);
    for (SceneObject* child : o.children()) Walk(*child, batch, batches);
}
}  // namespace

std::vector<DrawnGraphic> DrawOrder() {
    std::vector<DrawnGraphic> out;
    Engine* e = Engine::current();
    if (!e) return out;
    Canvas::ForceUpdateCanvases();
    std::vector<Batch> batches;
    for (SceneObject* r : e->rootObjects()) Walk(*r, -1, batches);
    // The sort must be stable, as equal orders have to stay in tree order: canvases A, B, C with
    // orders 0, 5, 0 come out as A, C, B.
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) { return a.order < b.order; });
    for (const Batch& b : batches)
        for (Graphic* g : b.graphics) out.push_back({g, b.canvas, b.order});
    return out;
}

}  // namespace detail

std::optional<Rect> RectMask2D::ClipRectOf(const SceneObject& object) {
    std::optional<Rect> clip;
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        const RectMask2D* mask = o->GetBehaviour<RectMask2D>();
        if (mask == nullptr || !mask->enabled()) continue;
        const RectTransform* rt = RectTransform::Of(*o);
        if (rt == nullptr) continue;
        const Rect r = RectTransformUtility::GetScreenRect(*rt);
        // The first mask found sets the clip; masks further up can only shrink it.
        if (!clip) {
            clip = r;
            continue;
        }
        // Spans 0..100 and 60..160 leave x 60 and width 40. Spans 0..50 and 80..120 would give
        // width -30, which is raised to 0: an empty rect that hides everything, unlike no value,
        // which means unmasked.
        const float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
        const float x1 = std::min(clip->x + clip->width, r.x + r.width);
        const float y1 = std::min(clip->y + clip->height, r.y + r.height);
        clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return clip;
}

std::vector<CanvasDrawItem> CanvasDrawList::Collect() {
    std::vector<CanvasDrawItem> items;
    for (const detail::DrawnGraphic& d : detail::DrawOrder()) {
        CanvasDrawItem item;
        item.graphic = d.graphic;
        item.object = &d.graphic->sceneObject();
        item.canvas = d.canvas;
        item.sortingOrder = d.sortingOrder;
        item.screenRect = RectTransformUtility::GetScreenRect(*d.graphic->rectTransform());
        item.color = d.graphic->color;
        // The groups' alpha goes into the item's copy of the colour, so the graphic's own colour
        // is unchanged and does not fade further with each call.
        item.color.a *= CanvasGroup::EffectiveAlpha(d.graphic->sceneObject());
        item.clipRect = RectMask2D::ClipRectOf(d.graphic->sceneObject());
        // The casts also match derived types. A graphic that is none of the three kinds is still
        // listed, with the default kind Image and no sprite.
        if (const auto* image = dynamic_cast<const Image*>(d.graphic)) {
            item.kind = CanvasDrawItem::Kind::Image;
            item.sprite = image->sprite;
            item.imageType = static_cast<int>(image->type);
            // A fill amount stored on an image of another type has no effect, so switching the
            // type away from filled shows it whole.
            item.fillAmount = image->isFilled() ? image->fillAmount() : 1.0f;
            item.fillMethod = static_cast<int>(image->fillMethod);
        } else if (const auto* text = dynamic_cast<const Text*>(d.graphic)) {
            item.kind = CanvasDrawItem::Kind::Text;
            item.text = text->text;
            item.fontSize = text->fontSize;
            item.alignment = static_cast<int>(text->alignment);
        } else if (const auto* skeleton = dynamic_cast<const SkeletonGraphic*>(d.graphic)) {
            item.kind = CanvasDrawItem::Kind::Skeleton;
            for (const SkeletonGraphic::AttachmentSet& shown : skeleton->shownAttachments())
                item.attachments.push_back({shown.attachment, skeleton->skin()});
        }
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace engine
