// Previews of configured objects: the configured sprite when there is one, else the template's
// picture from the shared cache, rendered once per path at the end of a frame (again only for a
// larger size), fitted into the element and freed after 10 s of unscaled time without a user.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/gameutils/SpriteLoader.h"
#include "ecs/events/Contexts.h"
#include "platform/engine/Camera.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "platform/render/Renderer.h"
#include "screens/preview/ObjectPreview.h"
#include "screens/preview/PrefabPreviewCache.h"

namespace {

constexpr const char* PIECE = "Prefabs/Test/Piece";
constexpr float FRAME = 1.0f / 16.0f;

class PreviewTest : public ::testing::Test {
protected:
    PreviewTest() {
        h.UseTemporaryResources();
        // Twice as wide as high: one sprite scaled (2, 1).
        h.WriteResource(std::string(PIECE) + ".json",
                        R"({"name": "Piece", "scale": [2, 1, 1], "components": [{"type": "SpriteRenderer"}]})");
        h.WriteResource("Prefabs/Test/Empty.json", R"({"name": "Empty"})");
        h.WriteResource("SpriteAtlases/Currencies.json", R"(["Gold"])");
        Contexts::sharedInstance(std::make_unique<Contexts>());
        EXPECT_TRUE(ConfigManager::LoadJsonData(R"({
          "gold": {"Info": {"name": "Gold", "image": "Currencies#Gold"}, "Prefab": {"path": "Prefabs/Test/Piece"}},
          "piece": {"Prefab": {"path": "Prefabs/Test/Piece"}},
          "empty": {"Prefab": {"path": "Prefabs/Test/Empty"}}
        })"));
        PrefabPreviewGenerator::SetRenderer([this](engine::SceneObject&, const engine::Camera& camera, int w, int hgt,
                                                   std::vector<unsigned char>& rgba) {
            renders.push_back({w, hgt, camera.orthographicSize});
            rgba.assign(rgba.size(), 255);
            return true;
        });
    }
    ~PreviewTest() override { PrefabPreviewGenerator::SetRenderer(nullptr); }

    PrefabPreviewCache& cache() { return PrefabPreviewCache::Instance(); }
    // A request of `path` at w x h that records the widths of the pictures it is given.
    PrefabPreviewCache::TextureHandle* Ask(const std::string& path, int w, int hgt, std::vector<int>& widths) {
        return cache().GetPreview({path, {w, hgt}}, [&widths](const std::shared_ptr<engine::Texture2D>& picture) {
            widths.push_back(picture->width);
        });
    }
    ObjectPreview* Element(float w, float hgt) {
        engine::SceneObject* o = h.CreateObject("Preview");
        o->SetActive(false);
        engine::RectTransform::Ensure(*o).sizeDelta({w, hgt});
        return o->AddBehaviour<ObjectPreview>();
    }

    struct Render {
        int w, h;
        float size;
    };
    engine::testing::HeadlessEngine h;
    std::vector<Render> renders;
};

TEST_F(PreviewTest, ALargerRequestRendersAgainAndBothUsersGetTheLargerPicture) {
    std::vector<int> first, second, third;
    Ask(PIECE, 100, 100, first);
    EXPECT_TRUE(renders.empty());  // at the end of the frame
    h.Step(FRAME);
    ASSERT_EQ(renders.size(), 1u);
    EXPECT_EQ(renders[0].w, 100);
    EXPECT_EQ(renders[0].h, 50);  // the box's aspect fitted into the request
    EXPECT_FLOAT_EQ(renders[0].size, 0.5f);
    EXPECT_EQ(first, std::vector<int>{100});

    Ask(PIECE, 200, 200, second);
    EXPECT_EQ(second, std::vector<int>{100});  // the cached picture at once
    h.Step(FRAME);
    ASSERT_EQ(renders.size(), 2u);
    EXPECT_EQ(first, (std::vector<int>{100, 200}));
    EXPECT_EQ(second, (std::vector<int>{100, 200}));

    // Covered sizes render nothing more.
    Ask(PIECE, 200, 50, third);
    Ask(PIECE, 100, 100, third);
    h.Step(FRAME);
    EXPECT_EQ(renders.size(), 2u);
    EXPECT_EQ(third, (std::vector<int>{200, 200}));
}

TEST_F(PreviewTest, AWaitingRequestIsEnlargedNotRepeatedAndRendersRunOneAtATime) {
    std::vector<int> a, b, c;
    Ask(PIECE, 100, 100, a);  // active now, waiting for the end of the frame
    Ask("Prefabs/Test/Empty", 10, 10, b);
    Ask("Prefabs/Test/Empty", 20, 20, b);  // enlarges the waiting one
    Ask("Prefabs/Test/Empty", 15, 5, b);  // covered: left as it is
    ASSERT_EQ(cache().operationQueue.size(), 1u);
    EXPECT_EQ(cache().operationQueue.front().size, (PrefabPreviewDefinition::Size{20, 20}));
    h.Step(FRAME);
    EXPECT_EQ(renders.size(), 1u);
    // The empty template has nothing visible: no picture, with a warning.
    h.Step(FRAME);
    EXPECT_EQ(renders.size(), 1u);
    EXPECT_TRUE(b.empty());
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "nothing visible"));
    EXPECT_FALSE(cache().activeOperation.has_value());
}

