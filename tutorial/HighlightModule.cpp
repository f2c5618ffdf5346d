/*
 * Lights interface elements by id and board pieces or cells, catching touches except where a lit
 * cell lets them through. Initialize has to run first, since the layer numbers and the scene
 * references come from it. Interface and board highlights are tracked apart, and changes to either
 * end in UpdateRaycast, which keeps the shared parent active while one of them remains.
 */
#include "tutorial/HighlightModule.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/gameservices/ViewController.h"
#include "ecs/events/ContextsExtensions.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RectTransformUtility.h"
#include "ui/framework/UIScenePaths.h"

namespace {
// Children carry a layer of their own, so moving a piece means changing its whole subtree.
void SetLayerRecursively(engine::SceneObject& object, int layer) {
    object.layer(layer);
    for (engine::SceneObject* child : object.children()) SetLayerRecursively(*child, layer);
}
}  // namespace

void HighlightModule::SetPaths(std::string canvasPath, std::string parentPath, std::string darkPath,
                               std::string imagePath) {
    canvasPath_ = std::move(canvasPath);
    parentPath_ = std::move(parentPath);
    darkPath_ = std::move(darkPath);
    imagePath_ = std::move(imagePath);
}

// The text is the lookup key into objects: cell (2, 3) gives "(2, 3)", and the keys there have to
// match it down to the space.
std::string HighlightModule::CellText(engine::Vector2Int cell) { return fmt::format("({}, {})", cell.x, cell.y); }

void HighlightModule::Initialize() {
    UILayer = engine::LayerMask::NameToLayer("UI");
    DefaultLayer = engine::LayerMask::NameToLayer("Default");
    auto resolve = [this](engine::ObjectRef<engine::SceneObject>& ref, const std::string& path, const char* what) {
        // A reference already set is kept, and an empty path is passed over silently; only a path
        // that finds nothing is logged.
        if (ref || path.empty()) return;
        ref = FindUIObject(sceneObject(), path);
        if (!ref) engine::Log::Error(fmt::format("HighlightModule: no {} at \"{}\"", what, path));
    };
    resolve(canvas, canvasPath_, "canvas");
    resolve(parent, parentPath_, "parent");
    resolve(dark, darkPath_, "dark overlay");
    if (!image && !imagePath_.empty()) {
        engine::SceneObject* o = FindUIObject(sceneObject(), imagePath_);
        image = o ? o->GetBehaviour<engine::Image>() : nullptr;
        if (!image) engine::Log::Error(fmt::format("HighlightModule: no overlay image at \"{}\"", imagePath_));
    }
    // Searches below the canvas, so it has to follow the resolving above; without a canvas it adds
    // nothing.
    CollectHighlighters();
    UpdateRaycast();
}

void HighlightModule::CollectHighlighters() {
    // Dead entries go first, so that a new highlighter with the same id can take their place.
    // Among live ones with the same id, the first found stays.
    std::erase_if(highlighters, [](const auto& entry) { return !entry.second; });
    engine::SceneObject* root = canvas.get();
    if (root == nullptr) return;
    for (UIHighlighter* h : root->GetBehavioursInChildren<UIHighlighter>(true)) {
        if (h->id.empty() || highlighters.contains(h->id)) continue;
        highlighters[h->id] = h;
    }
}

void HighlightModule::AddHighlight(const std::string& id, bool raycast, bool darken) {
    // Panels made after Initialize bring their highlighters along: look again before giving up.
    if (auto known = highlighters.find(id); known == highlighters.end() || !known->second) CollectHighlighters();
    auto it = highlighters.find(id);
    if (it != highlighters.end() && it->second) {
        UIHighlighter* h = it->second.get();
        const bool already = std::any_of(activeUiHighlights.begin(), activeUiHighlights.end(),
                                         [h](const engine::ObjectRef<UIHighlighter>& r) { return r.get() == h; });
        // Ends the old highlight first, so that the highlighter is listed once and the new raycast
        // value is applied afresh.
        if (already) RemoveHighlight(id);
        h->Highlight(raycast);
        activeUiHighlights.emplace_back(h);
        // A board highlight keeps the overlay on even when darken is false. This comes before
        // UpdateRaycast, which reads the overlay's active flag.
        if (engine::SceneObject* d = dark.get()) d->SetActive(darken || isBoardHighlighted);
    } else {
        engine::Log::Warning(fmt::format("HighlightModule: nothing to highlight under the id \"{}\"", id));
    }
    UpdateRaycast();
}

void HighlightModule::RemoveHighlight(const std::string& id) {
    auto it = highlighters.find(id);
    if (it != highlighters.end() && it->second) {
        UIHighlighter* h = it->second.get();
        h->RemoveHighlight();
        std::erase_if(activeUiHighlights,
                      [h](const engine::ObjectRef<UIHighlighter>& r) { return r.get() == h || !r; });
    }
    UpdateRaycast();
}

