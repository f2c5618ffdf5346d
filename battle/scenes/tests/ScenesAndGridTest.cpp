// Scene entities loading and unloading through the scene service, and grid elements: the index by
// exact cell (two cells whose hash codes collide), the cell helpers and the nearest free place.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/game/Game.h"
#include "battle/scenes/GridElementExtensions.h"
#include "battle/scenes/SceneSystems.h"
#include "core/gameservices/ISceneService.h"
#include "core/services/AbstractService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/ContextsExtensions.h"
#include "ecs/events/GridElementEntityIndex.h"
#include "ecs/events/gen/CleanupSystems.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "startup/testing/TestServices.h"

namespace {

// Keeps each request's callbacks for the test to call.
class ScriptedScenes : public AbstractService, public ISceneService {
public:
    // The operation is "load" or "unload", so one list shows both kinds of request in the order
    // they were made.
    struct Request {
        std::string operation;
        std::string scene;
        Callback done;
        Progression progress;
    };
    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override {}
    void LoadScene(const std::string& sceneName, Callback onLoaded, Progression progression) override {
        // Nothing is answered here. The load stays pending until the test calls progress or done,
        // which lets it run frames in between.
        requests.push_back({"load", sceneName, std::move(onLoaded), std::move(progression)});
    }
    void UnloadScene(const std::string& sceneName, Callback onUnloaded, Progression progression) override {
        requests.push_back({"unload", sceneName, std::move(onUnloaded), std::move(progression)});
    }
    // Finished requests stay in the list, so its size also proves that no extra call was made.
    std::vector<Request> requests;
};

// Runs the scene and cleanup systems on a headless engine, with the scripted service answering in
// place of a real one.
class ScenesTest : public ::testing::Test {
protected:
    ScenesTest() {
        // The override puts `scenes` behind the scene service that the systems fetch, so their
        // requests end up in its list.
        services = std::make_unique<startup_testing::TestServices>(harness.dataPath().string(), ServiceOverrides(),
                                                                   ServiceOverrides().Use<ISceneService>(scenes));
        // The cleanup systems are needed as well, because they destroy the entity once its scene
        // is unloaded.
        Game::CreateSystems(list, Contexts::sharedInstance(), {"SceneSystems", "GameCleanupSystems"});
        list.Initialize();
    }
    // Takes the services down while the system list still exists. Left to the reverse order of the
    // members, the list would go first.
    ~ScenesTest() override { services.reset(); }

    // One step of the game loop: Execute lets the systems react to what changed since the last
    // step, then Cleanup removes what is finished.
    void Frame() {
        list.Execute();
        list.Cleanup();
    }

    // Declared first, so that it is built before the services and systems and outlives them.
    engine::testing::HeadlessEngine harness;
    std::shared_ptr<ScriptedScenes> scenes = std::make_shared<ScriptedScenes>();
    std::unique_ptr<startup_testing::TestServices> services;
    Feature list;
};

// Follows one entity through its whole life: load asked, progress, unload asked too early, load
// done, unload, destruction.
TEST_F(ScenesTest, AnUnloadAskedDuringTheLoadFollowsItAndTheEntityGoesAfterwards) {
    GameEntity* entity = Contexts::sharedInstance().game().CreateEntity();
    entity->AddScene("Arena");
    Frame();
    ASSERT_EQ(scenes->requests.size(), 1u);
    EXPECT_EQ(scenes->requests[0].operation, "load");
    EXPECT_EQ(scenes->requests[0].scene, "Arena");
    scenes->requests[0].progress(0.5f);
    EXPECT_EQ(entity->sceneLoading().progression, 0.5f);

    entity->isUnloadScene(true);  // while loading: waits for the load
    Frame();
    // Still one request, because the SceneLoading component added by the 0.5 progress keeps the
    // unload trigger from matching.
    EXPECT_EQ(scenes->requests.size(), 1u);
    // Completion only changes components. The unload that was waiting reaches the service in the
    // next Frame.
    scenes->requests[0].done();
    EXPECT_FALSE(entity->hasSceneLoading());
    EXPECT_TRUE(entity->isSceneLoaded());
    entity->ReplaceScene("Arena");  // a loaded scene is not loaded again
    Frame();
    // The one new request is the unload. Had the replaced Scene got past the load filter, a second
    // load would be in the list too.
    ASSERT_EQ(scenes->requests.size(), 2u);
    EXPECT_EQ(scenes->requests[1].operation, "unload");

    scenes->requests[1].progress(0.25f);
    EXPECT_EQ(entity->sceneUnloading().progression, 0.25f);
    // Taken while the entity is alive, to recognise it later.
    const int index = entity->creationIndex();
    scenes->requests[1].done();
    EXPECT_TRUE(entity->isSceneUnloaded());
    Frame();
    // The object behind the pointer may have been disabled or given to a new entity. Either
    // outcome passes; only the same entity still being enabled fails.
    EXPECT_FALSE(entity->isEnabled() && entity->creationIndex() == index);
    EXPECT_EQ(scenes->requests.size(), 2u);
}

// --- Grid elements -------------------------------------------------------------------------------

class GridTest : public ::testing::Test {
protected:
    GameContext& game() { return Contexts::sharedInstance().game(); }

