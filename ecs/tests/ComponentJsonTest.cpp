// The JSON forms of components through the index tables' descriptors: the project's number and
// date-time texts, nested records, references, raw fields and their after-reading steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/script/OrvelScript.h"
#include "core/script/PrintOrvelScriptFunction.h"
#include "ecs/ComponentDescriptor.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/engine/testing/LogCapture.h"

namespace {

// The lookup constants are positions in the table of their own context. at() checks the range, so
// a bad index throws instead of reading past the end; a negative one becomes a huge size_t and
// throws too.
const entity_api::ComponentDescriptor& GameType(int index) {
    return *GameComponentsLookup::componentTypes.at(static_cast<std::size_t>(index));
}
// The same number stands for another component in each context, so a Meta constant must go through
// this function and not through GameType.
const entity_api::ComponentDescriptor& MetaType(int index) {
    return *MetaComponentsLookup::componentTypes.at(static_cast<std::size_t>(index));
}
const entity_api::ComponentDescriptor& ConfigType(int index) {
    return *ConfigComponentsLookup::componentTypes.at(static_cast<std::size_t>(index));
}

json::Value Parse(const std::string& text) { return json::Parse(text).value(); }

// Reads `text` as a new component of `type` and writes it back.
std::string RoundTrip(const entity_api::ComponentDescriptor& type, const std::string& text) {
    // The result is compared as text, so member order and number format count as well as the
    // values. The text must not be a JSON null, because that gives no component to write.
    auto component = type.FromJson(Parse(text));
    return json::Dump(type.WriteJson(*component));
}

// Reads a component and hands it back as its concrete type. The typeid check asks for exactly T,
// not a class derived from it, so a table entry that builds another type is reported.
template <class T>
std::unique_ptr<T> Read(const entity_api::ComponentDescriptor& type, const std::string& text) {
    auto component = type.FromJson(Parse(text));
    EXPECT_EQ(typeid(*component), typeid(T));
    // release() gives up ownership just as the new pointer takes it, so the component has one
    // owner throughout.
    return std::unique_ptr<T>(static_cast<T*>(component.release()));
}

TEST(ComponentJson, NumbersNestedRecordsAndDatesRoundTrip) {
    // Each text is both input and expected output, so it has to be written exactly as the writer
    // would write it: 2.0 and not 2, no spaces, and null members spelled out. The checks after the
    // loop use entries 4 (Timer) and 7 (PurchasedProducts) by position, so a new case belongs
    // after those.
    const struct {
        const entity_api::ComponentDescriptor& type;
        const char* text;
    } cases[] = {
        // Floats in their shortest text, whole numbers with ".0", members in declaration order.
        {GameType(GameComponentsLookup::CameraShake), R"({"position":{"x":0.1,"y":2.0},"duration":0.3})"},
        {GameType(GameComponentsLookup::HeroStats), R"({"maxHealth":100.0,"damage":2.5})"},
        {GameType(GameComponentsLookup::StatsUpgradeCounter),
         R"({"healthCounter":1,"maxHealthCounter":0,"damageCounter":3})"},
        {GameType(GameComponentsLookup::CameraBounds),
         R"({"rectBounds":{"center":{"x":1.0,"y":0.0,"z":0.0},"extents":{"x":0.5,"y":0.5,"z":0.0}},"zoomBounds":{"min":1.0,"max":3.5}})"},
        {GameType(GameComponentsLookup::Timer),
         R"({"activeTimers":{"b":{"current":0.25,"duration":2.0,"offline":false,"skipData":{"currencyId":"gold","currencyAmount":5.0}},)"
         R"("a":{"current":0.0,"duration":1.0,"offline":true,"skipData":null}},"expiredTimers":{}})"},
        {GameType(GameComponentsLookup::HeroStatUpdated), R"({"type":2})"},
        {GameType(GameComponentsLookup::Destroyed), R"({})"},
        {MetaType(MetaComponentsLookup::PurchasedProducts),
         R"({"products":{"kx_shop_daily":["2026-01-02T03:04:05.1234567Z","2026-01-03T00:00:00.0000000Z"]}})"},
        {MetaType(MetaComponentsLookup::TaskSet), R"({"expireTime":null})"},
        {MetaType(MetaComponentsLookup::DailyReward),
         R"({"dayIndex":0,"lastClaimedDayIndex":-1,"lastClaimedDate":"0001-01-01T00:00:00.0000000","lastClaimedChestIndex":0})"},
        {MetaType(MetaComponentsLookup::PlayerMetrics),
         R"({"data":{"shopOpenIndex":2,"shopDuration":1.5,"shopLastSelectedItem":"","shopPurchasedPayloads":"",)"
         R"("shopSource":"hud","totalGoldCollected":120.0,"totalGoldSpent":0.0}})"},
    };
    for (const auto& c : cases) {
        // Names the component in a failure message, since the cases share one expectation.
        SCOPED_TRACE(c.type.typeName());
        EXPECT_EQ(RoundTrip(c.type, c.text), c.text);
    }

    // In this text "b" stands before "a", so a map sorted by key would give "a" first. The nested
    // skipData of "b" is filled, while that of "a" is null.
    auto timer = Read<TimerComponent>(GameType(GameComponentsLookup::Timer), cases[4].text);
    ASSERT_TRUE(timer->activeTimers);
    EXPECT_EQ(timer->activeTimers->begin()->first, "b") << "maps keep their member order";
    EXPECT_EQ(timer->activeTimers->at("b")->skipData->currencyAmount, 5.0);
    auto products = Read<PurchasedProductsComponent>(MetaType(MetaComponentsLookup::PurchasedProducts), cases[7].text);
    // The trailing Z makes the value Utc. The DailyReward case above has a date without Z, which
    // must be written back without one.
    EXPECT_EQ(products->products->at("kx_shop_daily").at(0).Kind(), engine::DateTimeKind::Utc);
}

TEST(ComponentJson, ReadingIgnoresUnknownMembersAndKeepsDefaultsForMissingOnes) {
    // The text names one of the three counters and one member the component does not have. The
    // named counter is read and healthCounter stays at 0.
    auto stats = Read<StatsUpgradeCounterComponent>(GameType(GameComponentsLookup::StatsUpgradeCounter),
                                                    R"({"damageCounter":4,"comment":"ignored"})");
    EXPECT_EQ(stats->damageCounter, 4);
    EXPECT_EQ(stats->healthCounter, 0);
    // A default json::Value is null, which yields a null pointer and no exception. A member of the
    // wrong type is different: text where a number belongs throws and does not fall back to the
    // default.
    EXPECT_EQ(GameType(GameComponentsLookup::Health).FromJson(json::Value()), nullptr) << "null gives no component";
    EXPECT_THROW(GameType(GameComponentsLookup::Health).FromJson(Parse(R"({"health":"high"})")), json::ReadException);
}

TEST(ComponentJson, ReferencesAreWrittenButNotRead) {
    GameContext game;
    // Created first in a new context, so its creation index is 0. The written reference below
    // relies on that.
    GameEntity* target = game.CreateEntity();
    game.CreateEntity()->AddMove(Vector3(), Vector3(1, 0, 0), target, 1.0f, 0.0f, Easing::EaseType::QuadOut, true,
                                 target->creationIndex());
    // Only the second entity has a Move component, so the group has a single member; the target is
    // not in it.
    GameEntity* mover = game.GetGroup(GameMatcher::Move()).GetSingleEntity();
    const auto& type = GameType(GameComponentsLookup::Move);
    const json::Value written = type.WriteJson(mover->move());
    // A reference is written as an object with the index of the entity and nothing of its
    // contents. The ease type is written as its number.
    EXPECT_EQ(json::Dump(written["targetEntity"]), R"({"index":0})");
    EXPECT_EQ(written["easeType"], 2);
    // The text read back still holds the index 0, yet targetEntity stays null: the index is not
    // resolved to an entity. The ease type does return from its number.
    auto move = Read<MoveComponent>(type, json::Dump(written));
    EXPECT_EQ(move->targetEntity, nullptr);
    EXPECT_EQ(move->easeType, Easing::EaseType::QuadOut);

    // A copy takes the values and shares the references.
    game.CreateEntity()->AddAssignedContextUIs(std::make_shared<std::vector<ContextUIData>>(1));
    GameEntity* owner = game.GetGroup(GameMatcher::AssignedContextUIs()).GetSingleEntity();
    auto copy = GameType(GameComponentsLookup::AssignedContextUIs).Copy(owner->assignedContextUIs());
    // Compares the two pointers, not the vectors, so a deep copy with equal elements would fail
    // here.
    EXPECT_EQ(static_cast<AssignedContextUIsComponent&>(*copy).data, owner->assignedContextUIs().data);
    // The Health descriptor is handed another component type and must refuse it instead of writing
    // it as Health.
    EXPECT_THROW(GameType(GameComponentsLookup::Health).WriteJson(owner->assignedContextUIs()),
                 ecs::ComponentTypeMismatchException);
}

class ConfigJson : public ::testing::Test {
protected:
    // Runs once before the tests of this suite. The scripts in the config texts call #Print, so
    // that function has to be registered before they are parsed.
    static void SetUpTestSuite() { OrvelScript::AddFunction<PrintOrvelScriptFunction>("Print"); }
    engine::testing::LogCapture log;
};

// Covers config components that keep a raw text or list and build a parsed form from it in a step
// after reading. Each block checks the parsed form of one component.
TEST_F(ConfigJson, RawTextsAreReadKeptAndParsedAfterReading) {
    const auto& chestType = ConfigType(ConfigComponentsLookup::ChestConfig);
    // Two script calls separated by a space, so two functions are expected. The delimiter j is
    // needed because the text contains a closing parenthesis followed by a quote, which would end
    // a plain raw string early.
    const std::string text =
        R"j({"content":"#Print(\"text\":\"a\") #Print(\"text\":\"b\")","rewardChestId":"chest_1"})j";
    auto chest = Read<ChestConfigComponent>(chestType, text);
    ASSERT_TRUE(chest->contentFunctions);
    ASSERT_EQ(chest->contentFunctions->size(), 2u);
    EXPECT_NE(chest->contentFunctions->at(0), nullptr);
    EXPECT_EQ(json::Dump(chestType.WriteJson(*chest)), text) << "the raw text is kept, the parsed list is not written";
    // An empty script gives a null list, not an empty one, so code using contentFunctions has to
    // test the pointer first.
    EXPECT_EQ(Read<ChestConfigComponent>(chestType, R"({"content":""})")->contentFunctions, nullptr);

    // The text is split at commas and each part trimmed: " shop " becomes "shop", and the gap
    // between two commas stays as an empty tag, giving four entries. ToString prints the raw text
    // with its spaces.
    auto tag = Read<TagComponent>(ConfigType(ConfigComponentsLookup::Tag), R"({"tags":" shop , daily,,x"})");
    EXPECT_EQ(*tag->tagList, (std::vector<std::string>{"shop", "daily", "", "x"}));
    EXPECT_EQ(tag->ToString(), "Tags= shop , daily,,x");

    // Each entry is a key, a colon, and prices joined by commas, each price being amount, plus
    // sign and currency. The first gives key 1 with 100 gold and 5 diamond; the second shows that
    // spaces around every part are dropped.
    auto costs = Read<CurrencyShopProductConfig>(ConfigType(ConfigComponentsLookup::CurrencyShopProductConfig),
                                                 R"({"cost":["1:100+gold,5+diamond"," 10 : 900.5 + gold "]})");
    ASSERT_EQ(costs->costMap->size(), 2u);
    const auto& one = costs->costMap->at(1);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0], (CurrencyShopProductConfig::CostData{"gold", 100.0}));
    EXPECT_EQ(one[1], (CurrencyShopProductConfig::CostData{"diamond", 5.0}));
    EXPECT_EQ(costs->costMap->at(10).at(0), (CurrencyShopProductConfig::CostData{"gold", 900.5}));

    // The "rarities" row names the columns, and each other key is a number whose row holds the
    // weights in that column order. Row 10 gives Common 0.5 and Epic2 1.5. Row 1 is shorter and
    // gets an entry for Common alone.
    auto chestWeights =
        Read<ItemChestConfigComponent>(ConfigType(ConfigComponentsLookup::ItemChestConfig),
                                       R"({"weights":{"rarities":["Common","Epic2"],"10":["0.5","1.5"],"1":["2"]}})");
    EXPECT_EQ(chestWeights->weightMap->begin()->first, 10) << "keys keep their order";
    EXPECT_EQ(chestWeights->weightMap->at(10).at(ItemRarity::Epic2), 1.5f);
    EXPECT_EQ(chestWeights->weightMap->at(1).size(), 1u);

    // The second level has no reward, so its function list is null, while the first level has one
    // parsed call.
    auto levels = Read<PlayerLevelConfigComponent>(
        ConfigType(ConfigComponentsLookup::PlayerLevelConfig),
        R"j({"levels":[{"requiredXp":10,"reward":"#Print(\"text\":\"up\")"},{"requiredXp":20}]})j");
    ASSERT_EQ(levels->levels->size(), 2u);
    ASSERT_TRUE(levels->levels->at(0).rewardFunctions);
    EXPECT_EQ(levels->levels->at(0).rewardFunctions->size(), 1u);
    EXPECT_EQ(levels->levels->at(1).rewardFunctions, nullptr);

    auto timed = Read<TimedShopProductConfigComponent>(ConfigType(ConfigComponentsLookup::TimedShopProductConfig),
                                                       R"({"duration":0.0,"refreshCron":"0 0 * * 1"})");
    ASSERT_TRUE(timed->refreshCronExpression);
    // The expression has five fields counted from 0, so index 4 is the last one, the day of the
    // week.
    EXPECT_EQ(timed->refreshCronExpression->fields()[4], "1");
}

