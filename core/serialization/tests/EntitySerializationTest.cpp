// Entities to component maps and back: selection and order, the per-context name lookup, round
// trips, and what happens to an entity whose map does not read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/serialization/EntityConverter.h"
#include "core/serialization/EntitySerializationExtensions.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"

namespace {

using Ext = EntitySerializationExtensions;

// Meant for well-formed literals, so that a failing test points at the component reading and not
// at the parsing.
json::Value Parse(const std::string& text) { return json::Parse(text).value(); }

// Comparing text instead of JSON values makes member order and number formatting part of what the
// tests check.
std::vector<std::string> Dumps(const std::vector<ComponentMap>& maps) {
    std::vector<std::string> out;
    for (const auto& map : maps) out.push_back(json::Dump(map));
    return out;
}

// UniqueId is added first but expected last, which shows that the map follows the component index
// and not the order of adding.
TEST(ComponentMap, HoldsTheSelectedComponentsInIndexOrder) {
    GameContext game;
    GameEntity* hero = game.CreateEntity();
    hero->AddUniqueId("hero");  // index 139, added first
    hero->AddHeroStats(120.0, 7.5);
    hero->isDestroyed(true);  // a flag
    hero->AddHealth(99.5);

    EXPECT_EQ(
        json::Dump(Ext::ToComponentMap(*hero)),
        R"({"Destroyed":{},"Health":{"health":99.5},"HeroStats":{"maxHealth":120.0,"damage":7.5},"UniqueId":{"id":"hero"}})");
    EXPECT_EQ(json::Dump(Ext::ToComponentMap(*hero, Ext::TypesOf<HeroStatsComponent>())),
              R"({"HeroStats":{"maxHealth":120.0,"damage":7.5}})");
    // A listed class the entity lacks selects nothing.
    EXPECT_EQ(json::Dump(Ext::ToComponentMap(*hero, Ext::TypesOf<StatsUpgradeCounterComponent>())), "{}");
}

// Creation order is first, bare, third, while the Currency component is added in the order third,
// bare, first. Only sorting by creation index gives the expected list.
TEST(ComponentMap, ListIsOrderedByCreationIndexAndSkipsEmptyMaps) {
    MetaContext meta;
    MetaEntity* first = meta.CreateEntity();
    MetaEntity* bare = meta.CreateEntity();  // in the group but holds none of the selected types
    MetaEntity* third = meta.CreateEntity();
    third->AddCurrency(3.0);
    bare->AddCurrency(2.0);
    first->AddCurrency(1.0);  // joins the group last
    first->AddUniqueId("gold");
    third->AddUniqueId("star");
    third->AddCurrencyRecharge(0.5f, 10.0f);

    auto& group = meta.GetGroup(MetaMatcher::Currency());
    // The type list only filters: UniqueId is named first here, yet CurrencyRecharge comes first
    // in the expected map of the third entity.
    const auto selected = Ext::TypesOf<UniqueIdComponent, CurrencyRechargeComponent>();
    const std::vector<std::string> expected = {
        R"({"UniqueId":{"id":"gold"}})",
        R"({"CurrencyRecharge":{"current":0.5,"duration":10.0},"UniqueId":{"id":"star"}})",
    };
    // Both overloads must agree. The second call passes the entities in reverse, so its result
    // cannot depend on the order of the input.
    EXPECT_EQ(Dumps(Ext::ToComponentMapList(group, selected)), expected);
    EXPECT_EQ(Dumps(Ext::ToComponentMapList(std::vector<MetaEntity*>{third, bare, first}, selected)), expected);
}

// A name must match exactly: another case, an added suffix or an empty name gives -1. UniqueId
// exists in both contexts and must resolve to each one's own index.
TEST(ComponentMap, IndexLookupIsExactAndPerContext) {
    GameContext game;
    MetaContext meta;
    const struct {
        const char* name;
        int game;
        int meta;
    } cases[] = {
        {"HeroStats", GameComponentsLookup::HeroStats, -1},
        {"heroStats", -1, -1},
        {"HeroStatsComponent", -1, -1},
        {"UniqueId", GameComponentsLookup::UniqueId, MetaComponentsLookup::UniqueId},
        {"Currency", -1, MetaComponentsLookup::Currency},
        {"", -1, -1},
    };
    // The contexts are queried in turn, so from the second case on both cached indices exist side
    // by side and a mix-up between them would show.
    for (const auto& c : cases) {
        EXPECT_EQ(Ext::GetComponentIndex(game, c.name), c.game) << c.name;
        EXPECT_EQ(Ext::GetComponentIndex(meta, c.name), c.meta) << c.name;
    }
}

TEST(ComponentMap, RoundTripKeepsValuesButNotEntityReferences) {
    GameContext game;
    GameEntity* target = game.CreateEntity();
    GameEntity* source = game.CreateEntity();
    // These values are easily damaged on the way through text: 0.1 has no exact binary form, 1e300
    // is far beyond float range, and 2147483647 is the largest 32-bit int.
    source->AddHeroStats(0.1, 1e300);
    source->AddStatsUpgradeCounter(1, -2, 2147483647);
    source->AddMove(Vector3{1.5f, 0.1f, -3.0f}, Vector3{}, target, 0.25f, 0.0f, Easing::EaseType{}, true,
                    target->creationIndex());

    const ComponentMap map = Ext::ToComponentMap(*source);
    // Going through Dump and Parse, not handing the map over directly, includes the textual number
    // format in the round trip.
    GameEntity* copy = Ext::DeserializeEntity(game, Parse(json::Dump(map)));

    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->heroStats().maxHealth, 0.1);
    EXPECT_EQ(copy->heroStats().damage, 1e300);
    EXPECT_EQ(copy->statsUpgradeCounter().maxHealthCounter, -2);
    EXPECT_EQ(copy->statsUpgradeCounter().damageCounter, 2147483647);
    EXPECT_EQ(copy->move().startPosition.y, 0.1f);
    EXPECT_EQ(copy->move().duration, 0.25f);
    EXPECT_TRUE(copy->move().bezier);
    // The reference is lost although its target is still alive in the same context, because a
    // reader does not look entities up by index.
    EXPECT_EQ(copy->move().targetEntity, nullptr);
    // Move is left out of this comparison because its targetEntity does not survive reading, so
    // the two maps need not be equal.
    EXPECT_EQ(
        json::Dump(Ext::ToComponentMap(*copy, Ext::TypesOf<HeroStatsComponent, StatsUpgradeCounterComponent>())),
        json::Dump(Ext::ToComponentMap(*source, Ext::TypesOf<HeroStatsComponent, StatsUpgradeCounterComponent>())));
}