    // The grid entity gives only an id and a size. Its cells come from separate elements, so a
    // grid without ground has no free place.
    GameEntity* Grid(int gridId, Vector2Int size) {
        GameEntity* grid = game().CreateEntity();
        grid->AddGrid(gridId, size, nullptr);
        return grid;
    }
    // Goes through AddGridElement, so that the element is filed where the cell lookups find it.
    GameEntity* Element(int gridId, int layer, Vector2Int position, Vector2Int size = {1, 1}) {
        GameEntity* e = game().CreateEntity();
        GridElementExtensions::AddGridElement(*e, gridId, layer, position, size);
        return e;
    }
    // Ground on every cell of a grid, except the listed holes.
    void Ground(int gridId, Vector2Int size, const std::vector<Vector2Int>& holes = {}) {
        for (int x = 0; x < size.x; ++x)
            for (int y = 0; y < size.y; ++y)
                if (std::find(holes.begin(), holes.end(), Vector2Int{x, y}) == holes.end()) Element(gridId, 0, {x, y});
    }

    engine::testing::HeadlessEngine harness;
};

TEST_F(GridTest, CellsWhoseHashCodesCollideHoldAnElementEachAndTheSearchTellsThemApart) {
    // The collision is asserted first: if the hash changed and the two cells no longer collided,
    // the checks below would pass without testing anything special.
    ASSERT_EQ(GridElementEntityIndex::GetGridElementHashCode(0, {0, 31}, 1),
              GridElementEntityIndex::GetGridElementHashCode(0, {1, 0}, 1));
    // The smallest grid that holds both cells: x goes up to 1 and y up to 31.
    Grid(0, {2, 32});
    GameEntity* groundA = Element(0, 0, {0, 31});
    GameEntity* groundB = Element(0, 0, {1, 0});
    // Only (0, 31) gets a standing element, so a layer-1 lookup at (1, 0) must answer null
    // although the hash codes are equal.
    GameEntity* standing = Element(0, 1, {0, 31});
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game(), 0, 0, {0, 31}), groundA);
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game(), 0, 0, {1, 0}), groundB);
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game(), 0, 1, {1, 0}), nullptr);
    // (1, 0) is free although its hash code names the taken (0, 31); (0, 31) is not.
    EXPECT_EQ(GridElementExtensions::GetClosestEmptyGridCell(game(), 0, {1, 0}, {1, 1}), (Vector2Int{1, 0}));
    EXPECT_FALSE(GridElementExtensions::IsAllGridCellsEmpty(game(), {{0, 31}}, nullptr, nullptr, 0));
    // With its cell in this list the standing element no longer counts, while the ground under it
    // is still required.
    const std::vector<Vector2Int> empty = {{0, 31}};
    EXPECT_TRUE(GridElementExtensions::IsAllGridCellsEmpty(game(), {{0, 31}}, nullptr, &empty, 0));
    // Moving the standing element keeps its layer and re-files its cell.
    GridElementExtensions::ReplaceGridElementPosition(*standing, Vector2Int{1, 0});
    EXPECT_EQ(GridElementExtensions::GetGridLayer(standing->gridElementPosition()), 1);
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game(), 0, 1, {1, 0}), standing);
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(game(), 0, 1, {0, 31}), nullptr);
}

