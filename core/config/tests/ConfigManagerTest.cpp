// Merging data texts into the config context, and the lookups of records and meta entities.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/config/ConfigErrors.h"
#include "core/config/ConfigManager.h"
#include "core/config/tests/ConfigTestFixture.h"
#include "ecs/events/ContextsExtensions.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"

namespace {

using Strings = std::vector<std::string>;

class ConfigManagerTest : public ConfigFixture {};

TEST_F(ConfigManagerTest, FilesMergeOntoOneEntityPerRecordAndTheFirstComponentStays) {
    const auto first = ConfigManager::LoadJsonData(R"({"hero":{"HeroConfig":{"hit":1.5,"health":10.0}}})");
    // The second text meets "hero" again with one repeated component, a name in the wrong case, an
    // unknown name, a null value and one component that is really new.
    const auto second = ConfigManager::LoadJsonData(
        R"({"enemy":{"EnemyTypeConfig":{"damage":2.0}},)"
        R"("hero":{"HeroConfig":{"hit":9.0},"heroConfig":{},"Unknown":{"x":1},"Info":null,"Tag":{"tags":"boss"}}})");
    ASSERT_TRUE(first && second);

    // "hero" and "enemy" only: the second "hero" goes onto the existing entity.
    ASSERT_EQ(config().count(), 2);
    ConfigEntity* hero = ConfigManager::GetConfig("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(*first, std::vector<ConfigEntity*>{hero});
    EXPECT_EQ(second->size(), 2u);
    EXPECT_EQ(second->at(1), hero);  // listed again by the file that met it again
    // The repeated HeroConfig is dropped as a whole, so hit stays 1.5 rather than 9.0.
    EXPECT_EQ(hero->heroConfig().hit, 1.5f);
    EXPECT_EQ(hero->heroConfig().health, 10.0f);
    EXPECT_EQ(*hero->tag().tagList, Strings{"boss"});
    // Unknown names (the lower-case one included) and null values add nothing.
    EXPECT_EQ(hero->GetComponentIndices(),
              (std::vector<int>{ConfigComponentsLookup::HeroConfig, ConfigComponentsLookup::Tag,
                                ConfigComponentsLookup::UniqueId}));
    // Just one line: unknown names and null values are skipped without a log entry.
    EXPECT_EQ(Errors(), Strings{"HeroConfig component is already added to hero data!"});

    // The record's own id given again as a member is the same case.
    harness.log().Clear();
    ConfigManager::LoadJsonData(R"({"hero":{"UniqueId":{"id":"other"}}})");
    // The entity received its id when it was created, so the member comes second and loses.
    EXPECT_EQ(hero->uniqueId().id, "hero");
    EXPECT_EQ(Errors(), Strings{"UniqueId component is already added to hero data!"});
}

TEST_F(ConfigManagerTest, EmptyTextChangesNothing) {
    // No value at all, which differs from the empty list that a text of "{}" gives.
    EXPECT_FALSE(ConfigManager::LoadJsonData("").has_value());
    EXPECT_EQ(config().count(), 0);
    EXPECT_EQ(config().creationIndex(), 0);
    EXPECT_TRUE(harness.log().Lines().empty());
}

TEST_F(ConfigManagerTest, DataThatDoesNotMergeThrowsAndKeepsWhatWasAdded) {
    // The first three cases fail on the shape of the document or record, and the next ones on a
    // component's value. Each fragment checks that the message leads to the spot in the data.
    const struct {
        const char* text;
        const char* fragment;  // of the exception's text
    } cases[] = {
        {"{\"a\":", "not valid JSON"},
        {"[1,2]", "found array"},
        {R"({"a":5})", "record a"},
        {R"({"a":{"HeroConfig":{"hit":"strong"}}})", "HeroConfig of the record a"},
        {R"({"a":{"Tag":{}}})", "Tag of the record a"},
        {R"({"a":{"Draggable":true}})", "Draggable of the record a"},
        // Non-finite numbers name the record they stand in.
        {R"({"ok":{},"shop":{"CurrencyShopProductConfig":{"cost":["1:nan+gold"]}}})",
         "CurrencyShopProductConfig of the record shop could not be read: \"nan\" is not a price: not a finite number"},
        {R"({"ok":{},"hero":{"HeroConfig":{"hit":1e400}}})",
         "number overflow parsing '1e400' (at 'hero.HeroConfig.hit')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // The cases share one root, yet records left by earlier ones do not disturb them: a
            // component is read before the check for a repeat, so a bad value throws in either
            // case.
            ConfigManager::LoadJsonData(c.text);
            // Not fatal, so the remaining cases still run.
            ADD_FAILURE() << "expected ConfigDataException";
        } catch (const ConfigDataException& error) {
            EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos) << error.what();
        }
    }

    // Records and components before the failing one stay.
    Contexts::sharedInstance(std::make_unique<Contexts>());
    // "ok" merges completely. "bad" gets its RateConfig first, and then the 1.5 in ShopConfig
    // makes the read throw.
    EXPECT_THROW(
        ConfigManager::LoadJsonData(
            R"({"ok":{"Info":{"name":"Gold"}},"bad":{"RateConfig":{"triggerLevel":3},"ShopConfig":{"unlockLevel":1.5}}})"),
        ConfigDataException);
    ASSERT_NE(ConfigManager::GetConfig("ok"), nullptr);
    EXPECT_EQ(ConfigManager::GetConfig("ok")->info().name, "Gold");
    ConfigEntity* bad = ConfigManager::GetConfig("bad");
    // The entity exists because it is created before its components are read, so a failing record
    // remains half filled.
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(bad->hasRateConfig());
    EXPECT_FALSE(bad->hasShopConfig());
}

TEST_F(ConfigManagerTest, TagsAreTrimmedAndIndexed) {
    // Blanks around a tag are cut but empty pieces are kept: "shop,," splits into "shop" and two
    // empty tags.
    ConfigManager::LoadJsonData(R"({"offer":{"Tag":{"tags":" shop , daily"}},"other":{"Tag":{"tags":"shop,,"}}})");
    ConfigEntity* offer = ConfigManager::GetConfig("offer");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(*offer->tag().tagList, (Strings{"shop", "daily"}));
    EXPECT_EQ(*ConfigManager::GetConfig("other")->tag().tagList, (Strings{"shop", "", ""}));

    const auto& daily = ContextsExtensions::GetEntitiesWithTag(config(), "daily");
    EXPECT_EQ(daily.entities(), std::vector<ConfigEntity*>{offer});
    // Both records are found, since " shop " was trimmed before it was indexed.
    EXPECT_EQ(ContextsExtensions::GetEntitiesWithTag(config(), "shop").size(), 2u);
    // The tag asked for is not trimmed, so the spelling with the blank matches nothing.
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithTag(config(), " shop").empty());
}

