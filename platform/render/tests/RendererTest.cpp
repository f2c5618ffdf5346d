// Off-screen pixel checks of the renderer over small scenes: where sprites land, what draws on top,
// fills, fades, text ink, skeleton attachments and the placeholder of a missing sprite.
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace render {
namespace {

using engine::CanvasGroup;
using engine::Color;
using engine::Color32;
using engine::Image;
using engine::RectTransform;
using engine::SceneObject;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;
using engine::testing::HeadlessEngine;

constexpr int W = 100;
constexpr int H = 200;
// A shipped sprite that is one world unit of plain white.
const Sprite SQUARE{"UI/Curtain", ""};
const Color RED{1, 0, 0, 1};
const Color BLUE{0, 0, 1, 1};
const Color GREEN{0, 1, 0, 1};

bool Near(Color32 actual, Color expected, int tolerance = 8) {
    auto near = [&](int a, float e) { return std::abs(a - static_cast<int>(e * 255.0f + 0.5f)) <= tolerance; };
    return near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b);
}

std::string Show(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// A 100x200 screen, a world camera of orthographic size 5 at the origin (20 pixels to a unit), and
// an off-screen target of the screen's size with a black background.
struct Scene {
    HeadlessEngine h;
    engine::Camera* camera = nullptr;
    std::unique_ptr<Renderer> renderer;

    Scene() {
        engine::Screen::SetResolution(W, H);
        SceneObject* cam = h.CreateObject("Main Camera");
        cam->tag(engine::Camera::MAIN_CAMERA_TAG);
        cam->transform().position({0, 0, -10});
        camera = cam->AddBehaviour<engine::Camera>();
        renderer = Renderer::CreateOffscreen(W, H);
        renderer->clearColor = {0, 0, 0, 1};
    }

    SpriteRenderer* AddSprite(Vector3 at, Color color, int order = 0, int layer = 0, Sprite sprite = SQUARE) {
        SceneObject* o = h.CreateObject("Sprite");
        o->transform().position(at);
        auto* r = o->AddBehaviour<SpriteRenderer>();
        r->sprite = sprite;
        r->color = color;
        r->sortingOrder = order;
        r->sortingLayer = layer;
        return r;
    }

    SceneObject* AddCanvas() {
        SceneObject* o = h.CreateObject("Canvas");
        o->AddBehaviour<engine::Canvas>();
        return o;
    }

    // A UI element of `size` centred at `position` from its parent's centre.
    template <class G = Image>
    G* AddGraphic(SceneObject* parent, Vector2 position, Vector2 size, Color color) {
        SceneObject* o = h.CreateObject("Element", parent);
        auto& rect = RectTransform::Ensure(*o);
        rect.sizeDelta(size);
        rect.anchoredPosition(position);
        auto* g = o->AddBehaviour<G>();
        g->color = color;
        return g;
    }

    Pixels Frame() {
        h.Step();
        renderer->RenderFrame();
        return renderer->ReadPixels();
    }

    // The pixel under a world point, through the camera (screen y runs up, pixel rows down).
    Color32 AtWorld(const Pixels& p, Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return p.At(static_cast<int>(s.x), H - 1 - static_cast<int>(s.y));
    }
};

TEST(RendererTest, ASpriteAppearsWhereTheCameraSeesItsWorldPosition) {
    Scene s;
    s.camera->transform().position({1, -2, -10});  // the camera moved: the sprite follows in screen terms
    s.AddSprite({2, 1, 0}, RED);
    const Pixels p = s.Frame();
    // Screen point of (2, 1): x = 50 + (2 - 1) * 20 = 70, y from the bottom = 100 + (1 + 2) * 20 = 160.
    EXPECT_TRUE(Near(p.At(70, H - 160), RED)) << Show(p.At(70, H - 160));
    EXPECT_TRUE(Near(s.AtWorld(p, {2.4f, 1.4f, 0}), RED));  // inside its one-unit square
    EXPECT_TRUE(Near(s.AtWorld(p, {2.7f, 1, 0}), {0, 0, 0, 1}));  // beside it: background
    EXPECT_TRUE(Near(s.AtWorld(p, {2, 0.3f, 0}), {0, 0, 0, 1}));
    EXPECT_TRUE(Near(p.At(50, 100), {0, 0, 0, 1}));  // the screen's centre (the camera's point) is empty
}

TEST(RendererTest, LayerThenOrderThenDepthDecideWhatDrawsOnTop) {
    struct Case {
        const char* what;
        int redOrder, redLayer;
        float redZ;
        int blueOrder, blueLayer;
        float blueZ;
        Color top;
    };
    const Case cases[] = {
        {"higher order on top", 2, 0, 0, 1, 0, 0, RED},
        {"higher order on top, added first", 1, 0, 0, 2, 0, 0, BLUE},
        {"a higher layer beats a higher order", 5, 0, 0, 0, 1, 0, BLUE},
        {"same order: the nearer to the camera on top", 0, 0, 1, 0, 0, -1, BLUE},
    };
    for (const Case& c : cases) {
        Scene s;
        s.AddSprite({0, 0, c.redZ}, RED, c.redOrder, c.redLayer);
        s.AddSprite({0.3f, 0, c.blueZ}, BLUE, c.blueOrder, c.blueLayer);
        const Pixels p = s.Frame();
        EXPECT_TRUE(Near(s.AtWorld(p, {0.15f, 0, 0}), c.top)) << c.what << ": " << Show(s.AtWorld(p, {0.15f, 0, 0}));
    }
}

TEST(RendererTest, ASortingGroupDrawsItsSpritesWithItsOwnLayerAndOrder) {
    Scene s;
    // Red sits below blue by layer, until a group above it lifts it; inside the group, its own
    // order still ranks it against the group's other sprite.
    SpriteRenderer* red = s.AddSprite({0, 0, 0}, RED, 9, 0);
    s.AddSprite({0.3f, 0, 0}, BLUE, 0, 1);
    EXPECT_TRUE(Near(s.AtWorld(s.Frame(), {0.15f, 0, 0}), BLUE));
    SceneObject* group = s.h.CreateObject("Lifted");
    red->sceneObject().SetParent(group);
    SpriteRenderer* green = s.AddSprite({-0.3f, 0, 0}, GREEN, 3, 0);
    green->sceneObject().SetParent(group);
    auto* sorting = group->AddBehaviour<engine::SortingGroup>();
    sorting->sortingLayer = 5;
    const Pixels p = s.Frame();
    EXPECT_TRUE(Near(s.AtWorld(p, {0.15f, 0, 0}), RED)) << Show(s.AtWorld(p, {0.15f, 0, 0}));
    EXPECT_TRUE(Near(s.AtWorld(p, {-0.1f, 0, 0}), RED));  // order 9 over the group's order 3
    sorting->enabled(false);
    EXPECT_TRUE(Near(s.AtWorld(s.Frame(), {0.15f, 0, 0}), BLUE));
}

TEST(RendererTest, TheUiDrawsOverTheSceneAndACanvasGroupFadesWhatItHolds) {
    Scene s;
    s.AddSprite({0, 0, 0}, RED, 100);
    SceneObject* canvas = s.AddCanvas();
    s.AddGraphic(canvas, {0, 0}, {40, 40}, GREEN);  // over the sprite at the centre
    SceneObject* faded = s.h.CreateObject("Faded", canvas);
    RectTransform::Ensure(*faded).sizeDelta({W, H});
    faded->AddBehaviour<CanvasGroup>()->alpha = 0.5f;
    s.AddGraphic(faded, {0, 60}, {40, 40}, {1, 1, 1, 1});  // white at half alpha over black
    const Pixels p = s.Frame();
    EXPECT_TRUE(Near(p.At(50, 100), GREEN)) << Show(p.At(50, 100));
    EXPECT_TRUE(Near(p.At(50, 40), {0.5f, 0.5f, 0.5f, 1})) << Show(p.At(50, 40));
}

TEST(RendererTest, AMaskedViewportShowsItsScrolledContentOnlyInsideItself) {
    Scene s;
    SceneObject* canvas = s.AddCanvas();
    // A 60x60 viewport at the centre (x 20..80, rows 70..130) over a tall content of two bands:
    // red above the content's centre, blue below it.
    Image* viewport = s.AddGraphic(canvas, {0, 0}, {60, 60}, {0, 0, 0, 0});
    viewport->sceneObject().AddBehaviour<engine::RectMask2D>();
    SceneObject* content = s.h.CreateObject("Content", &viewport->sceneObject());
    RectTransform& rect = RectTransform::Ensure(*content);
    rect.sizeDelta({100, 200});
    s.AddGraphic(content, {0, 50}, {100, 100}, RED);
    s.AddGraphic(content, {0, -50}, {100, 100}, BLUE);
    Image* outside = s.AddGraphic(canvas, {0, 80}, {20, 20}, GREEN);  // not masked

    Pixels p = s.Frame();
    EXPECT_TRUE(Near(p.At(50, 80), RED)) << Show(p.At(50, 80));
    EXPECT_TRUE(Near(p.At(50, 120), BLUE)) << Show(p.At(50, 120));
    // The content reaches the whole screen's width and 50 rows beyond the viewport: none of it there.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{10, 100}, {90, 100}, {50, 60}, {50, 140}, {50, 30}})
        EXPECT_TRUE(Near(p.At(x, y), {0, 0, 0, 1})) << x << "," << y << " " << Show(p.At(x, y));
    EXPECT_TRUE(Near(p.At(50, 20), GREEN)) << Show(p.At(50, 20));

    // Scrolled up by 50: the blue band fills the viewport, and the clip stays where the viewport is.
    rect.anchoredPosition({0, 50});
    p = s.Frame();
    EXPECT_TRUE(Near(p.At(50, 75), BLUE)) << Show(p.At(50, 75));
    EXPECT_TRUE(Near(p.At(50, 125), BLUE)) << Show(p.At(50, 125));
    EXPECT_TRUE(Near(p.At(50, 65), {0, 0, 0, 1})) << Show(p.At(50, 65));
    // Without its mask the content draws beyond the viewport again.
    viewport->sceneObject().GetBehaviour<engine::RectMask2D>()->enabled(false);
    p = s.Frame();
    EXPECT_TRUE(Near(p.At(10, 100), BLUE)) << Show(p.At(10, 100));
    (void)outside;
}

TEST(RendererTest, AFilledImageShowsItsFraction) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        std::vector<std::pair<int, int>> filled, empty;  // pixels of the 80x80 image at (10, 60)
    };
    // The image spans x 10..90 and rows 60..140.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {{15, 100}, {28, 100}}, {{35, 100}, {85, 100}}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {{85, 100}}, {{15, 100}, {65, 100}}},
        {Image::FillMethod::Vertical, 0, 0.5f, {{50, 130}, {20, 105}}, {{50, 70}, {20, 95}}},
        // From the bottom, clockwise: a quarter is the lower left quadrant.
        {Image::FillMethod::Radial360, 0, 0.25f, {{30, 120}}, {{70, 120}, {30, 80}, {70, 80}}},
        {Image::FillMethod::Radial360, 0, 0.0f, {}, {{30, 120}, {70, 80}}},
    };
    for (const Case& c : cases) {
        Scene s;
        Image* image = s.AddGraphic(s.AddCanvas(), {0, 0}, {80, 80}, BLUE);
        image->type = Image::Type::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount(c.amount);
        const Pixels p = s.Frame();
        for (auto [x, y] : c.filled)
            EXPECT_TRUE(Near(p.At(x, y), BLUE)) << static_cast<int>(c.method) << " at " << x << "," << y;
        for (auto [x, y] : c.empty)
            EXPECT_TRUE(Near(p.At(x, y), {0, 0, 0, 1})) << static_cast<int>(c.method) << " at " << x << "," << y;
    }
}

