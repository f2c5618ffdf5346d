/*
 * Owns the battle's root list of systems and ties it to the engine's life cycle. Awake builds the
 * list, Start initializes it and starts the music, and Update runs one execute and cleanup pass
 * followed by the developer key. OnDestroy takes the list down, saves, and then releases the
 * services. Start and Update use the list without a check, so Awake has to come first; OnDestroy
 * copes with a list that was never built.
 */
#include "battle/game/Game.h"

#include <exception>
#include <string>

#include "battle/camera/CameraDraggingSystem.h"
#include "battle/camera/CameraSystems.h"
#include "battle/enemies/EnemySystems.h"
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
#include "saving/SaveService.h"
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
#include "services/audio/IAudioService.h"

namespace {

// An exception_ptr does not show what it holds, so the exception is thrown again and caught by
// type. Both handlers return, so nothing thrown here leaves the function.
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

// The value lives in the engine's clock and no copy is kept here, so a change made elsewhere is
// seen as well.
float Game::Timescale() { return engine::Time::timeScale(); }

void Game::Timescale(float value) { engine::Time::timeScale(value); }

// The order of these lines is part of the game's behaviour, so a new system needs a chosen place
// and not just the end of the list. Views and their colliders follow the entities late in the
// frame, which is why ViewSystem stands after the movement, fight and camera entries. The cleanup
// systems come after the systems that work on contexts, so that entities flagged during a frame
// can still be seen by the later ones.
void Game::CreateSystems(Feature& systems, Contexts& contexts) {
    systems.Add(std::make_unique<RestartSystem>(contexts));
    systems.Add(std::make_unique<GameStateSystems>(contexts));
    systems.Add(std::make_unique<SceneSystems>(contexts));
    systems.Add(std::make_unique<DragInputSystem>(contexts));
    systems.Add(std::make_unique<TapInputSystem>(contexts));
    systems.Add(std::make_unique<CameraDraggingSystem>(contexts));
    systems.Add(std::make_unique<InitializeGameSystem>(contexts));
    systems.Add(std::make_unique<StartCurrencyRechargeSystem>(contexts));
    systems.Add(std::make_unique<CurrencyRechargeSystem>(contexts));
    systems.Add(std::make_unique<AddEnergySystem>(contexts));
    systems.Add(std::make_unique<InfiniteCurrencyTimerSystem>(contexts));
    systems.Add(std::make_unique<PlayerLevelUpSystem>(contexts));
    systems.Add(std::make_unique<BoardGenerationSystem>(contexts));
    systems.Add(std::make_unique<MoveSystem>(contexts));
    systems.Add(std::make_unique<GenerateWaveSystem>(contexts));
    systems.Add(std::make_unique<GenerateEnemySystem>(contexts));
    systems.Add(std::make_unique<CameraHeroFollowSystem>(contexts));
    systems.Add(std::make_unique<HeroMovementSystem>(contexts));
    systems.Add(std::make_unique<MinionMovementSystem>(contexts));
    systems.Add(std::make_unique<MinionAttackSystem>(contexts));
    systems.Add(std::make_unique<MinionCheckAttackSystem>(contexts));
    systems.Add(std::make_unique<MinionLiveSystem>(contexts));
    systems.Add(std::make_unique<EnemyMovementSystem>(contexts));
    systems.Add(std::make_unique<HeroCheckAttackSystem>(contexts));
    systems.Add(std::make_unique<EnemyCheckAttackSystem>(contexts));
    systems.Add(std::make_unique<EnemyCheckSystem>(contexts));
    systems.Add(std::make_unique<EnemyForceSystem>(contexts));
    systems.Add(std::make_unique<HeroAttackSystem>(contexts));
    systems.Add(std::make_unique<EnemyAttackSystem>(contexts));
    systems.Add(std::make_unique<HealthSystem>(contexts));
    systems.Add(std::make_unique<SpawnCollectibleSystem>(contexts));
    systems.Add(std::make_unique<CollectibleCollectSystem>(contexts));
    systems.Add(std::make_unique<HeroStatsUpgradeSystem>(contexts));
    systems.Add(std::make_unique<GameStateSystem>(contexts));
    systems.Add(std::make_unique<EnterSpecialWarSystem>(contexts));
    systems.Add(std::make_unique<ExitSpecialWarSystem>(contexts));
    systems.Add(std::make_unique<CheckSpecialWarSystem>(contexts));
    systems.Add(std::make_unique<CollectGoldSystem>(contexts));
    systems.Add(std::make_unique<GenerateGoldSystem>(contexts));
    systems.Add(std::make_unique<HeroReviveSystem>(contexts));
    systems.Add(std::make_unique<SlamSkillSystem>(contexts));
    systems.Add(std::make_unique<LeapSkillSystem>(contexts));
    systems.Add(std::make_unique<LeapJumpSystem>(contexts));
    systems.Add(std::make_unique<CloneSkillSystem>(contexts));
    systems.Add(std::make_unique<SkillTimerSystem>(contexts));
    systems.Add(std::make_unique<DashSystem>(contexts));
    systems.Add(std::make_unique<DashAttackSystem>(contexts));
    systems.Add(std::make_unique<FireballSkillSystem>(contexts));
    systems.Add(std::make_unique<FireballAttackSystem>(contexts));
    systems.Add(std::make_unique<EnteringTransitionGameStateSystem>(contexts));
    systems.Add(std::make_unique<EnteredTransitionGameStateSystem>(contexts));
    systems.Add(std::make_unique<SkipTimerSystem>(contexts));
    systems.Add(std::make_unique<TimerSystem>(contexts));
    systems.Add(std::make_unique<CameraBoundsSystem>(contexts));
    systems.Add(std::make_unique<CameraShakeSystem>(contexts));
    systems.Add(std::make_unique<CameraSystem>(contexts));
    systems.Add(std::make_unique<ViewSystem>(contexts));
    systems.Add(std::make_unique<DestroyTimerSystem>(contexts));
    systems.Add(std::make_unique<GameEventSystems>(contexts));
    systems.Add(std::make_unique<MetaEventSystems>(contexts));
    systems.Add(std::make_unique<ContextUISystem>(contexts));
    systems.Add(std::make_unique<GameCleanupSystems>(contexts));
    systems.Add(std::make_unique<InputCleanupSystems>(contexts));
    // The one entry built from a service instead of the contexts; the action queue must therefore
    // be available when the list is made, which is during Awake.
    systems.Add(std::make_unique<ActionQueueSystem>(GameServices::ActionQueue()));
}

void Game::Awake() {
    updateSystems_ = std::make_unique<Feature>(SYSTEMS_NAME);
    CreateSystems(*updateSystems_, Contexts::sharedInstance());
}

void Game::Start() {
    // Initialization is kept apart from building: the whole list exists before the first system is
    // initialized.
    updateSystems_->Initialize();
    AppServices::Audio()->PlayMusic(MUSIC, MUSIC_VOLUME);
}

void Game::Update() {
    // The developer key lies outside the try block of RunPasses. An exception thrown by its
    // functions is not counted there and leaves Update directly.
    RunPasses();
    RunDeveloperKey();
}

void Game::RunPasses() {
    // One try covers both steps, so an exception in Execute also skips Cleanup for that frame, and
    // entities flagged by then stay until a later pass completes.
    try {
        updateSystems_->Execute();
        updateSystems_->Cleanup();
    } catch (...) {
        ++numberOfExceptions_;
        // The count runs over all frames and is not reset here. With a limit of n, the first n
        // exceptions leave Update, which also skips the developer key in those frames; from number
        // n + 1 on they are only logged and the game goes on to the next frame. The bare throw
        // passes on the original exception with its type.
        if (numberOfExceptions_ <= RETHROWN_EXCEPTIONS) throw;
        engine::Log::Error("Game: " + Describe(std::current_exception()));
    }
}

void Game::RunDeveloperKey() {
    if (!engine::Input::GetKeyDown(DEVELOPER_KEY)) return;
    ConfigEntity* chest = ConfigManager::GetConfig(DEVELOPER_CHEST);
    // The order of the tests matters: the entity must exist before it is asked for its component,
    // and the component must be there before its list is read.
    if (chest == nullptr || !chest->hasChestConfig() || !chest->chestConfig().contentFunctions) {
        Dbg::LogWarning<Game>(std::string("The developer key found no contents of ") + DEVELOPER_CHEST);
        return;
    }
    // One record serves the whole chest: each content function gets the same data in turn, and the
    // popup is then given that record once.
    FunctionData data;
    data.source = "chest";
    data.item = chest->uniqueId().id;
    for (const auto& function : *chest->chestConfig().contentFunctions)
        if (function) function->Execute(&data);
    UIHelper::ShowRewardPopup(DEVELOPER_CHEST, {&data});
}

void Game::OnDestroy() {
    // Without Awake there is nothing to take down, and this return then leaves the services alone
    // too.
    if (!updateSystems_) return;
    updateSystems_->TearDown();
    // The reactive systems stop collecting changes first and are emptied afterwards; the other way
    // round, a change in between could be collected again.
    updateSystems_->DeactivateReactiveSystems();
    updateSystems_->ClearReactiveSystems();
    if (GameServices::IsInitialized()) {
        // Saving needs the Save service, which GameServices holds, so it has to come before
        // Destroy. The check above covers a shutdown in which those services were never set up or
        // are already gone.
        GameServices::Save()->SaveAll();
        GameServices::Destroy();
    }
    // Released last, and also when the game services were not initialized.
    AppServices::Destroy();
}