TEST_F(ConfigManagerTest, LookupsLogTheirMissesButHasConfigStaysSilent) {
    // Two records with different components, so that the matcher checks below can tell them apart.
    ConfigManager::LoadJsonData(
        R"({"gold":{"CurrencyConfig":{"initialAmount":5.0}},"wave_data":{"WaveConfig":{"waves":[]}}})");

    EXPECT_NE(ConfigManager::GetConfig("gold"), nullptr);
    EXPECT_TRUE(ConfigManager::HasConfig("gold"));
    EXPECT_TRUE(Errors().empty());

    // An empty id, an id no record has, and "Gold", which misses the record "gold" because ids are
    // case-sensitive.
    const struct {
        const char* id;
        const char* error;
    } misses[] = {{"", "Config id cannot be null"},
                  {"silver", "Config entry not found silver"},
                  {"Gold", "Config entry not found Gold"}};
    for (const auto& miss : misses) {
        harness.log().Clear();
        // HasConfig has to run before GetConfig, since the log must still be empty after it and
        // GetConfig then adds its one line.
        EXPECT_FALSE(ConfigManager::HasConfig(miss.id));
        EXPECT_TRUE(harness.log().Lines().empty()) << "HasConfig must not log";
        EXPECT_EQ(ConfigManager::GetConfig(miss.id), nullptr);
        EXPECT_EQ(Errors(), Strings{miss.error});
    }

    // By the ConfigId of a game entity, and by matcher.
    GameEntity* coin = Contexts::sharedInstance().game().CreateEntity();
    coin->AddConfigId("gold");
    // Comparing the two results is enough, because "gold" was shown above to exist.
    EXPECT_EQ(ConfigManager::GetConfig(*coin), ConfigManager::GetConfig("gold"));
    EXPECT_EQ(ConfigManager::GetConfig(ConfigMatcher::CurrencyConfig()),
              std::vector<ConfigEntity*>{ConfigManager::GetConfig("gold")});
    // AllOf wants both components on one entity. "gold" has only the first and "wave_data" only
    // the second, so nothing matches.
    EXPECT_EQ(
        ConfigManager::GetConfig(ConfigMatcher::AllOf(ConfigMatcher::CurrencyConfig(), ConfigMatcher::WaveConfig()))
            .size(),
        0u);
}

TEST_F(ConfigManagerTest, MetaLookupsUseTheirOwnMessages) {
    // Created in the meta context only. No config record "gold" exists in this test, so a hit
    // proves which context is searched.
    MetaEntity* gold = Contexts::sharedInstance().meta().CreateEntity();
    gold->AddUniqueId("gold");
    EXPECT_EQ(ConfigManager::GetMetaEntity("gold"), gold);
    GameEntity* pickup = Contexts::sharedInstance().game().CreateEntity();
    // The same ConfigId component serves both lookups; the method called decides whether the
    // config or the meta context is searched.
    pickup->AddConfigId("gold");
    EXPECT_EQ(ConfigManager::GetMetaEntity(*pickup), gold);
    EXPECT_TRUE(Errors().empty());

    EXPECT_EQ(ConfigManager::GetMetaEntity(""), nullptr);
    EXPECT_EQ(ConfigManager::GetMetaEntity("star"), nullptr);
    // The log is not cleared between the two misses, so both lines appear in the order of the
    // calls.
    EXPECT_EQ(Errors(), (Strings{"Meta id cannot be null", "Meta entry not found star"}));
}

TEST_F(ConfigManagerTest, AddUniqueIdGivesALowerCaseGuid) {
    // Collects every id, so a repeated one would leave the set smaller than the number of rounds.
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        MetaEntity* entity = Contexts::sharedInstance().meta().CreateEntity();
        ConfigManager::AddUniqueId(*entity);
        const std::string& id = entity->uniqueId().id;
        // 32 hex digits and 4 dashes make 36. Fatal, as the position checks below make sense only
        // for this length.
        ASSERT_EQ(id.size(), 36u) << id;
        for (std::size_t c = 0; c < id.size(); ++c) {
            // Groups of 8-4-4-4-12 put the dashes at 8, 8+5 = 13, 13+5 = 18 and 18+5 = 23.
            if (c == 8 || c == 13 || c == 18 || c == 23) {
                EXPECT_EQ(id[c], '-') << id;
            } else {
                // Upper-case digits fail here as well, not just characters outside the hex range.
                EXPECT_TRUE((id[c] >= '0' && id[c] <= '9') || (id[c] >= 'a' && id[c] <= 'f')) << id;
            }
        }
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 64u);
}

}  // namespace