// A horizontal fill drawn at fractional positions and sizes, as a scaled canvas places it: a
// rounding error in its texture coordinates must not make it vanish.
TEST(RendererTest, AFilledBarShowsAtEveryFractionalPlace) {
    std::vector<int> missing;
    for (int k = 0; k < 200; ++k) {
        Scene s;
        SceneObject* canvas = s.AddCanvas();
        canvas->GetBehaviour<engine::Canvas>()->scaleFactor = 0.5f;
        auto* bar = s.AddGraphic(canvas, {0, -45.0f - 0.0731f * static_cast<float>(k)}, {80, 40}, GREEN);
        bar->sprite = Sprite{"UI/Bar", ""};
        bar->type = Image::Type::Filled;
        bar->fillMethod = Image::FillMethod::Horizontal;
        bar->fillAmount(0.75f + 0.001f * static_cast<float>(k));
        const Pixels p = s.Frame();
        const int row = H / 2 + 22 + static_cast<int>(0.0731f * 0.5f * static_cast<float>(k));
        if (!Near(p.At(40, row), GREEN, 60)) missing.push_back(k);
    }
    EXPECT_EQ(missing, std::vector<int>{});
}

TEST(RendererTest, ATextPutsInkInsideItsRectAndNoneOutside) {
    for (const char* text : {"Hello", "A long line that cannot fit in so narrow a box, wrapped and cut",
                             "<color=#FF0000>Red</color> and white"}) {
        Scene s;
        auto* t = s.AddGraphic<engine::Text>(s.AddCanvas(), {0, 0}, {60, 30}, {1, 1, 1, 1});
        t->text = text;
        t->fontSize = 14;
        t->alignment = engine::TextAnchor::MiddleCenter;
        const Pixels p = s.Frame();
        int inside = 0, outside = 0, red = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Color32 c = p.At(x, y);
                if (c.r + c.g + c.b < 60) continue;
                const bool in = x >= 20 && x < 80 && y >= 85 && y < 115;
                (in ? inside : outside)++;
                if (c.r > 150 && c.g < 80) ++red;
            }
        EXPECT_GT(inside, 20) << text;
        EXPECT_EQ(outside, 0) << text;
        if (std::string(text).find("color") != std::string::npos) {
            EXPECT_GT(red, 10) << text;
        }
    }
}