TEST(ComponentMap, DeserializeSkipsUnknownNamesAndNullsAndMakesNewInstances) {
    MetaContext meta;
    // A pooled instance with a stale value must not be handed out by reading.
    MetaEntity* old = meta.CreateEntity();
    // Removing the component puts this instance, still holding 55.0, into the context's pool,
    // where the check on the pool size at the end expects to find it.
    old->AddCurrency(55.0);
    old->RemoveCurrency();

    MetaEntity* empty = Ext::DeserializeEntity(meta, Parse("{}"));
    EXPECT_FALSE(empty->HasAnyComponent());

    // Of the four members only the last one adds a component. "currency" differs in case and
    // "Nothing" is unknown, so both get index -1; the null CurrencyRecharge reads as no component.
    // The empty Currency object is still a component, with its amount left at the default.
    MetaEntity* entity = Ext::DeserializeEntity(
        meta, Parse(R"({"currency":{"amount":1.0},"Nothing":{},"CurrencyRecharge":null,"Currency":{}})"));
    EXPECT_EQ(entity->GetComponentIndices(), std::vector<int>{MetaComponentsLookup::Currency});
    // A reused pooled instance would show 55.0 here, since the data gives no amount to overwrite
    // it.
    EXPECT_EQ(entity->currency().amount, 0.0);
    EXPECT_EQ(meta.GetComponentPool(MetaComponentsLookup::Currency).size(), 1u);
}

