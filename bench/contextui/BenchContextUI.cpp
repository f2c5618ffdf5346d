// Context widgets following moving enemies: 500 enemies with the shipped enemy widget, all on
// screen, each moved a little every frame, then the cleanup pass that places their widgets;
// against the same moves alone (the position replaces and their collectors) in the same run.
// Items are enemies moved (and their widgets placed) per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/level/LevelExtensions.h"
#include "battle/views/ViewBehaviours.h"
#include "core/pools/SceneObjectPool.h"
#include "ecs/events/Contexts.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "battle/contextui/ContextUIBehaviours.h"
#include "battle/contextui/ContextUIObject.h"
#include "battle/contextui/ContextUISystem.h"
#include "ui/binding/BindingBehaviours.h"
#include "ui/framework/UICameraModule.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr int ENEMIES = 500;

struct Scene {
    engine::Engine engine;
    std::unique_ptr<ContextUISystem> system;
    std::vector<GameEntity*> enemies;

    Scene() {
        engine::Screen::SetResolution(1080, 1920);
        engine::SceneObject* root = engine::SceneObject::Create("UI");
        root->SetActive(false);
        auto* manager = root->AddBehaviour<UIManager>();
        auto* camera = engine::SceneObject::Create("UICamera", root)->AddBehaviour<engine::Camera>();
        camera->transform().position({0, 0, -10});
        auto* cameraModule = engine::SceneObject::Create("Camera", root)->AddBehaviour<UICameraModule>();
        cameraModule->camera = camera;
        engine::SceneObject* canvas = engine::SceneObject::Create("Widgets", root);
        engine::RectTransform::Ensure(*canvas).sizeDelta({1080, 1920});
        auto* module = canvas->AddBehaviour<ContextUIModule>();
        manager->modules = {cameraModule, module};
        root->SetActive(true);
        Contexts::sharedInstance(std::make_unique<Contexts>());
        system = std::make_unique<ContextUISystem>(Contexts::sharedInstance());
        system->Initialize();
        for (int i = 0; i < ENEMIES; ++i)
            enemies.push_back(LevelExtensions::GenerateEnemy(At(i, 0), "Slime", 20.0, 1.0));
        system->Cleanup();  // every widget shown once
    }
    // Within the view: a 20 x 25 grid of 0.2 x 0.3 world units around the centre, shifted by `frame`.
    static Vector3 At(int i, int frame) {
        const float shift = 0.01f * static_cast<float>(frame % 10);
        return {-2.0f + 0.2f * static_cast<float>(i % 20) + shift, -3.5f + 0.3f * static_cast<float>(i / 20), 0.0f};
    }
    void Move(int frame) {
        for (int i = 0; i < ENEMIES; ++i) enemies[static_cast<std::size_t>(i)]->ReplacePosition(At(i, frame));
    }
};

Scene& TheScene() {
    static Scene& scene = *[] {
        engine::Log::SetEcho(false);
        RegisterViewBehaviours();
        RegisterBindingBehaviours();
        RegisterContextUIBehaviours();
        return new Scene();
    }();
    return scene;
}

void BM_MovePositionsOnly(benchmark::State& state) {
    Scene& scene = TheScene();
    int frame = 0;
    for (auto _ : state) {
        scene.Move(++frame);
        benchmark::DoNotOptimize(scene.enemies.data());
    }
    // The widgets' collectors still gather the moves; they are emptied outside the timing.
    scene.system->Cleanup();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * ENEMIES);
}
BENCHMARK(BM_MovePositionsOnly)->Unit(benchmark::kMicrosecond);

void BM_ContextWidgetsFollowMovingEnemies(benchmark::State& state) {
    Scene& scene = TheScene();
    int frame = 0;
    for (auto _ : state) {
        scene.Move(++frame);
        scene.system->Cleanup();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * ENEMIES);
}
BENCHMARK(BM_ContextWidgetsFollowMovingEnemies)->Unit(benchmark::kMicrosecond);

}  // namespace
