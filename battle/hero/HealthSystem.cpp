/*
 * Each entity that gains Hit and has Health passes through Execute, which takes the damage off and
 * picks one of three endings: a survivor keeps its lowered health, a dead hero leads to a message
 * or a restart, a dead enemy pays out through the two static helpers. Both deaths then join again
 * for the smoke, the zeroed health and the Destroyed flag. The kill count spans one whole batch,
 * so a combo means enemies that died in the same pass.
 */
#include "battle/hero/HealthSystem.h"

#include <fmt/format.h>

#include <cmath>

#include "battle/camera/CameraExtensions.h"
#include "battle/enemies/BoardExtentions.h"
#include "battle/enemies/Flyers.h"
#include "battle/enemies/LevelTables.h"
#include "battle/world/RandomPoint.h"
#include "core/constants/Constants.h"
#include "core/gameservices/VFXService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/shortcuts/UIViews.h"
#include "meta/actionqueue/ActionQueueService.h"
#include "meta/actionqueue/Actions.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/engine/Random.h"
#include "services/audio/IAudioService.h"
#include "tutorial/events/TutorialEvents.h"

namespace {

void PlayEffect(const char* clip, float volume, float pitch) {
    if (auto audio = AppServices::Audio()) audio->PlayEffect(clip, volume, pitch);
}

// For a random value from 0 to 1 the pitch runs from 0.875 to 1.125, centred on the normal 1.
float RandomPitch() { return 1.0f + engine::Random::value() * 0.25f - 0.125f; }

}  // namespace

HealthSystem::HealthSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game(), ecs::Added(GameMatcher::Hit())), contexts_(contexts) {
    GameContext& game = contexts.game();
    // A Combo left by an earlier system on the same contexts is reset instead of being set a
    // second time.
    if (game.hasCombo())
        game.ReplaceCombo(0);
    else
        game.SetCombo(0);
}

void HealthSystem::CreateCollectables(Vector3 position) {
    Contexts& contexts = Contexts::sharedInstance();
    if (!contexts.meta().hasStage() || !contexts.config().hasStageConfig()) return;
    const double amount = StageExtensions::GetCollectableDropAmount(contexts.meta().stage().currentStage);
    // Comparing with i - 1 rounds a fraction up: a drop of 2.5 passes for i = 1, 2 and 3 (2.5 > 2)
    // and stops at 4, giving three pickups. Zero or a negative amount fails at once and gives
    // none.
    for (int i = 1; amount > i - 1; ++i) {
        const Vector2 u = RandomPoint::InsideUnitCircle();
        const Vector3 target = BoardExtentions::ClampPosition(position) + Vector3{u.x, u.y, 0.0f};
        GameEntity* pickup = contexts.game().CreateEntity();
        pickup->AddPosition(position);
        pickup->AddCollectibleProduct(Constants::Currency::GOLD, 1.0);
        pickup->AddPrefab(COLLECTIBLE_PREFAB);
        pickup->AddSpawnCollectibleProduct(position, target, Constants::Level::SPREAD_DURATION, PICKUP_DELAY);
    }
}

void HealthSystem::CreateFlyingObjects(int amount) { Flyers::CreateXpFlyers(amount); }

void HealthSystem::Execute(std::vector<GameEntity*>& entities) {
    GameContext& game = contexts_.game();
    MetaContext& meta = contexts_.meta();
    int kills = 0;
    for (GameEntity* entity : entities) {
        const bool isHero = entity->hasHero();
        // Leaving before RemoveHit keeps the gathered damage on the hero. It is looked at again
        // when Hit is next added or replaced.
        if (isHero && entity->hasLeapJump()) continue;  // the blows wait for the landing
        // Damage is copied out first because RemoveHit below takes the component away.
        const float damage = entity->hit().damage;
        const double d = damage;
        const double h = entity->health().health;
        entity->RemoveHit();
        const std::string number = fmt::format("{}", damage);
        Flyers::ShowTextAt(entity->position().value + Vector3{0.0f, 1.0f, 0.0f},
                           isHero ? "<color=#FF0000>" + number + "</color>" : number);
        // Damage equal to the remaining health kills: 10 - 9.5 leaves 0.5 and lives, 10 - 10
        // leaves 0 and dies.
        if (h - d > 0.0) {
            entity->ReplaceHealth(h - d);
            if (isHero) TutorialEvents::HeroGetDamage.SendEvent(EmptyTutorialEventData{});
            continue;
        }
        const Vector3 position = entity->position().value;
        if (isHero) {
            // In a special war the death is only announced and its place recorded; the swoosh and
            // the restart popup belong to the other branch.
            if (game.hasSpecialWar()) {
                Flyers::ShowTextAtViewport({0.5f, 0.25f, 0.0f}, HERO_DEAD_TEXT);
                if (game.hasHeroDeadPosition())
                    game.ReplaceHeroDeadPosition(position);
                else
                    game.SetHeroDeadPosition(position);
            } else {
                PlayEffect(Constants::Effects::SWOOSH3, 1.0f, 1.0f);
                if (auto queues = GameServices::ActionQueue()) {
                    ActionQueue& queue = queues->DefaultQueue();
                    // The wait must be pushed before the callback, since its place ahead in the
                    // queue is what delays the popup.
                    queue.Push(std::make_shared<WaitForSecondsAction>(RESTART_POPUP_DELAY));
                    queue.Push(std::make_shared<CallbackAction>([] {
                        UIViews::Popup::Restart().Show();
                        return true;
                    }));
                }
            }
            CameraExtensions::ShakeCamera(game, HERO_DEATH_SHAKE);
        } else {
            CreateCollectables(position);
            // Without HeroConfig the kill still counts and drops gold, but pays 0 experience. A
            // gain of 2.9 is cut to 2, not rounded.
            const bool configured = guard_.Check(contexts_.config().hasHeroConfig(), "HealthSystem", "HeroConfig");
            const int xp =
                configured ? static_cast<int>(std::trunc(contexts_.config().heroConfig().enemyKillXpGain)) : 0;
            CurrencyExtensions::AddCurrency(meta, Constants::Currency::XP, xp);
            CreateFlyingObjects(xp);
            // The count is read afresh for each enemy, so several kills in one batch add up.
            if (meta.hasStage()) meta.ReplaceStage(meta.stage().currentStage, meta.stage().stageKillCount + 1);
            PlayEffect(Constants::Effects::EXPLOSION2, 0.1f, RandomPitch());
            ++kills;
        }
        if (auto vfx = GameServices::VFX()) vfx->Play(SMOKE, position);
        // Overkill is not kept: 3 health against 5 damage ends at 0, not -2.
        entity->ReplaceHealth(0.0);
        entity->isDestroyed(true);
    }
    // Below the threshold the old combo value stays as it is. The hero's own death never raises
    // kills.
    if (kills >= Constants::Level::COMBO_THRESHOLD) game.ReplaceCombo(kills);
}