TEST_F(PreviewTest, APictureNobodyShowsIsFreedAfterTenUnscaledSeconds) {
    std::vector<int> widths;
    auto* handle = Ask(PIECE, 100, 100, widths);
    h.Step(FRAME);
    cache().ReturnHandle(handle);
    EXPECT_EQ(handle->id, -1);
    engine::Time::timeScale(0.0f);  // counted in unscaled time, paused or not
    h.StepFrames(150, FRAME);  // 9.375 s
    ASSERT_TRUE(cache().cache.contains(PIECE));
    // Asked again within the time: the picture at once, no render.
    handle = Ask(PIECE, 100, 100, widths);
    EXPECT_EQ(widths.size(), 2u);
    cache().ReturnHandle(handle);
    h.StepFrames(159, FRAME);
    EXPECT_TRUE(cache().cache.contains(PIECE));
    h.StepFrames(2, FRAME);
    EXPECT_FALSE(cache().cache.contains(PIECE));
    engine::Time::timeScale(1.0f);
    Ask(PIECE, 100, 100, widths);
    h.Step(FRAME);
    EXPECT_EQ(renders.size(), 2u);

    // The id after the largest is 0.
    cache().lastHandleId = PrefabPreviewCache::MAX_HANDLE_ID - 2;
    EXPECT_EQ(Ask(PIECE, 1, 1, widths)->id, PrefabPreviewCache::MAX_HANDLE_ID - 1);
    EXPECT_EQ(Ask(PIECE, 1, 1, widths)->id, 0);
}

TEST_F(PreviewTest, AnElementShowsTheSpriteWhenThereIsOneElseTheTemplateFittedAndCentred) {
    ObjectPreview* withSprite = Element(100, 100);
    withSprite->ObjectID("gold");  // inactive: takes effect when enabled
    EXPECT_TRUE(!withSprite->image || !withSprite->image->sceneObject().activeSelf());
    withSprite->sceneObject().SetActive(true);
    EXPECT_TRUE(withSprite->image->sceneObject().activeSelf());
    EXPECT_FALSE(withSprite->rawImage->sceneObject().activeSelf());
    ASSERT_TRUE(withSprite->image->sprite.has_value());
    EXPECT_EQ(*withSprite->image->sprite, *SpriteLoader::GetSprite("Currencies#Gold"));

    ObjectPreview* piece = Element(100, 100);
    piece->sceneObject().SetActive(true);
    piece->ObjectID("piece");
    h.Step(FRAME);
    ASSERT_EQ(renders.size(), 1u);
    engine::RectTransform& shown = engine::RectTransform::Ensure(piece->rawImage->sceneObject());
    EXPECT_TRUE(piece->rawImage->sceneObject().activeSelf());
    EXPECT_EQ(shown.sizeDelta(), engine::Vector2(100, 50));
    EXPECT_EQ(shown.anchoredPosition(), engine::Vector2(0, 0));
    EXPECT_NE(piece->Texture(), nullptr);

    // The same id again does nothing; hidden and shown again within 10 s: no new render.
    piece->ObjectID("piece");
    piece->sceneObject().SetActive(false);
    EXPECT_EQ(piece->currentTextureHandle, nullptr);
    piece->sceneObject().SetActive(true);
    h.Step(FRAME);
    EXPECT_EQ(renders.size(), 1u);
    EXPECT_TRUE(piece->rawImage->sceneObject().activeSelf());
}

// The game's renderer behind the seam: the template's sprite fills the picture, rows from the bottom.
TEST(PreviewRenderTest, TheRendererDrawsTheTemplateIntoThePicture) {
    engine::testing::HeadlessEngine h;
    const std::filesystem::path& root = h.UseTemporaryResources();
    render::Pixels red;
    red.width = red.height = static_cast<int>(render::Renderer::PIXELS_PER_UNIT);
    for (int i = 0; i < red.width * red.height; ++i) red.rgb.insert(red.rgb.end(), {200, 20, 20});
    std::filesystem::create_directories(root / "Sprites/Test");
    ASSERT_TRUE(red.SavePng(root / "Sprites/Test/Red.png"));
    // A red sprite twice as wide as high.
    h.WriteResource("Prefabs/Test/Red.json", R"({"name": "Red", "scale": [2, 1, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "Test/Red"}]})");
    PrefabPreviewGenerator::SetRenderer([](engine::SceneObject&, const engine::Camera& camera, int w, int hgt,
                                           std::vector<unsigned char>& rgba) {
        return render::RenderCameraPicture(camera, w, hgt, rgba);
    });
    const std::shared_ptr<const engine::Template> prefab = engine::Template::Load("Prefabs/Test/Red");
    ASSERT_NE(prefab, nullptr);
    PrefabPreviewGenerator generator;
    std::shared_ptr<engine::Texture2D> picture;
    ASSERT_TRUE(generator.RenderPreview(*prefab, 100, 100, picture));
    PrefabPreviewGenerator::SetRenderer(nullptr);
    ASSERT_EQ(picture->width, 100);
    ASSERT_EQ(picture->height, 50);
    ASSERT_EQ(picture->pixels.size(), 100u * 50u * 4u);
    for (auto [x, y] : {std::pair{50, 25}, {3, 3}, {96, 46}}) {
        const unsigned char* p = &picture->pixels[(static_cast<size_t>(y) * 100u + static_cast<size_t>(x)) * 4u];
        EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{200, 20, 20, 255})) << x << "," << y;
    }
}

}  // namespace
