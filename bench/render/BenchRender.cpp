// One rendered frame of the shipped game at 540x960 into the off-screen target: the real start-up
// over the shipped data with the UI scene, 1,000 live enemies with their views around the hero
// (health enough that nobody dies), the board, the UI. The baseline, in the same run, is a plain
// loop of as many SDL texture copies (a 64x64 sprite at the size an enemy is drawn) into a target of
// the same size. A second benchmark steps the frame and renders it, against the 16.7 ms of 60 frames
// a second. A third pair renders the octopus boss's template as a 256x256 preview (instance,
// framing, drawing through the renderer, read back, instance gone), against the renderer drawing
// the same instance, framed by the same camera, into a target of the window's size.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "bench/common/BenchGame.h"
#include "core/persistence/CorePersistenceService.h"
#include "core/persistence/DatabaseService.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/PlatformSdk.h"
#include "screens/preview/PrefabPreviewGenerator.h"
#include "screens/splash/SplashScreenViewModel.h"
#include "startup/BehaviourTypes.h"
#include "startup/Init.h"
#include "ui/layers/UILayerBehaviours.h"

namespace {

using namespace bench_game;

constexpr float RING = 3.0f;
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

struct Battle {
    explicit Battle(int enemies) {
        engine::Screen::SetResolution(WIDTH, HEIGHT);
        StoreConsent(harness);
        RegisterBehaviourTypes();
        RegisterUIScene();
        StartUp(harness);
        harness.StepFrames(120, DT);
        GameContext& game = Contexts::sharedInstance().game();
        if (PlaceCrowd(enemies, RING) == nullptr) return;
        // The UI is laid out for 1080x1920; at 540x960 its root canvases draw at half scale, as in the window.
        for (engine::Canvas* canvas : harness.engine().FindBehaviours<engine::Canvas>(true))
            if (canvas->isRootCanvas()) canvas->scaleFactor = static_cast<float>(WIDTH) / 1080.0f;
        harness.StepFrames(10, DT);
        live = static_cast<int>(game.GetGroup(GameMatcher::Enemy()).count());
        ready = live == enemies;
        target = render::Renderer::CreateOffscreen(WIDTH, HEIGHT);
    }
    ~Battle() { sdk::PlatformSdk::WaitForChecks(); }

    engine::testing::HeadlessEngine harness;
    std::unique_ptr<render::Renderer> target;
    bool ready = false;
    int live = 0;
};

// Texture copies of one rendered frame, measured once and shared with the baseline.
int copiesPerFrame = 0;
float enemyPixels = 32.0f;

void BM_RenderedFrame(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    if (!battle.ready) {
        state.SkipWithError("the battle did not start with its crowd");
        return;
    }
    if (const engine::Camera* camera = engine::Camera::main())
        enemyPixels = HEIGHT / (2.0f * camera->orthographicSize);
    for (auto _ : state) battle.target->RenderFrame();
    // GAME_BENCH_SCREENSHOT=path keeps a picture of the frame measured.
    if (const char* shot = std::getenv("GAME_BENCH_SCREENSHOT")) battle.target->ReadPixels().SavePng(shot);
    copiesPerFrame = battle.target->drawCount();
    state.counters["copies"] = copiesPerFrame;
    state.counters["live"] = battle.live;
}
BENCHMARK(BM_RenderedFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PlainTextureCopies(benchmark::State& state) {
    const int copies = copiesPerFrame > 0 ? copiesPerFrame : 2000;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sprite, nullptr, 0x80FF8040u);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, sprite);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 30, 36, 50, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < copies; ++i) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(copies);
            const float r = RING * enemyPixels * std::sqrt(static_cast<float>(i % 97 + 1) / 97.0f);
            const SDL_FRect dst{WIDTH / 2.0f + r * std::cos(angle) - enemyPixels / 2,
                                HEIGHT / 2.0f + r * std::sin(angle) - enemyPixels / 2, enemyPixels, enemyPixels};
            SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        }
        SDL_RenderFlush(renderer);
    }
    state.counters["copies"] = copies;
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(sprite);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_PlainTextureCopies)->Unit(benchmark::kMillisecond);

void BM_FrameAndRendering(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    if (!battle.ready) {
        state.SkipWithError("the battle did not start with its crowd");
        return;
    }
    for (auto _ : state) {
        battle.harness.Step(DT);
        battle.target->RenderFrame();
    }
    state.counters["live"] = battle.live;
}
BENCHMARK(BM_FrameAndRendering)->Arg(1000)->Unit(benchmark::kMillisecond);

constexpr const char* PREVIEWED = "Prefabs/Characters/OctopusBoss";
constexpr int PREVIEW_SIZE = 256;

struct Preview {
    Preview() {
        RegisterBehaviourTypes();
        prefab = engine::Template::Load(PREVIEWED);
        PrefabPreviewGenerator::SetRenderer([](engine::SceneObject&, const engine::Camera& camera, int w, int h,
                                               std::vector<unsigned char>& rgba) {
            return render::RenderCameraPicture(camera, w, h, rgba);
        });
    }
    ~Preview() { PrefabPreviewGenerator::SetRenderer(nullptr); }
    engine::testing::HeadlessEngine harness;
    std::shared_ptr<const engine::Template> prefab;
    PrefabPreviewGenerator generator;
};

void BM_PreviewRender(benchmark::State& state) {
    Preview preview;
    if (!preview.prefab) {
        state.SkipWithError("the template is not there");
        return;
    }
    std::shared_ptr<engine::Texture2D> picture;
    for (auto _ : state) {
        if (!preview.generator.RenderPreview(*preview.prefab, PREVIEW_SIZE, PREVIEW_SIZE, picture)) {
            state.SkipWithError("the preview did not render");
            return;
        }
        benchmark::DoNotOptimize(picture->pixels.data());
        // The instance goes at the end of a frame, as in the game, outside the measured time.
        state.PauseTiming();
        preview.harness.Step(DT);
        state.ResumeTiming();
    }
    state.counters["pixels"] = picture->width * picture->height;
}
BENCHMARK(BM_PreviewRender)->Unit(benchmark::kMillisecond);

void BM_SameTemplateIntoTheWindow(benchmark::State& state) {
    Preview preview;
    if (!preview.prefab) {
        state.SkipWithError("the template is not there");
        return;
    }
    // The framing the preview uses, kept: one render places the camera over the instance.
    std::shared_ptr<engine::Texture2D> picture;
    preview.generator.RenderPreview(*preview.prefab, PREVIEW_SIZE, PREVIEW_SIZE, picture);
    preview.harness.Step(DT);
    engine::SceneObject* instance = preview.prefab->Instantiate();
    instance->transform().position({PrefabPreviewGenerator::WorldPosition.x, PrefabPreviewGenerator::WorldPosition.y, 0.0f});
    instance->SetActive(true);
    auto window = render::Renderer::CreateOffscreen(WIDTH, HEIGHT);
    const engine::Camera& camera = *preview.generator.renderCamera.get();
    for (auto _ : state) window->RenderCamera(camera);
    state.counters["copies"] = window->drawCount();
}
BENCHMARK(BM_SameTemplateIntoTheWindow)->Unit(benchmark::kMillisecond);

}  // namespace