TEST(RendererTest, RichTextTagsGiveColouredAndBoldRuns) {
    const Color base{1, 1, 1, 0.5f};
    const auto runs =
        ParseRichText("Hero <color=#FF0000>Killed <b>3</b></color> <color=red>x</color><i>!</i> <x>", base);
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "Hero ");
    EXPECT_EQ(runs[0].color, base);
    EXPECT_EQ(runs[1].text, "Killed ");
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 0.5f}));  // the tag's colour, the text's alpha
    EXPECT_EQ(runs[2].text, "3");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[3].text, " ");
    EXPECT_EQ(runs[4].text, "x");
    EXPECT_EQ(runs[4].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(runs[5].text, "! <x>");  // italics dropped; an unknown tag stays as text
}

// A currency's sprite tag, as the prices and costs write it: the sprite drawn inline before the
// number, inside the text's rect.
TEST(RendererTest, ASpriteTagDrawsItsSpriteInline) {
    const auto runs = ParseRichText("<sprite name=\"Currencies_Gold\"> 35 <sprite name=>", {1, 1, 1, 1});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].sprite, "Currencies_Gold");
    EXPECT_EQ(runs[0].text, "");
    EXPECT_EQ(runs[1].text, " 35 <sprite name=>");  // a tag without a name stays as text
    Scene s;
    auto* t = s.AddGraphic<engine::Text>(s.AddCanvas(), {0, 0}, {60, 30}, {1, 1, 1, 1});
    t->text = "<sprite name=\"Currencies_Gold\"> 35";
    t->fontSize = 20;
    t->alignment = engine::TextAnchor::MiddleLeft;
    const Pixels p = s.Frame();
    int gold = 0;
    for (int y = 85; y < 115; ++y)
        for (int x = 20; x < 42; ++x) {
            const Color32 c = p.At(x, y);
            if (c.r > 180 && c.g > 120 && c.b < 90) ++gold;  // the coin's yellow
        }
    EXPECT_GT(gold, 20);
    EXPECT_TRUE(s.renderer->missingSprites().empty());
}

