// One frame of the shipped game with 1,000 live enemies around the hero, after the real start-up
// with its UI scene, at a fixed frame time of 1/60 s: with the head-up display's panels shown (the
// run's base panels and the upgrade panel, all listening to the game) and, as the baseline in the
// same run, with every panel hidden. The popups of a first start are closed and play runs. The
// hero and the enemies cannot die, so every frame sees the same crowd. Items are enemies.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/common/BenchGame.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "gameui/shortcuts/UIViews.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "platform/sdk/PlatformSdk.h"
#include "screens/hud/LevelTopPanel.h"
#include "startup/BehaviourTypes.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"
#include "ui/layers/UILayerBehaviours.h"

namespace {

using namespace bench_game;

constexpr int ENEMIES = 1'000;
constexpr float RING = 3.0f;

struct HudBattle {
    explicit HudBattle(bool hud) {
        StoreConsent(harness);
        RegisterBehaviourTypes();
        RegisterUIScene();
        if (!StartUp(harness)) {
            why = "start-up did not complete";
            return;
        }
        harness.StepFrames(120, DT);
        UIControlModule* control = UIManager::GetModule<UIControlModule>();
        if (control == nullptr) {
            why = "no UI control module";
            return;
        }
        control->HideAllPopups();
        harness.StepFrames(30, DT);
        if (hud)
            UIViews::Panel::Upgrade().Show();
        else
            control->HideAllPanels();
        if (PlaceCrowd(ENEMIES, RING) == nullptr) {
            why = "no hero";
            return;
        }
        harness.StepFrames(30, DT);
        GameContext& game = Contexts::sharedInstance().game();
        live = game.GetGroup(GameMatcher::Enemy()).count();
        paused = game.hasGameState() && game.gameState().isPause;
        const auto* top = UIManager::instance()->sceneObject().GetBehaviourInChildren<LevelTopPanel>(true);
        hudShown = top != nullptr && top->IsActive();
        ready = true;
    }
    ~HudBattle() { sdk::PlatformSdk::WaitForChecks(); }

    engine::testing::HeadlessEngine harness;
    bool ready = false;
    std::string why;
    bool paused = false;
    bool hudShown = false;
    int live = 0;
};

// range(0): 0 with every panel hidden, 1 with the head-up display shown.
void BM_BattleFrameHud(benchmark::State& state) {
    const bool hud = state.range(0) != 0;
    HudBattle battle(hud);
    if (!battle.ready || battle.live != ENEMIES || battle.paused || battle.hudShown != hud) {
        const std::string why =
            "the battle did not start with its crowd, in play, with the panels asked for: " + battle.why + ", " +
            std::to_string(battle.live) + " enemies, paused " + std::to_string(battle.paused) + ", panels shown " +
            std::to_string(battle.hudShown);
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) battle.harness.Step(DT);
    state.SetItemsProcessed(state.iterations() * ENEMIES);
}
BENCHMARK(BM_BattleFrameHud)->Arg(0)->Arg(1)->ArgName("hud")->Unit(benchmark::kMillisecond);

}  // namespace
