// UI rects against the screen and their parents, the screen's defaults, and sprite atlases.
#include <gtest/gtest.h>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Screen;
using engine::SpriteAtlas;
using engine::Vector2;
using engine::testing::HeadlessEngine;

TEST(RectTransformTest, StretchesOverTheScreenAndItsParentsRect) {
    HeadlessEngine h;
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));  // full screen unless set
    EXPECT_TRUE(Screen::cutouts().empty());

    auto* canvas = h.CreateObject("Canvas");
    auto& root = RectTransform::Ensure(*canvas);
    // Ensure can be called again: the second call returns the component that is already there.
    EXPECT_EQ(&root, &RectTransform::Ensure(*canvas));
    root.anchorMin({0, 0});
    root.anchorMax({1, 1});
    root.sizeDelta({0, 0});
    // rect() is relative to the pivot. The full 1080 x 1920 with the pivot in the middle starts at
    // (-540, -960).
    EXPECT_EQ(root.rect(), Rect(-540, -960, 1080, 1920));

    auto* panel = h.CreateObject("Panel", canvas);
    panel->transform().localPosition({3, 4, 0});
    auto& rect = RectTransform::Ensure(*panel);
    EXPECT_EQ(rect.localPosition(), engine::Vector3(3, 4, 0));  // local values survive the swap
    rect.anchorMin({0, 0.25f});
    rect.anchorMax({0.5f, 0.75f});
    rect.pivot({0, 1});
    rect.sizeDelta({-40, 10});
    // Width is half of 1080 minus 40, which is 500; height is half of 1920 plus 10, which is 970.
    // Pivot (0, 1) is the top left corner, so the rect starts at x 0 and y -970.
    EXPECT_EQ(rect.rect(), Rect(0, -970, 500, 970));

    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    // The anchors span 540, so a width of 300 needs a delta of 300 - 540 = -240. The vertical
    // delta stays as it was.
    EXPECT_EQ(rect.sizeDelta(), Vector2(-240, 10));
    EXPECT_EQ(rect.rect().width, 300);

    Screen::SetResolution(2000, 1000);  // the canvas follows the screen, the panel its canvas
    // Half of the new height of 1000, plus the delta of 10.
    EXPECT_EQ(rect.rect().height, 510);
    EXPECT_EQ(RectTransform::Of(*h.CreateObject("World")), nullptr);
}

TEST(SpriteAtlasTest, LoadsANameListAndHandsOutCopies) {
    HeadlessEngine h;
    h.UseTemporaryResources();
    h.WriteResource("SpriteAtlases/items.json", R"(["coin", "gem"])");
    // Valid JSON, but an object where Load expects a list of names.
    h.WriteResource("SpriteAtlases/broken.json", R"({"coin": 1})");

    auto atlas = SpriteAtlas::Load("SpriteAtlases/items");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->name(), "items");
    EXPECT_EQ(atlas->spriteCount(), 2);
    auto coin = atlas->GetSprite("coin");
    ASSERT_TRUE(coin.has_value());
    EXPECT_EQ(*coin, (engine::Sprite{"coin", "items"}));
    coin->name += "_atlas";  // a copy: the atlas keeps its own
    EXPECT_EQ(atlas->GetSprite("coin")->name, "coin");
    EXPECT_FALSE(atlas->GetSprite("star").has_value());

    EXPECT_EQ(SpriteAtlas::Load("SpriteAtlases/none"), nullptr);
    // A missing atlas gives null without a log line. This check has to come before the broken
    // atlas is loaded, since that one does log.
    EXPECT_TRUE(h.log().Lines().empty());
    EXPECT_EQ(SpriteAtlas::Load("SpriteAtlases/broken"), nullptr);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "SpriteAtlases/broken"));
    // A path that climbs out with ".." is refused and logged, even though the atlas it names
    // exists.
    EXPECT_EQ(SpriteAtlas::Load("../SpriteAtlases/items"), nullptr);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "refused"));
}

}  // namespace