// The second map fails at its Currency member, after its entity has been created, so the clean-up
// in DeserializeEntity is what keeps the count at one.
TEST(ComponentMap, AMapThatDoesNotReadLeavesNoPartialEntity) {
    MetaContext meta;
    const std::vector<ComponentMap> list = {
        Parse(R"({"UniqueId":{"id":"gold"},"Currency":{"amount":5.0}})"),
        Parse(R"({"UniqueId":{"id":"star"},"Currency":{"amount":"lots"}})"),
        Parse(R"({"UniqueId":{"id":"never"}})"),
    };
    try {
        Ext::DeserializeGroup(meta, list);
        FAIL() << "the second map should not read";
    } catch (const json::ReadException& error) {
        // The path is built from the inside out: the component's reader reports amount, and
        // DeserializeEntity prepends the member name Currency before rethrowing.
        EXPECT_EQ(error.path(), "Currency.amount");
    }
    // The first entity stays; the half-built second one was destroyed; the third was never made.
    ASSERT_EQ(meta.count(), 1);
    // The count asserted just above makes position 0 valid here.
    EXPECT_EQ(meta.GetEntities()[0]->uniqueId().id, "gold");
    // The group must have let go of the destroyed entity too, not just the context.
    EXPECT_EQ(meta.GetGroup(MetaMatcher::UniqueId()).count(), 1);

    // The two inputs fail at different points. An array is refused before CreateEntity runs,
    // whereas the number 7 fails inside the component, when an entity already exists and has to be
    // destroyed. The count must stay at 1 either way.
    EXPECT_THROW(Ext::DeserializeEntity(meta, Parse("[]")), json::ReadException);
    EXPECT_THROW(Ext::DeserializeEntity(meta, Parse(R"({"Currency":7})")), json::ReadException);
    EXPECT_EQ(meta.count(), 1);
}

// The empty map in the middle still yields an entity, so results match the input position by
// position. ToComponentMapList, by contrast, drops empty maps.
TEST(ComponentMap, DeserializeGroupKeepsListOrder) {
    GameContext game;
    const auto entities = Ext::DeserializeGroup(
        game, {Parse(R"({"Health":{"health":1.0}})"), Parse("{}"), Parse(R"({"Health":{"health":3.0}})")});
    ASSERT_EQ(entities.size(), 3u);
    EXPECT_LT(entities[0]->creationIndex(), entities[1]->creationIndex());
    EXPECT_LT(entities[1]->creationIndex(), entities[2]->creationIndex());
    EXPECT_EQ(entities[2]->health().health, 3.0);
}

TEST(EntityConverterTest, WritesTheCreationIndexAndRefusesToRead) {
    GameContext game;
    // This entity takes creation index 0, so the one written below has index 1 and cannot be
    // confused with a default of zero.
    game.CreateEntity();
    GameEntity* entity = game.CreateEntity();
    EXPECT_EQ(json::Dump(EntityConverter<GameEntity>::Write(entity)), R"({"index":1})");
    EXPECT_TRUE(EntityConverter<GameEntity>::Write(nullptr).is_null());
    EXPECT_TRUE(EntityConverter<GameEntity>::CanConvert(typeid(ecs::Entity)));
    EXPECT_TRUE(EntityConverter<GameEntity>::CanConvert(typeid(GameEntity)));
    // The type comparison is exact, so an entity class of another context is refused even though
    // it is an entity.
    EXPECT_FALSE(EntityConverter<GameEntity>::CanConvert(typeid(MetaEntity)));
    EXPECT_FALSE(EntityConverter<GameEntity>::CanRead());
    // The exception is caught by hand because the test also checks its message, which EXPECT_THROW
    // would not do.
    try {
        EntityConverter<GameEntity>::Read(Parse(R"({"index":1})"));
        FAIL();
    } catch (const NotImplementedException& error) {
        EXPECT_STREQ(error.what(), "Unnecessary because CanRead is false. The type will skip the converter.");
    }
}

}  // namespace
