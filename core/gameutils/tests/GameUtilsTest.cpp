/*
 * Checks the helpers of core/gameutils against fixed expected values: time texts, vectors, ranges,
 * colours, sprites and seeded skeleton choices. Cases that read the log or need scene objects or
 * resource files create their own HeadlessEngine, so each such test sets up its own objects. Plain
 * calculations are called directly, several of them from tables of input and expected output.
 */
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/gameutils/DictionaryExtensions.h"
#include "core/gameutils/GameUtilsErrors.h"
#include "core/gameutils/ImageUtility.h"
#include "core/gameutils/MinMax.h"
#include "core/gameutils/ObjectViewController.h"
#include "core/gameutils/SpriteLoader.h"
#include "core/gameutils/TimeHelper.h"
#include "core/gameutils/UISkeletonMixAndMatch.h"
#include "core/gameutils/VectorExtensions.h"
#include "platform/engine/Random.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

constexpr double DAY = 86400, HOUR = 3600, MINUTE = 60;

// The text grows with the span: seconds alone below a minute, then minutes, hours and days in
// front. Only the leading unit of days is unpadded, and a negative span gets one minus sign before
// the whole text, so -65 is "-01:05".
TEST(TimeHelperTest, FormatTimeUsesTheLargestNonZeroUnit) {
    const std::vector<std::pair<double, std::string>> cases{
        {0, "00"},
        {5, "05"},
        {5.999, "05"},  // fractions are dropped
        {59.9996, "01:00"},  // but the span is rounded to the millisecond first
        {60, "01:00"},
        {307, "05:07"},
        {3599, "59:59"},
        {3600, "01:00:00"},
        {2 * HOUR + 5 * MINUTE + 7, "02:05:07"},
        {DAY, "1:00:00:00"},
        {DAY + HOUR + MINUTE + 1, "1:01:01:01"},
        {3 * DAY + 2 * HOUR + 5 * MINUTE + 7, "3:02:05:07"},
        {123 * DAY, "123:00:00:00"},
        {-5, "-05"},
        {-65, "-01:05"},
    };
    // The input is streamed into the failure message, since a table loop would otherwise not tell
    // which row failed.
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeHelper::FormatTime(seconds), text) << seconds;

    // The harness is needed from here on because its log is read below. Neither a NaN nor 1e300
    // seconds can be held as a count of milliseconds, so each is expected to give "00" and one
    // error, two in total.
    engine::testing::HeadlessEngine harness;
    EXPECT_EQ(TimeHelper::FormatTime(std::numeric_limits<double>::quiet_NaN()), "00");
    EXPECT_EQ(TimeHelper::FormatTime(1e300), "00");
    EXPECT_EQ(harness.log().Texts(engine::LogLevel::Error).size(), 2u);
}

