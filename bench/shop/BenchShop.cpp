// The shop popup opened over the shipped game: the real start-up over the shipped data with the UI
// scene, then per iteration the popup shown and one frame stepped (the frame in which its lists
// fill with the catalogue's categories and products from their templates and are laid out); closing
// it is not measured. The baseline, in the same run, builds the same view models alone: the shop's
// category elements, each category's product elements and each product's view model, with no
// template, list or frame. A third benchmark is one frame of the game without the popup, the part
// of the first that is not the shop's.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/BenchGame.h"
#include "core/config/ConfigManager.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "gameui/shortcuts/UIViews.h"
#include "meta/shop/ShopCategoryViewModel.h"
#include "meta/shop/ShopViewModels.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "platform/sdk/PlatformSdk.h"
#include "screens/popups/ShopPopup.h"
#include "startup/BehaviourTypes.h"
#include "ui/binding/UIListBinder.h"
#include "ui/layers/UILayerBehaviours.h"

namespace {

using namespace bench_game;

// Frames that let a popup's show or hide transition end.
constexpr int SETTLE_FRAMES = 30;

struct Game {
    Game() {
        StoreConsent(harness);
        RegisterBehaviourTypes();
        RegisterUIScene();
        ready = StartUp(harness);
        harness.StepFrames(60, DT);
    }
    ~Game() { sdk::PlatformSdk::WaitForChecks(); }

    engine::testing::HeadlessEngine harness;
    bool ready = false;
};

Game& TheGame() {
    static Game game;
    return game;
}

// Products shown by the last opening, to check both benchmarks build as much.
int productsShown = 0;

void BM_ShopPopupOpening(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) {
        state.SkipWithError("start-up did not complete");
        return;
    }
    for (auto _ : state) {
        ShopPopup::Open();
        game.harness.Step(DT);
        state.PauseTiming();
        productsShown = 0;
        for (ShopPopup* popup : game.harness.engine().FindBehaviours<ShopPopup>(false))
            productsShown +=
                static_cast<int>(popup->sceneObject().GetBehavioursInChildren<ShopProductViewModel>(false).size());
        UIViews::Popup::Shop().Hide();
        game.harness.StepFrames(SETTLE_FRAMES, DT);
        state.ResumeTiming();
    }
    state.counters["products"] = productsShown;
}
BENCHMARK(BM_ShopPopupOpening)->Unit(benchmark::kMicrosecond);

void BM_ShopViewModelsAlone(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) {
        state.SkipWithError("start-up did not complete");
        return;
    }
    // One product view model per product shown, made once: each iteration fills them again.
    engine::SceneObject* holder = game.harness.CreateObject("ShopViewModels");
    holder->SetActive(false);
    std::vector<ShopProductViewModel*> views;
    int products = 0;
    for (auto _ : state) {
        products = 0;
        const BindingList categories = ShopViewModel::BuildElements();
        for (const BindingValue& category : *categories) {
            ConfigEntity* const* record =
                category.As<UIListBinder::ListBindingResourceData>()->data.As<ConfigEntity*>();
            const BindingList elements = ShopCategoryViewModel::BuildElements(**record);
            for (const BindingValue& element : *elements) {
                if (products == static_cast<int>(views.size())) {
                    state.PauseTiming();
                    views.push_back(holder->AddBehaviour<ShopProductViewModel>());
                    views.back()->initializationMode = ViewModelInitializationMode::None;
                    state.ResumeTiming();
                }
                views[static_cast<std::size_t>(products++)]->Initialize(
                    element.As<UIListBinder::ListBindingResourceData>()->data);
            }
        }
        benchmark::DoNotOptimize(products);
    }
    engine::Destroy(holder);
    game.harness.Step(DT);
    state.counters["products"] = products;
}
BENCHMARK(BM_ShopViewModelsAlone)->Unit(benchmark::kMicrosecond);

void BM_GameFrameWithoutShop(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) {
        state.SkipWithError("start-up did not complete");
        return;
    }
    for (auto _ : state) game.harness.Step(DT);
}
BENCHMARK(BM_GameFrameWithoutShop)->Unit(benchmark::kMicrosecond);

}  // namespace
