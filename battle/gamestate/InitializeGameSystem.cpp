/*
 * Initialize either calls RequestFirstState directly or hands it to the completion callback of the
 * online services. Both routes end in the same static function, and exceptions caught on either
 * one go to LogException instead of reaching the caller.
 */
#include "battle/gamestate/InitializeGameSystem.h"

#include <exception>
#include <string>

#include "battle/gamestate/GameStateContextExtensions.h"
#include "core/handlers/AnalyticsHandlerService.h"
#include "core/logging/Dbg.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/Log.h"
#include "platform/engine/OnlineServices.h"
#include "tutorial/TutorialService.h"

namespace {

// Rethrows the stored exception to get at its message. The pointer must not be null: the callback
// tests it first, and the catch blocks pass the exception they are handling.
void LogException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("InitializeGameSystem: ") + e.what());
    } catch (...) {
        engine::Log::Exception("InitializeGameSystem: an exception that is not a std::exception");
    }
}

}  // namespace

InitializeGameSystem::InitializeGameSystem(Contexts& contexts) : game_(contexts.game()) {}

void InitializeGameSystem::Initialize() {
    // Only Uninitialized leads to a wait. With Initializing the request is made at once, without
    // waiting for Initialized.
    if (engine::OnlineServices::state() != engine::OnlineServicesState::Uninitialized) {
        RequestFirstState(game_);
        return;
    }
    Dbg::LogAsync<InitializeGameSystem>("Online services initialisation begins");
    GameContext* game = &game_;
    // The callback may run after this system is destroyed, so it captures no this, only the
    // context pointer and a weak reference. The pointer is dereferenced only while alive_ still
    // exists.
    std::weak_ptr<bool> alive = alive_;
    try {
        engine::OnlineServices::Initialize([game, alive](std::exception_ptr error) {
            if (error) {
                LogException(error);
                return;
            }
            Dbg::LogAsync<InitializeGameSystem>("Online services initialisation finished");
            if (!alive.expired()) RequestFirstState(*game);
        });
    } catch (...) {
        LogException(std::current_exception());
    }
}

void InitializeGameSystem::RequestFirstState(GameContext& game) {
    try {
        GameServices::AnalyticsHandler()->SetPayloads();
        engine::Log::Info(std::string("Tutorial Status: ") +
                          (GameServices::Tutorial()->IsEnabled() ? "True" : "False"));
        // Checked after the payloads and the status line, so those happen even when a request is
        // already pending. If an earlier step throws, this point is not reached and no state is
        // requested.
        if (GameStateContextExtensions::IsChangePending(game)) {
            Dbg::LogWarning<InitializeGameSystem>("A game state change is pending: the first state is not requested");
            return;
        }
        GameStateContextExtensions::ChangeGameState(game)->isLevelGameState(true);
    } catch (...) {
        LogException(std::current_exception());
    }
}