// The depth limits how many parts are printed, and a part that is zero does not use it up: 3605
// seconds at depth 2 gives "1h 5s", skipping the minutes. Without days their hours are carried
// over, so one day and one hour become "25h". Zero, negative spans and depth 0 give an empty text.
TEST(TimeHelperTest, FormatTimeCharsCountsOnlyTheNonZeroParts) {
    struct Case {
        double seconds;
        bool showDays;
        int depth;
        std::string text;
    };
    // One of each unit, 86400 + 3600 + 60 + 1 = 90061 seconds, so a part that is dropped or
    // misplaced shows in the text.
    const double dhms = DAY + HOUR + MINUTE + 1;
    const std::vector<Case> cases{
        {dhms, true, 4, "1d 1h 1m 1s"},
        {dhms, true, 2, "1d 1h"},
        {dhms, false, 2, "25h 1m"},
        {3605, true, 2, "1h 5s"},
        {0, true, 4, ""},
        {DAY + 7, true, 2, "1d 7s"},
        {dhms, true, 0, ""},
        {-30, true, 4, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeHelper::FormatTimeChars(c.seconds, c.showDays, c.depth), c.text) << c.seconds << " " << c.depth;
}

TEST(TimeHelperTest, SecondChanges) {
    EXPECT_TRUE(TimeHelper::IsSecondChanged(2.9f, 3.0f));
    EXPECT_FALSE(TimeHelper::IsSecondChanged(3.0f, 3.9f));
    // Truncating towards zero would make both values 0 and hide the change; the expected result
    // needs rounding down, to -1 and 0.
    EXPECT_TRUE(TimeHelper::IsSecondChanged(-0.1f, 0.1f));
    EXPECT_TRUE(TimeHelper::IsSecondChanged(2.9, 3.0));
    EXPECT_FALSE(TimeHelper::IsSecondChanged(3.0, 3.9));
    // Time running backwards counts as well: the whole second goes from 5 to 3.
    EXPECT_TRUE(TimeHelper::IsSecondChanged(5.5, 3.2));
}

TEST(SmallHelpersTest, VectorsRangesAndCollections) {
    EXPECT_TRUE(VectorExtensions::IsReached({0, 0}, {1, 0}, {1, 0}));
    EXPECT_TRUE(VectorExtensions::IsReached({0, 0}, {2, 0}, {1, 0}));  // passed
    // The squared step is 0.25 and the squared distance 1, so the target is still ahead.
    EXPECT_FALSE(VectorExtensions::IsReached({0, 0}, {0.5f, 0}, {1, 0}));
    // One larger component is enough: 2 > 1 decides although 0 < 5.
    EXPECT_TRUE(VectorExtensions::IsBiggerOrEqual({2, 0}, {1, 5}));
    EXPECT_TRUE(VectorExtensions::IsBiggerOrEqual({1, 5}, {1, 5}));
    EXPECT_FALSE(VectorExtensions::IsBiggerOrEqual({1, 4}, {1, 5}));
    // The second component checks the saturation, as the lowest int has no positive counterpart.
    EXPECT_EQ(VectorExtensions::Abs(engine::Vector2Int{-3, std::numeric_limits<int32_t>::min()}),
              (engine::Vector2Int{3, std::numeric_limits<int32_t>::max()}));
    EXPECT_EQ(VectorExtensions::Abs(engine::Vector3{-1, 2, -0.5f}), (engine::Vector3{1, 2, 0.5f}));

    const MinMax range(1, 3);
    EXPECT_EQ(range.Clamp(5), 3);
    EXPECT_EQ(range.Clamp(-5), 1);
    EXPECT_EQ(range.Clamp(2.5f), 2.5f);
    // The drawn values are not fixed, so many draws are tested against the range, with both ends
    // allowed.
    for (int i = 0; i < 100; ++i) {
        const float r = range.GetRandom();
        EXPECT_TRUE(r >= 1 && r <= 3) << r;
    }

    const std::map<std::string, int> timers{{"a", 1}, {"b", 2}};
    // The key type is const to match the element type of the map, and the old entry is there to
    // show whether the buffer is kept.
    std::vector<std::pair<const std::string, int>> buffer{{"old", 0}};
    // Comparing addresses proves that the caller's own buffer is returned and not a copy.
    EXPECT_EQ(&DictionaryExtensions::ToList(timers, buffer), &buffer);
    EXPECT_EQ(buffer.size(), 3u);  // appended, not cleared
    EXPECT_EQ(buffer[1].first, "a");
    std::vector<int> self{1, 2};
    // Source and target are the same vector here. Appending can reallocate the elements being
    // read, and a loop up to a moving end would not stop, so the expected result is exactly one
    // doubling.
    DictionaryExtensions::ToList(self, self);
    EXPECT_EQ(self, (std::vector<int>{1, 2, 1, 2}));
}

// Every "#" is removed, wherever it stands, before the length is tested. Fewer than six remaining
// characters give magenta, six or seven an opaque colour, and eight take the last pair as alpha,
// so "#12AB3C80" has alpha 0x80.
TEST(ImageUtilityTest, HexColoursTestTheCleanedLength) {
    const std::vector<std::pair<std::string, engine::Color32>> cases{
        {"#FF0000", {255, 0, 0, 255}},           {"#FFF", {255, 0, 255, 255}},  // magenta
        {"#FFFFF", {255, 0, 255, 255}},  // six characters with "#", five without: magenta
        {"##12ab", {255, 0, 255, 255}},          {"12ab3C", {0x12, 0xab, 0x3c, 255}},
        {"#12ab3C8", {0x12, 0xab, 0x3c, 255}},  // seven cleaned: opaque
        {"#12AB3C80", {0x12, 0xab, 0x3c, 0x80}}, {"1#2ab3c#", {0x12, 0xab, 0x3c, 255}},
    };
    for (const auto& [hex, colour] : cases) {
        const engine::Color32 c = ImageUtility::HexToColor(hex);
        EXPECT_EQ(c, colour) << hex << " gave " << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a);
    }
    // Six characters pass the length test, so the bad digits end in an exception and not in
    // magenta.
    EXPECT_THROW(ImageUtility::HexToColor("#GG0000"), HexColorFormatException);

    engine::testing::HeadlessEngine harness;
    engine::SceneObject* object = harness.CreateObject("Swatch");
    auto* image = object->AddBehaviour<engine::Image>();
    image->material = "Glow";
    // The image has to be on the object before the utility, which looks it up when it wakes.
    auto* utility = object->AddBehaviour<ImageUtility>();
    ASSERT_EQ(utility->image, image);  // taken from its own object at wake
    utility->SetColor("#FF008080");
    EXPECT_EQ(image->color, (engine::Color{1.0f, 0.0f, 128 / 255.0f, 128 / 255.0f}));
    // Unlike HexToColor, SetColor lets no exception out for bad digits: it logs the text and the
    // image keeps its previous colour.
    utility->SetColor("zz0000");
    EXPECT_EQ(image->color, (engine::Color{1.0f, 0.0f, 128 / 255.0f, 128 / 255.0f}));
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "zz0000"));
    utility->ClearMaterial();
    EXPECT_EQ(image->material, "");

    auto* view = object->AddBehaviour<ObjectViewController>();
    // Return comes first because the object starts active; Show's check would otherwise pass
    // without Show doing anything.
    static_cast<IObjectView*>(view)->Return();
    EXPECT_FALSE(object->activeSelf());
    static_cast<IObjectView*>(view)->Show();
    EXPECT_TRUE(object->activeSelf());
}

