#include "battle/game/Game.h"

#include <algorithm>
#include <exception>
#include <string>

#include "battle/camera/CameraDraggingSystem.h"
#include "battle/camera/CameraSystems.h"
#include "battle/enemies/EnemySystems.h"
#include "battle/game/GameErrors.h"
#include "battle/game/GameStateSystem.h"
#include "battle/game/RestartSystem.h"
#include "battle/gamestate/GameStateSystems.h"
#include "battle/gamestate/InitializeGameSystem.h"
#include "battle/hero/HealthSystem.h"
#include "battle/hero/HeroSystems.h"
#include "battle/input/DragInputSystem.h"
#include "battle/input/TapInputSystem.h"
#include "battle/scenes/SceneSystems.h"
#include "battle/skills/SkillSystems.h"
#include "battle/specialwar/CollectibleSystems.h"
#include "battle/specialwar/SpecialWarSystems.h"
#include "battle/timers/DestroyTimerSystem.h"
#include "battle/timers/SkipTimerSystem.h"
#include "battle/timers/TimerSystem.h"
#include "battle/upgrades/HeroReviveSystem.h"
#include "battle/upgrades/HeroStatsUpgradeSystem.h"
#include "battle/world/MoveSystem.h"
#include "battle/world/ViewSystem.h"
#include "core/config/ConfigManager.h"
#include "core/logging/Dbg.h"
#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/FunctionData.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/gen/CleanupSystems.gen.h"
#include "ecs/events/gen/GameEventSystems.gen.h"
#include "ecs/events/gen/MetaEventSystems.gen.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/actionqueue/ActionQueueSystem.h"
#include "meta/currency/CurrencySystems.h"
#include "meta/player/PlayerLevelUpSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "battle/contextui/ContextUISystem.h"
#include "gameui/shortcuts/UIHelper.h"
#include "saving/SaveService.h"
#include "services/audio/IAudioService.h"

namespace {

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

}  // namespace

float Game::Timescale() { return engine::Time::timeScale(); }

void Game::Timescale(float value) { engine::Time::timeScale(value); }

namespace {

template <class T>
std::unique_ptr<ecs::ISystem> Make(Contexts& contexts) {
    return std::make_unique<T>(contexts);
}

// The root list, one row per entry in its order. Tests and benchmarks build their systems from it
// by name, so they run in the places the game gives them.
const std::vector<Game::SystemEntry> ENTRIES = {
    {"RestartSystem", Make<RestartSystem>},
    {"GameStateSystems", Make<GameStateSystems>},
    {"SceneSystems", Make<SceneSystems>},
    {"DragInputSystem", Make<DragInputSystem>},
    {"TapInputSystem", Make<TapInputSystem>},
    {"CameraDraggingSystem", Make<CameraDraggingSystem>},
    {"InitializeGameSystem", Make<InitializeGameSystem>},
    {"StartCurrencyRechargeSystem", Make<StartCurrencyRechargeSystem>},
    {"CurrencyRechargeSystem", Make<CurrencyRechargeSystem>},
    {"AddEnergySystem", Make<AddEnergySystem>},
    {"InfiniteCurrencyTimerSystem", Make<InfiniteCurrencyTimerSystem>},
    {"PlayerLevelUpSystem", Make<PlayerLevelUpSystem>},
    {"BoardGenerationSystem", Make<BoardGenerationSystem>},
    {"MoveSystem", Make<MoveSystem>},
    {"GenerateWaveSystem", Make<GenerateWaveSystem>},
    {"GenerateEnemySystem", Make<GenerateEnemySystem>},
    {"CameraHeroFollowSystem", Make<CameraHeroFollowSystem>},
    {"HeroMovementSystem", Make<HeroMovementSystem>},
    {"MinionMovementSystem", Make<MinionMovementSystem>},
    {"MinionAttackSystem", Make<MinionAttackSystem>},
    {"MinionCheckAttackSystem", Make<MinionCheckAttackSystem>},
    {"MinionLiveSystem", Make<MinionLiveSystem>},
    {"EnemyMovementSystem", Make<EnemyMovementSystem>},
    {"HeroCheckAttackSystem", Make<HeroCheckAttackSystem>},
    {"EnemyCheckAttackSystem", Make<EnemyCheckAttackSystem>},
    {"EnemyCheckSystem", Make<EnemyCheckSystem>},
    {"EnemyForceSystem", Make<EnemyForceSystem>},
    {"HeroAttackSystem", Make<HeroAttackSystem>},
    {"EnemyAttackSystem", Make<EnemyAttackSystem>},
    {"HealthSystem", Make<HealthSystem>},
    {"SpawnCollectibleSystem", Make<SpawnCollectibleSystem>},
    {"CollectibleCollectSystem", Make<CollectibleCollectSystem>},
    {"HeroStatsUpgradeSystem", Make<HeroStatsUpgradeSystem>},
    {"GameStateSystem", Make<GameStateSystem>},
    {"EnterSpecialWarSystem", Make<EnterSpecialWarSystem>},
    {"ExitSpecialWarSystem", Make<ExitSpecialWarSystem>},
    {"CheckSpecialWarSystem", Make<CheckSpecialWarSystem>},
    {"CollectGoldSystem", Make<CollectGoldSystem>},
    {"GenerateGoldSystem", Make<GenerateGoldSystem>},
    {"HeroReviveSystem", Make<HeroReviveSystem>},
    {"SlamSkillSystem", Make<SlamSkillSystem>},
    {"LeapSkillSystem", Make<LeapSkillSystem>},
    {"LeapJumpSystem", Make<LeapJumpSystem>},
    {"CloneSkillSystem", Make<CloneSkillSystem>},
    {"SkillTimerSystem", Make<SkillTimerSystem>},
    {"DashSystem", Make<DashSystem>},
    {"DashAttackSystem", Make<DashAttackSystem>},
    {"FireballSkillSystem", Make<FireballSkillSystem>},
    {"FireballAttackSystem", Make<FireballAttackSystem>},
    {"EnteringTransitionGameStateSystem", Make<EnteringTransitionGameStateSystem>},
    {"EnteredTransitionGameStateSystem", Make<EnteredTransitionGameStateSystem>},
    {"SkipTimerSystem", Make<SkipTimerSystem>},
    {"TimerSystem", Make<TimerSystem>},
    {"CameraBoundsSystem", Make<CameraBoundsSystem>},
    {"CameraShakeSystem", Make<CameraShakeSystem>},
    {"CameraSystem", Make<CameraSystem>},
    {"ViewSystem", Make<ViewSystem>},
    {"DestroyTimerSystem", Make<DestroyTimerSystem>},
    {"GameEventSystems", Make<GameEventSystems>},
    {"MetaEventSystems", Make<MetaEventSystems>},
    {"ContextUISystem", Make<ContextUISystem>},
    {"GameCleanupSystems", Make<GameCleanupSystems>},
    {"InputCleanupSystems", Make<InputCleanupSystems>},
    {"ActionQueueSystem",
     [](Contexts&) -> std::unique_ptr<ecs::ISystem> {
         return std::make_unique<ActionQueueSystem>(GameServices::ActionQueue());
     }},
};

}  // namespace

