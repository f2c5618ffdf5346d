#pragma once
// The tutorial's highlight: a dark overlay over the interface with chosen elements lifted above it
// (each a UIHighlighter, found under `canvas` by its id), and board pieces lifted by a sorting
// group or board cells lit by their tile-highlight objects. The overlay's image catches every
// touch, except on a lit tile (the module is the raycast filter of the graphics on and below its
// object); a lifted element takes touches on its own canvas above the overlay.
//
// In a template: {"type": "HighlightModule", "canvas": "..", "parent": "Highlight", "dark": "Highlight/Dark",
// "overlayImage": "Highlight/Dark"}, paths of the objects as UIScenePaths.h reads them, resolved at
// Initialize. Tile-highlight objects are registered by their cell with RegisterTile. Main thread only.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/EventSystem.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "tutorial/UIHighlighter.h"
#include "ui/framework/UIModule.h"

class HighlightModule : public UIModule, public engine::ICanvasRaycastFilter {
public:
    // The sorting layer and order of a lifted board piece.
    static constexpr int UI_SORTING_LAYER = 5;
    static constexpr int PIECE_SORTING_ORDER = 100;

    engine::ObjectRef<engine::SceneObject> canvas;
    engine::ObjectRef<engine::SceneObject> parent;
    engine::ObjectRef<engine::SceneObject> dark;
    engine::ObjectRef<engine::Image> image;

    // Tile-highlight objects by the cell's text, "(3, 4)".
    std::map<std::string, engine::ObjectRef<engine::SceneObject>> objects;
    std::map<std::string, engine::ObjectRef<UIHighlighter>> highlighters;
    std::vector<engine::ObjectRef<engine::SceneObject>> sortingGroups;
    bool isBoardHighlighted = false;
    std::vector<engine::ObjectRef<UIHighlighter>> activeUiHighlights;
    int UILayer = 5;
    int DefaultLayer = 0;

    // Registers every UIHighlighter under `canvas` with an id (the first of an id wins), then
    // brings the overlay up to date. The interface's panels can be made later: an id asked for
    // that is not registered (or whose highlighter was destroyed) makes the module look again.
    void Initialize() override;
    void Destroy() override {}
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const override;

    // An id that no highlighter carries lifts nothing (a warning names it); the overlay is
    // recomputed in every case.
    void AddHighlight(const std::string& id, bool raycast, bool darken);
    void RemoveHighlight(const std::string& id);
    void HighlightPieces(const std::vector<std::string>& pieceIds, bool useSortingOrder);
    void HighlightTiles(const std::vector<engine::Vector2Int>& positions);
    void RemoveBoardHighlight();
    void UpdateRaycast();

    static std::string CellText(engine::Vector2Int cell);
    void RegisterTile(engine::Vector2Int cell, engine::SceneObject* object) { objects[CellText(cell)] = object; }

    void SetPaths(std::string canvasPath, std::string parentPath, std::string darkPath, std::string imagePath);

private:
    void CollectHighlighters();
    void Light(engine::Vector2Int cell);
    void BoardHighlighted();

    std::string canvasPath_, parentPath_, darkPath_, imagePath_;
};
