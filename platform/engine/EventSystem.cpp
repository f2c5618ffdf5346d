/*
 * Keeps a list of enabled event systems and turns pointer input into handler calls on scene
 * objects. Each press, release or move raycasts against the current draw order and stores what it
 * finds in a record per pointer id. A press leaves its target and click eligibility in that
 * record, and the matching release reads them and then clears them, so events of one pointer must
 * arrive in order. Handlers run synchronously inside these calls and may change the tree.
 */
#include "platform/engine/EventSystem.h"

#include <algorithm>

#include "platform/engine/Canvas.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RectTransformUtility.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {

namespace {
std::vector<ObjectRef<EventSystem>>& Enabled() {
    // Allocated once and never freed, so it outlives other statics. The registered callback
    // re-enters this function, so it must not run before this initialiser has returned.
    static auto& list = *[] {
        ResetRegistry::Register("engine.eventSystems", [] { Enabled().clear(); });
        return new std::vector<ObjectRef<EventSystem>>();
    }();
    return list;
}

// The nearest object from `from` upwards with an enabled, active T.
template <class T>
SceneObject* FindHandlerObject(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->parent())
        for (const auto& b : o->behaviours())
            if (dynamic_cast<T*>(b.get()) && b->isActiveAndEnabled()) return o;
    return nullptr;
}

// Runs `call` on every enabled, active T of the object itself.
template <class T, class F>
void Execute(SceneObject* object, F&& call) {
    if (!object) return;
    // References are collected first because a handler may add, remove or destroy behaviours while
    // the loop runs. Each is checked again just before its call, so one disabled by an earlier
    // handler is skipped.
    std::vector<ObjectRef<Behaviour>> targets;
    for (const auto& b : object->behaviours())
        if (dynamic_cast<T*>(b.get())) targets.emplace_back(b.get());
    for (const auto& ref : targets)
        if (Behaviour* b = ref.get(); b && b->isActiveAndEnabled()) call(*dynamic_cast<T*>(b));
}
// Whether a graphic drawn in `canvas` takes part in raycasts at all.
bool CanvasTakesTouches(const Canvas& canvas) {
    if (canvas.isRootCanvas()) return true;
    for (const auto& b : canvas.sceneObject().behaviours())
        if (dynamic_cast<GraphicRaycaster*>(b.get()) && b->isActiveAndEnabled()) return true;
    return false;
}

// Whether every raycast filter from the graphic's object up to its canvas's object keeps the point.
bool FiltersKeep(const Graphic& graphic, const Canvas& canvas, Vector2 screenPoint) {
    const Camera* camera = canvas.renderCamera();
    for (const SceneObject* o = &graphic.sceneObject(); o; o = o->parent()) {
        for (const auto& b : o->behaviours()) {
            const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(b.get());
            if (filter && b->isActiveAndEnabled() && !filter->IsRaycastLocationValid(screenPoint, camera)) return false;
        }
        // Tested after this object's filters have been asked, so the canvas object's own filters
        // count and those above it do not.
        if (o == &canvas.sceneObject()) break;
    }
    return true;
}
}  // namespace

EventSystem* EventSystem::current() {
    auto& list = Enabled();
    // The list is in enabling order, so walking backwards finds the newest, and disabling that one
    // falls back to the one enabled before it.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (EventSystem* e = it->get(); e && e->isActiveAndEnabled()) return e;
    return nullptr;
}

void EventSystem::OnEnable() { Enabled().emplace_back(this); }

void EventSystem::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const ObjectRef<EventSystem>& r) { return r.address() == this || !r; }),
               list.end());
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits;
    const std::vector<detail::DrawnGraphic> order = detail::DrawOrder();
    // The decrement sits in the condition because the index is unsigned: three graphics are
    // visited as 2, 1, 0, and an empty order runs no pass.
    for (size_t i = order.size(); i-- > 0;) {
        Graphic* g = order[i].graphic;
        if (!g->raycastTarget) continue;
        if (!CanvasGroup::EffectiveBlocksRaycasts(g->sceneObject())) continue;
        const RectTransform& rt = *g->rectTransform();
        if (!RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, order[i].canvas->renderCamera()))
            continue;
        if (!CanvasTakesTouches(*order[i].canvas) || !FiltersKeep(*g, *order[i].canvas, screenPoint)) continue;
        if (const auto clip = RectMask2D::ClipRectOf(g->sceneObject()); clip && !clip->Contains(screenPoint)) continue;
        hits.push_back({g, &g->sceneObject(), order[i].sortingOrder, static_cast<int>(i)});
    }
    return hits;
}

SceneObject* EventSystem::Raycast(Vector2 screenPoint) const {
    const auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().object;
}

bool EventSystem::IsPointerOverGameObject(Vector2 screenPoint) const { return Raycast(screenPoint) != nullptr; }

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* p = pointer(pointerId);
    return p && IsPointerOverGameObject(p->position);
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    const auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

PointerEventData& EventSystem::Pointer(int pointerId) {
    // The first use of an id creates its record. Map references survive later insertions, so a
    // handler that brings in another pointer id does not invalidate the one its caller holds.
    PointerEventData& p = pointers_[pointerId];
    p.pointerId = pointerId;
    return p;
}

void EventSystem::PointerMove(int pointerId, Vector2 screenPoint) {
    PointerEventData& p = Pointer(pointerId);
    p.position = screenPoint;
    // The press target and click eligibility stay untouched, so a pointer may leave the pressed
    // object and return before release and still click.
    p.pointerCurrentRaycast = Raycast(screenPoint);
}

void EventSystem::PointerDown(int pointerId, Vector2 screenPoint) {
    PointerEventData& p = Pointer(pointerId);
    p.position = screenPoint;
    p.pressPosition = screenPoint;
    SceneObject* hit = Raycast(screenPoint);
    p.pointerCurrentRaycast = hit;
    p.pointerPress.reset();
    // Set before the handlers run, so a down or up handler can clear it in the event data to
    // suppress the click.
    p.eligibleForClick = hit != nullptr;
    SceneObject* press = FindHandlerObject<IPointerDownHandler>(hit);
    if (press) {
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    } else {
        press = FindHandlerObject<IPointerClickHandler>(hit);
    }
    Pointer(pointerId).pointerPress = press;
}

void EventSystem::PointerUp(int pointerId, Vector2 screenPoint) {
    PointerEventData& p = Pointer(pointerId);
    p.position = screenPoint;
    SceneObject* hit = Raycast(screenPoint);
    p.pointerCurrentRaycast = hit;
    // Null when the press hit no handler or the target is gone by now; then neither up nor click
    // is sent.
    SceneObject* press = p.pointerPress.get();
    if (press) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        // Releasing over a child label of a pressed button still clicks, because the search climbs
        // from the label to the button.
        if (p.eligibleForClick && FindHandlerObject<IPointerClickHandler>(hit) == press)
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    PointerEventData& after = Pointer(pointerId);
    // Cleared even without a target, so a second release with no new press sends nothing.
    after.pointerPress.reset();
    after.eligibleForClick = false;
}

void EventSystem::Click(Vector2 screenPoint, int pointerId) {
    PointerDown(pointerId, screenPoint);
    // Raycasts afresh, so if a down handler hides or moves the target, the click may not follow.
    PointerUp(pointerId, screenPoint);
}

}  // namespace engine