// Unlike the missing counters above, which keep their defaults, a raw text that cannot be parsed
// fails the whole component. The numeric cases include overflow: 1e400 is too large for a double,
// and 1e39 for a float, whose limit is about 3.4e38. Others lack the plus sign, leave out the
// rarities row or name an unknown rarity.
TEST_F(ConfigJson, ARawTextThatDoesNotReadFailsTheComponent) {
    const struct {
        int index;
        const char* text;
    } cases[] = {
        {ConfigComponentsLookup::CurrencyShopProductConfig, R"({"cost":["1:100+gold","1:5+diamond"]})"},  // key twice
        {ConfigComponentsLookup::CurrencyShopProductConfig, R"({"cost":["1:100 gold"]})"},
        {ConfigComponentsLookup::CurrencyShopProductConfig, R"({"cost":["1:nan+gold"]})"},  // prices are finite
        {ConfigComponentsLookup::CurrencyShopProductConfig, R"({"cost":["1:10+gold,inf+diamond"]})"},
        {ConfigComponentsLookup::CurrencyShopProductConfig, R"({"cost":["1:-Infinity+gold"]})"},
        {ConfigComponentsLookup::CurrencyShopProductConfig, R"({"cost":["1:1e400+gold"]})"},
        {ConfigComponentsLookup::ItemChestConfig, R"({"weights":{"rarities":["Common"],"1":["NAN"]}})"},
        {ConfigComponentsLookup::ItemChestConfig, R"({"weights":{"rarities":["Common"],"1":["1e39"]}})"},
        {ConfigComponentsLookup::CurrencyShopProductConfig, R"({})"},
        {ConfigComponentsLookup::ItemChestConfig, R"({"weights":{"10":["1"]}})"},
        {ConfigComponentsLookup::ItemChestConfig, R"({"weights":{"rarities":["Mythic"]}})"},
        {ConfigComponentsLookup::Tag, R"({"tagList":["a"]})"},
        {ConfigComponentsLookup::DailyRewardConfig, R"({"chestRewardPool":[]})"},
        {ConfigComponentsLookup::TimedShopProductConfig, R"({"refreshCron":"every day"})"},
    };
    for (const auto& c : cases) {
        // The text is the label because several cases share one component index.
        SCOPED_TRACE(c.text);
        EXPECT_THROW(ConfigType(c.index).FromJson(Parse(c.text)), json::ReadException);
    }
}

}  // namespace
