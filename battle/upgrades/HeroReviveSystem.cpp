/*
 * Carries out the answer in a ReviveHero request. Both answers queue a wait and then a callback,
 * so the change that lets play go on or ends the war comes in a later frame than the request. The
 * callbacks look up the shared contexts when they run and keep no reference to the system.
 */
#include "battle/upgrades/HeroReviveSystem.h"

#include <memory>

#include "battle/level/LevelExtensions.h"
#include "core/constants/Constants.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/flying/FlyingObjectHelper.h"
#include "meta/actionqueue/ActionQueueService.h"
#include "meta/actionqueue/Actions.h"
#include "meta/currency/CurrencyExtensions.h"

namespace {

// A wait of `seconds` and then `then`, which completes at once, on the default queue.
void AfterDelay(float seconds, std::function<void()> then) {
    auto queues = GameServices::ActionQueue();
    // Without the queue service `then` is dropped and never runs.
    if (!queues) return;
    ActionQueue& queue = queues->DefaultQueue();
    queue.Push(std::make_shared<WaitForSecondsAction>(seconds));
    queue.Push(std::make_shared<CallbackAction>([then = std::move(then)] {
        then();
        return true;
    }));
}

}  // namespace

HeroReviveSystem::HeroReviveSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game(), ecs::Added(GameMatcher::ReviveHero())), contexts_(contexts) {}

void HeroReviveSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* request : entities) {
        if (request->reviveHero().isRevive)
            Revive();
        else
            Decline();
        request->isDestroyed(true);
    }
}

void HeroReviveSystem::Revive() {
    if (!guard_.Check(contexts_.config().hasHeroConfig(), "HeroReviveSystem", "HeroConfig")) return;
    MetaContext& meta = contexts_.meta();
    const double cost = contexts_.config().heroConfig().reviveCost;
    // The balance is checked before anything changes, so a refusal leaves the recorded death
    // position for a later attempt.
    if (!CurrencyExtensions::CanAfford(meta, Constants::Currency::DIAMOND, cost)) {
        FlyingObjectHelper::ShowFlyingTextOnClick(NOT_ENOUGH_DIAMONDS_TEXT, {0.0f, 1.0f, 0.0f});
        return;
    }
    CurrencyExtensions::SpendCurrency(meta, Constants::Currency::DIAMOND, cost);
    GameContext& game = contexts_.game();
    engine::Vector3 position = DEFAULT_POSITION;
    if (GameEntity* dead = game.heroDeadPositionEntity()) {
        const engine::Vector3 at = dead->heroDeadPosition().position;
        // Only x and y are taken over; a death at (3, 7, 2) gives a revive at (3, 7, 0).
        position = {at.x, at.y, 0.0f};
        // The record is used up here, so a later revive cannot reuse an old position.
        dead->isDestroyed(true);
    }
    LevelExtensions::CreateHero(position, false);
    AfterDelay(DELAY, [] { Contexts::sharedInstance().game().gameState().isPause = false; });
}

void HeroReviveSystem::Decline() {
    AfterDelay(DELAY, [] { Contexts::sharedInstance().game().CreateEntity()->AddExitSpecialWar(false); });
}