TEST(SpriteLoaderTest, CachesFoundSpritesAndNeverAFailure) {
    engine::testing::HeadlessEngine harness;
    const auto folder = harness.UseTemporaryResources();
    harness.WriteResource("SpriteAtlases/items.json", R"(["coin", "gem"])");

    const engine::Sprite* coin = SpriteLoader::GetSprite("items#coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name, "coin_atlas");
    // The same pointer comes back, so a repeated request makes no second sprite.
    EXPECT_EQ(SpriteLoader::GetSprite("items#coin"), coin);
    // "gem" was not requested before the file is removed, so finding it needs the kept atlas and
    // not just a cache of earlier sprites.
    std::filesystem::remove(folder / "SpriteAtlases/items.json");
    const engine::Sprite* gem = SpriteLoader::GetSprite("items#gem");  // the atlas was loaded once and kept
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->name, "gem_atlas");
    EXPECT_EQ(SpriteLoader::GetSprite("items#ruby"), nullptr);

    // A key needs exactly one "#" with text on both sides; anything else gives null.
    for (const char* bad : {"", "coin", "a#b#c", "#coin", "items#"})
        EXPECT_EQ(SpriteLoader::GetSprite(bad), nullptr) << bad;

    // Asks before the atlas file exists. If this miss were remembered, the lookup after the file
    // is written would fail too.
    EXPECT_EQ(SpriteLoader::GetSprite("later#star"), nullptr);
    harness.WriteResource("SpriteAtlases/later.json", R"(["star"])");
    const engine::Sprite* star = SpriteLoader::GetSprite("later#star");  // looked up again
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->name, "star_atlas");
}

TEST(UISkeletonMixAndMatchTest, SeededChoicesRepeatAndLeaveTheGeneratorAsItWas) {
    engine::testing::HeadlessEngine harness;
    auto build = [&](std::optional<int32_t> seed) {
        engine::SceneObject* object = harness.CreateObject("Character");
        // Kept inactive while the behaviours are added and filled, so that waking sees the lists
        // and the seed.
        object->SetActive(false);
        auto* graphic = object->AddBehaviour<engine::SkeletonGraphic>();
        auto* mix = object->AddBehaviour<UISkeletonMixAndMatch>();
        mix->skins = {"red", "green", "blue", "gold", "ash"};
        // The empty list stands between two filled ones to show that skipping it does not stop the
        // later slots.
        mix->attachments = {
            {"hat", {"cap", "crown", "hood", "helm"}}, {"empty", {}}, {"weapon", {"sword", "axe", "bow"}}};
        mix->seed = seed;
        object->SetActive(true);  // wakes: takes the graphic and randomises
        EXPECT_EQ(mix->skeletonAnimation, graphic);
        return std::pair{mix, graphic};
    };

    engine::Random::InitState(99);
    const engine::Random::State before = engine::Random::state();
    auto [mixA, graphicA] = build(7);
    auto [mixB, graphicB] = build(7);
    EXPECT_EQ(engine::Random::state(), before);  // seeded draws put the state back
    // Without this, two empty skins would pass the equality check that follows.
    EXPECT_FALSE(graphicA->skin().empty());
    EXPECT_EQ(graphicA->skin(), graphicB->skin());
    EXPECT_EQ(graphicA->attachments(), graphicB->attachments());
    ASSERT_EQ(graphicA->attachments().size(), 2u);  // the empty slot list is skipped
    EXPECT_EQ(graphicA->attachments()[0].slot, "hat");
    EXPECT_EQ(graphicA->attachments()[1].slot, "weapon");

    // Unseeded draws advance the shared generator; a new seed randomises again.
    auto [mixC, graphicC] = build(std::nullopt);
    EXPECT_NE(engine::Random::state(), before);
    mixC->SetSeed(7);
    EXPECT_EQ(graphicC->skin(), graphicA->skin());
    // The graphic's list records each attachment set and is not cleared: two from waking plus two
    // from SetSeed make four.
    EXPECT_EQ(graphicC->attachments().size(), 4u);
    (void)mixA;
    (void)mixB;
}

}  // namespace
