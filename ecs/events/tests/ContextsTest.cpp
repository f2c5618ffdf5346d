// The contexts root and its entity indices: the shared root, the field-keyed indices through
// their lookups, and the tag and grid-cell indices.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/ComponentDescriptor.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/ContextsExtensions.h"
#include "ecs/events/GridElementEntityIndex.h"
#include "ecs/events/TagEntityIndex.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/InputApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "ecs/gen/QuestApi.gen.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "platform/json/Json.h"

namespace {

// Joins both parts of the exception, so that one comparison checks the message and the hint.
std::string Message(const ecs::EcsException& e) { return e.message() + " | " + e.hint(); }

TEST(ContextsTest, SharedRootIsMadeOnceAndCanBeReplaced) {
    engine::testing::HeadlessEngine harness;
    Contexts& first = Contexts::sharedInstance();
    EXPECT_EQ(&Contexts::sharedInstance(), &first);

    auto replacement = std::make_unique<Contexts>();
    Contexts* made = replacement.get();
    // The root made by the first read is replaced here, so `first` must not be used from this
    // point on.
    Contexts::sharedInstance(std::move(replacement));
    EXPECT_EQ(&Contexts::sharedInstance(), made);

    // A process reset drops the root; the next read makes a new, empty one.
    Contexts::sharedInstance().game().CreateEntity();
    engine::ResetRegistry::ResetAll();
    // The entity created just before the reset would make this 1 if the old root had survived.
    EXPECT_EQ(Contexts::sharedInstance().game().count(), 0);
}

TEST(ContextsTest, AllContextsInRootOrder) {
    Contexts contexts;
    std::vector<std::string> names;
    for (IContext* c : contexts.allContexts()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Config", "Game", "Input", "Meta", "Quest"}));

    contexts.game().CreateEntity();
    contexts.Reset();
    EXPECT_EQ(contexts.game().count(), 0);
    // Reset also restarts the numbering: this is the second entity made in the context, yet it
    // gets index 0 again.
    EXPECT_EQ(contexts.game().CreateEntity()->creationIndex(), 0);
}

// On empty contexts a multi index answers with an empty set and a primary index with nullptr. An
// index that was not registered would throw instead, so each line also proves the registration.
TEST(ContextsTest, EveryLookupReachesItsIndex) {
    Contexts c;
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithConfigId(c.game(), "a").empty());
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithConfigId(c.meta(), "a").empty());
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithConfigId(c.quest(), "a").empty());
    EXPECT_EQ(ContextsExtensions::GetEntityWithGrid(c.game(), 1), nullptr);
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithGridElementDefinition(c.game(), 1).empty());
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(c.game(), 1, 0, Vector2Int{0, 0}), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithScene(c.game(), "UI"), nullptr);
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithTag(c.config(), "shop").empty());
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithTaskSetTask(c.quest(), "daily").empty());
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(c.game(), "a"), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(c.config(), "a"), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(c.meta(), "a"), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(c.quest(), "a"), nullptr);
    // The input context has no UniqueId index, and asking for it throws rather than giving null.
    EXPECT_THROW(c.input().GetEntityIndex(Contexts::UniqueId), ecs::ContextEntityIndexDoesNotExistException);
}

// No system pass runs in this test: the index follows the component changes at once.
TEST(ContextsTest, UniqueIdFollowsAddReplaceAndDestroy) {
    Contexts c;
    MetaEntity* gold = c.meta().CreateEntity();
    gold->AddUniqueId("gold");
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(c.meta(), "gold"), gold);

    // The old key has to be read from the component being replaced; read from the new one, "gold"
    // would stay listed.
    gold->ReplaceUniqueId("diamond");
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(c.meta(), "gold"), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(c.meta(), "diamond"), gold);

    gold->Destroy();
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(c.meta(), "diamond"), nullptr);
    EXPECT_EQ(c.meta().reusableEntitiesCount(), 1);  // the index let it go
}