TEST(RendererTest, ASkeletonGraphicDrawsTheAttachmentsItShows) {
    Scene s;
    SceneObject* canvas = s.AddCanvas();
    auto* skeleton = s.AddGraphic<engine::SkeletonGraphic>(canvas, {0, 0}, {40, 40}, RED);
    skeleton->SetSkin("NoSuchSkin");  // a skin without that sprite: the attachment's own
    skeleton->SetAttachment("body", "NoSuchSprite");
    skeleton->SetAttachment("body", "UI/Curtain");  // the latest attachment of a slot is shown
    Pixels p = s.Frame();
    EXPECT_TRUE(Near(p.At(50, 100), RED)) << Show(p.At(50, 100));
    EXPECT_TRUE(Near(p.At(50, 60), {0, 0, 0, 1})) << "outside its rect: " << Show(p.At(50, 60));
    EXPECT_TRUE(s.renderer->missingSprites().empty());
    skeleton->SetAttachment("body", "");  // an empty attachment hides the slot
    p = s.Frame();
    EXPECT_TRUE(Near(p.At(50, 100), {0, 0, 0, 1})) << Show(p.At(50, 100));
}

TEST(RendererTest, AMissingSpriteDrawsThePlaceholderAndWarnsOnce) {
    Scene s;
    s.AddSprite({0, 0, 0}, {1, 1, 1, 1}, 0, 0, Sprite{"NoSuchSprite", ""});
    s.Frame();
    const Pixels p = s.Frame();
    std::set<std::pair<int, int>> colours;
    for (float x = -0.45f; x < 0.5f; x += 0.1f) {
        const Color32 c = s.AtWorld(p, {x, 0.05f, 0});
        colours.insert({c.r, c.b});
    }
    EXPECT_TRUE(colours.count({255, 255})) << "magenta squares";
    EXPECT_TRUE(colours.count({0, 0})) << "black squares";
    EXPECT_EQ(s.h.log().Texts(engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(s.h.log().Contains(engine::LogLevel::Warning, "\"NoSuchSprite\""));
    EXPECT_EQ(s.renderer->missingSprites(), std::vector<std::string>{"NoSuchSprite"});
}

TEST(RendererTest, EverySpriteTheTemplatesAndDataNameIsShipped) {
    const std::regex named("\"(sprite|image)\"\\s*:\\s*\"([^\"]+)\"(\\s*,\\s*\"atlas\"\\s*:\\s*\"([^\"]+)\")?");
    std::set<std::string> missing;
    int seen = 0;
    for (const char* folder : {"Prefabs", "Data"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::Resources::root() / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator(); ++it) {
                std::string name = (*it)[2];
                std::string atlas = (*it)[4];
                if (const size_t hash = name.find('#'); hash != std::string::npos) {  // "Atlas#Sprite" in data
                    atlas = name.substr(0, hash);
                    name = name.substr(hash + 1);
                }
                ++seen;
                const std::string path = atlas.empty() ? "Sprites/" + name : "Sprites/" + atlas + "/" + name;
                if (!engine::Resources::Exists(path)) missing.insert(path);
            }
        }
    EXPECT_GT(seen, 20);
    EXPECT_TRUE(missing.empty()) << "first missing: " << *missing.begin();
}

}  // namespace
}  // namespace render