// A cell with no entry in objects is passed over, so callers need not check the board's bounds.
void HighlightModule::Light(engine::Vector2Int cell) {
    auto it = objects.find(CellText(cell));
    if (it != objects.end())
        if (engine::SceneObject* o = it->second.get()) o->SetActive(true);
}

void HighlightModule::BoardHighlighted() {
    isBoardHighlighted = true;
    if (engine::SceneObject* d = dark.get()) d->SetActive(true);
    UpdateRaycast();
}

// Each piece is shown in one of two ways: its view is raised to the UI sorting layer, or the cells
// it covers are lit. The second also serves when sorting is asked for but the entity has no view
// controller.
void HighlightModule::HighlightPieces(const std::vector<std::string>& pieceIds, bool useSortingOrder) {
    GameContext& game = Contexts::sharedInstance().game();
    for (const std::string& pieceId : pieceIds) {
        // A copy: lifting a piece changes no component, but the set belongs to the index.
        const auto entities = ContextsExtensions::GetEntitiesWithConfigId(game, pieceId);
        for (GameEntity* entity : entities) {
            if (!entity->hasGridElementPosition()) continue;
            ViewController* controller = entity->hasView() ? entity->view().controller : nullptr;
            if (useSortingOrder && controller != nullptr) {
                engine::SceneObject& object = controller->sceneObject();
                auto* group = object.GetBehaviour<engine::SortingGroup>();
                if (group == nullptr) group = object.AddBehaviour<engine::SortingGroup>();
                group->sortingLayer = UI_SORTING_LAYER;
                group->sortingOrder = PIECE_SORTING_ORDER;
                SetLayerRecursively(object, UILayer);
                // Remembered so that RemoveBoardHighlight can undo the sorting group and the
                // layer.
                sortingGroups.emplace_back(&object);
                continue;
            }
            // The position is the corner with the lowest x and y: a 2 by 1 piece at (2, 3) lights
            // (2, 3) and (3, 3). Without a size component it covers one cell.
            const engine::Vector3Int at = entity->gridElementPosition().position;
            const engine::Vector2Int size =
                entity->hasGridElementSize() ? entity->gridElementSize().size : engine::Vector2Int{1, 1};
            for (int i = 0; i < size.x; ++i)
                for (int j = 0; j < size.y; ++j) Light({at.x + i, at.y + j});
        }
    }
    BoardHighlighted();
}

void HighlightModule::HighlightTiles(const std::vector<engine::Vector2Int>& positions) {
    for (const engine::Vector2Int& cell : positions) Light(cell);
    BoardHighlighted();
}

// Undoes both ways of showing pieces, whichever were used; interface highlights stay as they are.
void HighlightModule::RemoveBoardHighlight() {
    for (auto& [cell, ref] : objects)
        if (engine::SceneObject* o = ref.get()) o->SetActive(false);
    for (const auto& ref : sortingGroups) {
        engine::SceneObject* object = ref.get();
        if (object == nullptr) continue;
        if (auto* group = object->GetBehaviour<engine::SortingGroup>()) {
            // Disabled before Destroy, so the raised order ends here whenever the removal itself
            // takes effect.
            group->enabled(false);
            engine::Destroy(group);
        }
        SetLayerRecursively(*object, DefaultLayer);
    }
    sortingGroups.clear();
    isBoardHighlighted = false;
    UpdateRaycast();
}

// Derives the overlay image and the parent from the current highlights, dropping dead references
// first so that a destroyed panel cannot hold them on. The dark object's own active flag is read
// but not changed, so callers set it beforehand.
void HighlightModule::UpdateRaycast() {
    std::erase_if(activeUiHighlights, [](const engine::ObjectRef<UIHighlighter>& r) { return !r; });
    const bool highlighted = isBoardHighlighted || !activeUiHighlights.empty();
    engine::SceneObject* d = dark.get();
    if (engine::Image* overlay = image.get()) overlay->enabled(highlighted && d != nullptr && d->activeSelf());
    if (engine::SceneObject* p = parent.get()) p->SetActive(highlighted);
}

// True means the touch is caught here, false that it passes to what lies below. With no cell lit,
// an active module catches touches everywhere.
bool HighlightModule::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const {
    if (!sceneObject().activeInHierarchy()) return true;
    for (const auto& [cell, ref] : objects) {
        const engine::SceneObject* o = ref.get();
        // Unlit cells are inactive objects, so only lit ones open a gap.
        if (o == nullptr || !o->activeInHierarchy()) continue;
        const auto* rect = dynamic_cast<const engine::RectTransform*>(&o->transform());
        if (rect && engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera))
            return false;
    }
    return true;
}