// A second holder of a listed id is refused, keeps its component, and its later removal or
// destruction leaves the first entity listed and retained.
TEST(ContextsTest, DuplicateUniqueIdIsRefusedAndOnlyTheLeaverIsUnlisted) {
    Contexts c;
    MetaEntity* first = c.meta().CreateEntity();
    first->AddUniqueId("gold");
    MetaEntity* second = c.meta().CreateEntity();
    try {
        second->AddUniqueId("gold");
        FAIL() << "a duplicate key was listed";
    } catch (const ecs::EntityIndexException& e) {
        EXPECT_EQ(Message(e), "Entity for key 'gold' already exists! | Only one entity for a primary key is allowed.");
    }
    // The exception leaves AddUniqueId with the component already on the entity, so a caller that
    // catches it holds an entity that has the id but cannot be found by it.
    EXPECT_TRUE(second->hasUniqueId());
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(c.meta(), "gold"), first);

    // The key being removed belongs to `first`. An index that erased by key alone, without
    // comparing the entity, would lose `first` here.
    second->RemoveUniqueId();
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(c.meta(), "gold"), first);
    // The earlier refusal leaves no mark on `second`: under a free id it is accepted as usual, and
    // its destruction affects only that id.
    second->AddUniqueId("gold2");
    second->Destroy();
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(c.meta(), "gold"), first);
    first->Destroy();
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(c.meta(), "gold"), nullptr);
    EXPECT_EQ(c.meta().reusableEntitiesCount(), 2);  // nothing holds either entity
}

TEST(ContextsTest, MultiLookupReturnsTheIndexOwnLiveSet) {
    Contexts c;
    // The reference is taken before any entity has the key, and the checks below rely on it
    // staying valid and current.
    const auto& set = ContextsExtensions::GetEntitiesWithConfigId(c.meta(), "chest_1");
    EXPECT_TRUE(set.empty());
    MetaEntity* a = c.meta().CreateEntity();
    a->AddConfigId("chest_1");
    MetaEntity* b = c.meta().CreateEntity();
    b->AddConfigId("chest_1");
    EXPECT_EQ(&ContextsExtensions::GetEntitiesWithConfigId(c.meta(), "chest_1"), &set);
    // The set lists its entities in the order they were added.
    EXPECT_EQ(set.entities(), (std::vector<MetaEntity*>{a, b}));
    a->ReplaceConfigId("chest_2");
    // `a` has left the set held since the start, without a new lookup.
    EXPECT_EQ(set.entities(), (std::vector<MetaEntity*>{b}));
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithConfigId(c.meta(), "chest_2").Contains(a));
}

// --- Tags ------------------------------------------------------------------------------------

ConfigEntity* TaggedRecord(Contexts& c, const std::string& tags) {
    const auto* type = ConfigComponentsLookup::componentTypes[ConfigComponentsLookup::Tag];
    ConfigEntity* e = c.config().CreateEntity();
    e->AddComponent(ConfigComponentsLookup::Tag, type->FromJson(json::Value{{"tags", tags}}).release());
    return e;
}

TEST(ContextsTest, TagIndexFilesEveryTrimmedTag) {
    Contexts c;
    ConfigEntity* offer = TaggedRecord(c, " shop , daily");
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithTag(c.config(), "daily").Contains(offer));
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithTag(c, "shop").Contains(offer));
    // The lookup compares exactly: tags are trimmed when parsed, but the text asked for is not.
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithTag(c, " shop").empty());
    // With no component passed, the tags come from the entity's current Tag.
    EXPECT_EQ(TagEntityIndex::GetTags(*offer, nullptr), (std::vector<std::string>{"shop", "daily"}));

    // Replaced: unfiled under the old component's tags, filed under the new ones.
    const auto* type = ConfigComponentsLookup::componentTypes[ConfigComponentsLookup::Tag];
    offer->ReplaceComponent(ConfigComponentsLookup::Tag, type->FromJson(json::Value{{"tags", "weekly"}}).release());
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithTag(c, "daily").empty());
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithTag(c, "weekly").Contains(offer));

    offer->Destroy();
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithTag(c, "weekly").empty());
    // The entity can be reused only because the index gave up its hold when the entity was
    // destroyed.
    EXPECT_EQ(c.config().reusableEntitiesCount(), 1);
}

// --- Grid cells ------------------------------------------------------------------------------

GameEntity* Element(Contexts& c, int gridId, Vector3Int position, Vector2Int size = {1, 1}) {
    GameEntity* e = c.game().CreateEntity();
    e->AddGridElementSize(size);
    e->AddGridElementDefinition(gridId);
    e->AddGridElementPosition(position);
    return e;
}

