#include "tutorial/UIHighlighter.h"

namespace {
// Out of play at once (a disabled canvas or raycaster has no say), freed at the end of the frame.
template <class T>
void RemoveNow(engine::ObjectRef<T>& ref) {
    if (T* b = ref.get()) {
        b->enabled(false);
        engine::Destroy(b);
    }
    ref.reset();
}
}  // namespace

void UIHighlighter::Highlight(bool raycast) {
    if (!canvas_) {
        engine::Canvas* c = sceneObject().AddBehaviour<engine::Canvas>();
        c->overrideSorting = true;
        c->sortingLayerName = "UI";
        c->sortingOrder = SORTING_ORDER;
        c->additionalShaderChannels = SHADER_CHANNELS;
        canvas_ = c;
    }
    if (raycast && !raycaster_) raycaster_ = sceneObject().AddBehaviour<engine::GraphicRaycaster>();
    if (!raycast && raycaster_) RemoveNow(raycaster_);
}

void UIHighlighter::RemoveHighlight() {
    RemoveNow(raycaster_);
    RemoveNow(canvas_);
}