const std::vector<Game::SystemEntry>& Game::SystemEntries() { return ENTRIES; }

void Game::CreateSystems(Feature& systems, Contexts& contexts) {
    for (const SystemEntry& entry : ENTRIES) systems.Add(entry.create(contexts));
}

void Game::CreateSystems(Feature& systems, Contexts& contexts, const std::vector<std::string_view>& names) {
    for (std::string_view name : names) {
        const bool known = std::any_of(ENTRIES.begin(), ENTRIES.end(),
                                       [name](const SystemEntry& entry) { return entry.name == name; });
        if (!known) throw UnknownSystemException("The root list has no entry " + std::string(name));
    }
    for (const SystemEntry& entry : ENTRIES)
        if (std::find(names.begin(), names.end(), entry.name) != names.end()) systems.Add(entry.create(contexts));
}

void Game::Awake() {
    updateSystems_ = std::make_unique<Feature>(SYSTEMS_NAME);
    CreateSystems(*updateSystems_, Contexts::sharedInstance());
}

void Game::Start() {
    updateSystems_->Initialize();
    AppServices::Audio()->PlayMusic(MUSIC, MUSIC_VOLUME);
}

void Game::Update() {
    RunPasses();
    RunDeveloperKey();
}

void Game::RunPasses() {
    try {
        updateSystems_->Execute();
        updateSystems_->Cleanup();
    } catch (...) {
        ++numberOfExceptions_;
        if (numberOfExceptions_ <= RETHROWN_EXCEPTIONS) throw;
        engine::Log::Error("Game: " + Describe(std::current_exception()));
    }
}

void Game::RunDeveloperKey() {
    if (!engine::Input::GetKeyDown(DEVELOPER_KEY)) return;
    ConfigEntity* chest = ConfigManager::GetConfig(DEVELOPER_CHEST);
    if (chest == nullptr || !chest->hasChestConfig() || !chest->chestConfig().contentFunctions) {
        Dbg::LogWarning<Game>(std::string("The developer key found no contents of ") + DEVELOPER_CHEST);
        return;
    }
    FunctionData data;
    data.source = "chest";
    data.item = chest->uniqueId().id;
    for (const auto& function : *chest->chestConfig().contentFunctions)
        if (function) function->Execute(&data);
    UIHelper::ShowRewardPopup(DEVELOPER_CHEST, {&data});
}

void Game::OnDestroy() {
    if (!updateSystems_) return;
    updateSystems_->TearDown();
    updateSystems_->DeactivateReactiveSystems();
    updateSystems_->ClearReactiveSystems();
    if (GameServices::IsInitialized()) {
        GameServices::Save()->SaveAll();
        GameServices::Destroy();
    }
    AppServices::Destroy();
}