// The all-zero case is 23 * 31^4 = 21240983. On top of it the grid id weighs 29791, x 961, y 31
// and the layer 1, so y = 31 equals x = 1 and both give 21241944. Grid 100000 sums to 3000340983,
// which wraps to -1294626313.
TEST(ContextsTest, GridElementHashCodeWrapsAsA32BitFormula) {
    struct Case {
        int gridId, x, y, layer;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 21240983},
        {1, 2, 3, 1, 21240983 + 29791 + 2 * 961 + 3 * 31 + 1},
        {0, 0, 31, 0, 21241944},
        {0, 1, 0, 0, 21241944},
        {100000, 0, 0, 0, static_cast<int>(21240983u + 29791u * 100000u)},  // wraps past INT_MAX
    };
    for (const Case& k : cases)
        EXPECT_EQ(GridElementEntityIndex::GetGridElementHashCode(k.gridId, Vector2Int{k.x, k.y}, k.layer), k.expected)
            << k.gridId << "," << k.x << "," << k.y << "," << k.layer;
}

TEST(ContextsTest, GridElementsAreKeyedByTheirExactCells) {
    Contexts c;
    // The two cells share a hash code and must still hold an element each.
    GameEntity* a = Element(c, 0, Vector3Int{0, 31, 0});
    // Cell (1, 0) and cell (0, 31) both have the code 21241944.
    GameEntity* b = Element(c, 0, Vector3Int{1, 0, 0});
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(c.game(), 0, 0, Vector2Int{0, 31}), a);
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(c.game(), 0, 0, Vector2Int{1, 0}), b);

    // Position (4, 6) with size 2x2 covers x 4 to 5 and y 6 to 7. The layer is the position's z,
    // so the same cells on layer 0 stay empty.
    GameEntity* big = Element(c, 1, Vector3Int{4, 6, 1}, Vector2Int{2, 2});
    for (Vector2Int cell : {Vector2Int{4, 6}, Vector2Int{5, 6}, Vector2Int{4, 7}, Vector2Int{5, 7}}) {
        EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(c.game(), 1, 1, cell), big) << cell.ToString();
        EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(c.game(), 1, 0, cell), nullptr) << cell.ToString();
    }

    // An element on an occupied cell of the same grid and layer is refused; the first stays.
    GameEntity* clash = c.game().CreateEntity();
    // Without a size component the element covers one cell, and nothing is filed until the
    // position is added.
    clash->AddGridElementDefinition(1);
    try {
        clash->AddGridElementPosition(Vector3Int{5, 7, 1});
        FAIL() << "a second element was listed on an occupied cell";
    } catch (const ecs::EntityIndexException& e) {
        // For grid 1, cell (5, 7), layer 1 this is 21240983 + 29791 + 4805 + 217 + 1 = 21275797.
        const int code = GridElementEntityIndex::GetGridElementHashCode(1, Vector2Int{5, 7}, 1);
        EXPECT_EQ(Message(e), "Entity for key '" + std::to_string(code) +
                                  "' already exists! | Only one entity for a primary key is allowed.");
    }
    // `clash` was never listed, so destroying it must not free the cell that `big` holds.
    clash->Destroy();
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(c.game(), 1, 1, Vector2Int{5, 7}), big);

    // Moving re-files the cells; the Destroyed mark takes the element out.
    big->ReplaceGridElementPosition(Vector3Int{0, 0, 1});
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(c.game(), 1, 1, Vector2Int{4, 6}), nullptr);
    // (1, 1) is the far corner of the 2x2 area now starting at (0, 0), so the whole area moved and
    // not just its origin.
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(c.game(), 1, 1, Vector2Int{1, 1}), big);
    // The position and definition stay on the entity; the flag alone ends the group's match.
    big->isDestroyed(true);
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(c.game(), 1, 1, Vector2Int{1, 1}), nullptr);
}

// Cells are taken off as they were filed, even when the size changed while listed.
TEST(ContextsTest, GridElementLeavesNoStaleCellAfterASizeChange) {
    Contexts c;
    // Filed under cells (0, 0) and (1, 0) of grid 2.
    GameEntity* e = Element(c, 2, Vector3Int{0, 0, 0}, Vector2Int{2, 1});
    // The size is not part of the group's matcher, so this change re-files nothing and (1, 0)
    // stays listed.
    e->ReplaceGridElementSize(Vector2Int{1, 1});
    // Keys worked out afresh at this point would name only (0, 0) and leave (1, 0) pointing at a
    // destroyed entity.
    e->Destroy();
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(c.game(), 2, 0, Vector2Int{1, 0}), nullptr);
    EXPECT_EQ(c.game().reusableEntitiesCount(), 1);
}

}  // namespace