TEST_F(GridTest, TheNearestFreePlaceIsFoundBreadthFirstFromTheClampedStart) {
    // A 5x5 grid with ground everywhere but (2, 2), and a standing element covering (0, 0)-(1, 1).
    Grid(7, {5, 5});
    Ground(7, {5, 5}, {{2, 2}});
    Element(7, 1, {0, 0}, {2, 2});
    // (3, 3) has ground and nothing standing on it, so only this list can take it.
    const std::vector<Vector2Int> occupied = {{3, 3}};
    // (1, 1) lies under the standing 2x2 element, so only this list can free it.
    const std::vector<Vector2Int> emptied = {{1, 1}};
    // A null list means that the caller gives none, and the name is printed when a case fails.
    struct Case {
        const char* name;
        Vector2Int position;
        Vector2Int size;
        const std::vector<Vector2Int>* occupied;
        const std::vector<Vector2Int>* empty;
        std::optional<Vector2Int> expected;
    };
    // In "standingCellTaken" the start (0, 0) and its neighbours (0, 1), (1, 0) and (1, 1) are all
    // covered. The neighbours of (0, 1) were queued next, and (0, 2) is the first of them with
    // free ground. In "occupiedListTakesACell" the neighbours of (3, 3) begin with the hole (2,
    // 2), so (2, 3) wins. In "noGridNothing" grid 7 does exist, but a 6x6 element needs 36 cells
    // of ground and a 5x5 grid cannot offer them.
    const Case cases[] = {
        {"freeStartItself", {4, 4}, {1, 1}, nullptr, nullptr, Vector2Int{4, 4}},
        // Around (2, 2) the adjacency order is x then y: (1, 1) is taken, (1, 2) is the first free.
        {"holeGoesToFirstAdjacent", {2, 2}, {1, 1}, nullptr, nullptr, Vector2Int{1, 2}},
        {"emptyListFreesAStandingCell", {2, 2}, {1, 1}, nullptr, &emptied, Vector2Int{1, 1}},
        {"occupiedListTakesACell", {3, 3}, {1, 1}, &occupied, nullptr, Vector2Int{2, 3}},
        {"standingCellTaken", {0, 0}, {1, 1}, nullptr, nullptr, Vector2Int{0, 2}},
        // (9, -3) clamps to (3, 0) for a 2x2 element; the first place it fits.
        {"clampedLargeElement", {9, -3}, {2, 2}, nullptr, nullptr, Vector2Int{3, 0}},
        {"noGridNothing", {0, 0}, {6, 6}, nullptr, nullptr, std::nullopt},
    };
    // The cases can share one board in any order, because the search neither adds nor moves
    // elements.
    for (const Case& c : cases) {
        EXPECT_EQ(GridElementExtensions::GetClosestEmptyGridCell(game(), 7, c.position, c.size, c.occupied, c.empty),
                  c.expected)
            << c.name;
    }
    // Without any ground every cell is visited and nothing is found.
    Grid(8, {3, 3});
    EXPECT_EQ(GridElementExtensions::GetClosestEmptyGridCell(game(), 8, {1, 1}, {1, 1}), std::nullopt);
    // No grid 99 was made, so this returns before any cell is visited.
    EXPECT_EQ(GridElementExtensions::GetClosestEmptyGridCell(game(), 99, {1, 1}, {1, 1}), std::nullopt);
}

TEST(GridElementExtensionsTest, CellHelpersFollowTheirOrders) {
    // x rises from -1 to 0. y drops from 5 to 3, the last row where an element two cells high fits
    // on five rows: 5 - 2 = 3.
    EXPECT_EQ(GridElementExtensions::ClampGridPosition({-1, 5}, {2, 2}, {5, 5}), (Vector2Int{0, 3}));
    EXPECT_EQ(GridElementExtensions::GetGridPositions({4, 6}, {2, 2}),
              (std::vector<Vector2Int>{{4, 6}, {5, 6}, {4, 7}, {5, 7}}));
    // In a corner, two of the four straight neighbours fall off the grid; they are left out, not
    // clamped.
    EXPECT_EQ(GridElementExtensions::GetAdjacentPositions({3, 3}, {0, 0}, false),
              (std::vector<Vector2Int>{{0, 1}, {1, 0}}));
    // One diagonal step counts as a neighbour; the cell itself and a cell two steps away do not.
    EXPECT_TRUE(GridElementExtensions::IsNeighbour({2, 2}, {1, 3}));
    EXPECT_FALSE(GridElementExtensions::IsNeighbour({2, 2}, {2, 2}));
    EXPECT_FALSE(GridElementExtensions::IsNeighbour({2, 2}, {4, 2}));
    // Bounds are sizes, so the largest valid x on a width of 3 is 2, and 3 is already outside.
    EXPECT_TRUE(GridElementExtensions::IsInBounds({3, 2}, {2, 1}));
    EXPECT_FALSE(GridElementExtensions::IsInBounds({3, 2}, {3, 1}));
}

}  // namespace
