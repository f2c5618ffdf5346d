#include "battle/gamestate/InitializeGameSystem.h"

#include <exception>
#include <string>

#include "battle/gamestate/GameStateContextExtensions.h"
#include "battle/gamestate/OnlineServices.h"
#include "core/handlers/AnalyticsHandlerService.h"
#include "core/logging/Dbg.h"
#include "core/services/AppServices.h"
#include "core/services/IHostService.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "tutorial/TutorialService.h"

namespace {

engine::Routine WaitForOnlineServices(GameContext* game, std::weak_ptr<bool> alive, bool (*request)(GameContext&)) {
    Dbg::LogAsync<InitializeGameSystem>("Online services initialisation begins");
    OnlineServices::InitializeAsync();
    auto ready = [] { return OnlineServices::State() == OnlineServicesState::Initialized; };
    co_await engine::WaitUntil(ready);
    Dbg::LogAsync<InitializeGameSystem>("Online services initialisation finished");
    if (!alive.expired()) request(*game);
}

}  // namespace

InitializeGameSystem::InitializeGameSystem(Contexts& contexts) : game_(contexts.game()) {}

void InitializeGameSystem::Initialize() {
    if (OnlineServices::State() != OnlineServicesState::Uninitialized) {
        RequestFirstState(game_);
        return;
    }
    try {
        AppServices::Host()->AttachRoutine(WaitForOnlineServices(&game_, alive_, &RequestFirstState));
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("InitializeGameSystem: ") + e.what());
    }
}

bool InitializeGameSystem::RequestFirstState(GameContext& game) {
    try {
        GameServices::AnalyticsHandler()->SetPayloads();
        engine::Log::Info(std::string("Tutorial Status: ") +
                          (GameServices::Tutorial()->isEnabled() ? "True" : "False"));
        if (GameStateContextExtensions::IsChangePending(game)) {
            Dbg::LogWarning<InitializeGameSystem>("A game state change is pending: the first state is not requested");
            return true;
        }
        GameStateContextExtensions::ChangeGameState(game)->isLevelGameState(true);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("InitializeGameSystem: ") + e.what());
        return false;
    }
}
