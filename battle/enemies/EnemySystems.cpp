/*
 * Runs the enemy side of a fight as systems that work together through components on shared
 * entities. When no enemy is left, the wave number rises and a request entity is created, which
 * the reactive spawner turns into enemies. Movement marks an enemy as having detected the hero and
 * sends it in chase; the stance check stops it within reach and adds an Attack, whose timer the
 * attack system counts down to a blow on the hero's Hit. EnemyForce suspends movement and stance
 * decisions until it runs out. Check timers restart at the full period, so overshoot is dropped.
 */
#include "battle/enemies/EnemySystems.h"

#include <cmath>

#include "battle/enemies/BattleQuery.h"
#include "battle/enemies/BoardExtentions.h"
#include "battle/enemies/Flyers.h"
#include "battle/enemies/LevelTables.h"
#include "battle/level/LevelExtensions.h"
#include "battle/views/CharacterViewExtensions.h"
#include "battle/world/MoveExtensions.h"
#include "core/config/ConfigManager.h"
#include "core/constants/Constants.h"
#include "core/gameservices/ITimeService.h"
#include "core/logging/Dbg.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "meta/currency/CurrencyExtensions.h"
#include "tutorial/TutorialService.h"
#include "tutorial/events/TutorialEvents.h"

namespace {

using Level = Constants::Level;

// Chases and wanders have no duration cap.
constexpr float NO_CAP = -1.0f;
// The hero must move this far before a chasing enemy re-aims.
constexpr float REAIM_DISTANCE = 0.3f;
// Boards further than this behind the hero are dropped; a new one is laid when the last is nearer.
constexpr float BOARD_DROP_DISTANCE = 25.0f;
constexpr float BOARD_AHEAD_DISTANCE = 10.0f;

float DeltaTime() { return GameServices::Time()->DeltaTime(); }

// A context without a game state counts as not playing, so the systems that ask this stay idle
// until one is set.
bool Playing(GameContext& game) { return game.hasGameState() && !game.gameState().isPause; }

void MoveTo(GameEntity& entity, Vector3 target, float speed) {
    MoveExtensions::AddMoveWithSpeed(entity, target, speed, NO_CAP, Easing::EaseType::Lerp, false);
}

float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

}  // namespace

GameEntity* LiveHero(GameContext& game) {
    GameEntity* hero = game.heroEntity();
    return hero != nullptr && !hero->isDestroyed() && hero->hasPosition() ? hero : nullptr;
}

// Blows add up instead of overwriting each other: a hit of 3 on an entity that already carries 5
// leaves 8.
void AddHit(GameEntity& entity, float damage) {
    if (entity.hasHit())
        entity.ReplaceHit(entity.hit().damage + damage);
    else
        entity.AddHit(damage);
}

// ---- boards -------------------------------------------------------------------------------------

BoardGenerationSystem::BoardGenerationSystem(Contexts& contexts)
    : game_(contexts.game()),
      meta_(contexts.meta()),
      boards_(contexts.game().GetGroup(
          ecs::AllOf(GameMatcher::Board(), GameMatcher::Position()).NoneOf(GameMatcher::Destroyed()))) {}

void BoardGenerationSystem::Execute() {
    timer_ -= DeltaTime();
    // The timer starts at 0, so the first frame with a positive frame time already runs the check.
    if (!(timer_ < 0.0f)) return;
    timer_ = Level::BOARD_CHECK_TIME;
    if (!meta_.hasWave()) return;  // no run has been loaded
    if (!guard_.Check(Contexts::sharedInstance().config().hasWaveConfig(), "BoardGenerationSystem", "wave_data"))
        return;
    const int index = WaveExtensions::GetGridNumber(meta_.wave().waveNumber);
    const Vector3 distance{0.0f, Level::NEXT_BOARD_DISTANCE, 0.0f};
    // With no board left the layout starts over at the first position, wherever the hero stands,
    // and outside a special war the last position is reset with it.
    if (boards_.count() == 0) {
        LevelExtensions::CreateBoard(FIRST_BOARD_POSITION, index);
        if (!game_.hasSpecialWar()) {
            lastBoardPosition_ = FIRST_BOARD_POSITION + distance;
            LevelExtensions::CreateBoard(lastBoardPosition_, index);
        }
        return;
    }
    GameEntity* hero = LiveHero(game_);
    if (hero == nullptr) return;
    const float heroY = hero->position().value.y;
    // Taken before a board is created, so the drop loop below goes over the older boards only.
    boards_.GetEntities(buffer_);  // as the group stands before this step
    // At most one board is laid per check. With boards at 4 and 24, the next one, at 44, comes
    // once the hero is above y = 14.
    if (lastBoardPosition_.y - heroY < BOARD_AHEAD_DISTANCE) {
        lastBoardPosition_ = lastBoardPosition_ + distance;
        LevelExtensions::CreateBoard(lastBoardPosition_, index);
    }
    // The board at y = 4 goes once the hero is above 29. It is only flagged here, which already
    // takes it out of the group.
    for (GameEntity* board : buffer_)
        if (board->position().value.y < heroY - BOARD_DROP_DISTANCE) board->isDestroyed(true);
}

// ---- waves --------------------------------------------------------------------------------------

GenerateWaveSystem::GenerateWaveSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game(), ecs::Added(GameMatcher::GenerateWave())), contexts_(contexts) {}

// The request carries no wave number; the spawn reads the current one, so two requests handled
// together would spawn the same wave twice.
void GenerateWaveSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* request : entities) {
        if (guard_.Check(contexts_.config().hasWaveConfig() && contexts_.meta().hasWave(), "GenerateWaveSystem",
                         "wave_data and a wave number"))
            GenerateWave(contexts_);
        // Flagged even when the guard fails, so a request is handled once and not retried.
        request->isDestroyed(true);
    }
}

// The caller must have checked that the wave configuration and the wave number exist, since both
// are read here without a test.
void GenerateWaveSystem::GenerateWave(Contexts& contexts) {
    MetaContext& meta = contexts.meta();
    const int wave = meta.wave().waveNumber;
    const WaveExtensions::EnemyList enemies = WaveExtensions::GetEnemies(wave);
    const double damageMultiplier = WaveExtensions::GetEnemyDamageMultiplier(wave);
    const double healthMultiplier = WaveExtensions::GetEnemyHealthMultiplier(wave);
    // Drawn once before the loops, so the whole wave shares one row while each enemy gets its own
    // x.
    const float y = BoardExtentions::GetRandomEnemyGenerateYPosition();
    for (const auto& [type, amount] : enemies) {
        ConfigEntity* config = ConfigManager::GetConfig(type);
        // An unknown type costs the wave only its own enemies; the remaining types still spawn.
        if (config == nullptr || !config->hasEnemyTypeConfig()) {
            Dbg::LogError<GenerateWaveSystem>("Wave " + std::to_string(wave) + " names the unknown enemy type " + type);
            continue;
        }
        const EnemyTypeConfigComponent& numbers = config->enemyTypeConfig();
        for (int i = 0; i < amount; ++i) {
            const Vector3 position = BoardExtentions::ClampPosition({BoardExtentions::GetRandomXPosition(), y, 0.0f});
            // The wave's multipliers scale the type's base numbers: a base health of 50 with a
            // multiplier of 1.2 gives 60.
            LevelExtensions::GenerateEnemy(position, type, healthMultiplier * numbers.health,
                                           damageMultiplier * numbers.damage);
        }
    }
    // The record only rises, so replaying a lower wave leaves it alone; the player level is passed
    // through unchanged.
    if (meta.hasLevelStats() && meta.levelStats().maxWaveNumber < wave)
        meta.ReplaceLevelStats(meta.levelStats().maxPlayerLevel, wave);
}

GenerateEnemySystem::GenerateEnemySystem(Contexts& contexts)
    : contexts_(contexts),
      enemies_(contexts.game().GetGroup(ecs::AllOf(GameMatcher::Enemy(), GameMatcher::Position()))) {
    GameContext& game = contexts.game();
    // The flag may already exist in the context, so it is replaced in that case and set otherwise;
    // both ways it starts as false.
    if (game.hasWaveComplete())
        game.ReplaceWaveComplete(false);
    else
        game.SetWaveComplete(false);
}

void GenerateEnemySystem::Execute() {
    GameContext& game = contexts_.game();
    MetaContext& meta = contexts_.meta();
    timer_ -= DeltaTime();
    // The timer is not restarted when the hero is missing or a special war is on, so the check
    // runs on the first frame after that ends.
    if (!(timer_ < 0.0f) || LiveHero(game) == nullptr || game.hasSpecialWar()) return;
    timer_ = Level::ENEMY_GENERATE_CHECK_TIME;
    // The group does not exclude Destroyed, so an enemy that is only flagged still holds back the
    // next wave while it stays in the group.
    if (enemies_.count() > 0) return;
    if (!guard_.Check(contexts_.config().hasWaveConfig() && meta.hasWave(), "GenerateEnemySystem",
                      "wave_data and a wave number"))
        return;
    const int wave = meta.wave().waveNumber;
    // Wave 0 means that nothing has been fought yet: going from 0 to 1 pays nothing, while going
    // from 1 to 2 pays for wave 1.
    if (wave > 0) {
        if (WaveExtensions::GetIsBossBattle(wave)) game.ReplaceWaveComplete(true);
        // The fraction is cut off, so a gain of 12.9 pays 12, and the flyers show the same number
        // that is paid.
        const int xp = static_cast<int>(std::trunc(WaveExtensions::GetXpGain(wave)));
        CurrencyExtensions::AddCurrency(meta, Constants::Currency::XP, xp);
        Flyers::CreateXpFlyers(xp);
    }
    // The number must rise before the request is handled, because the spawn reads it from there.
    meta.ReplaceWave(wave + 1);
    game.CreateEntity()->isGenerateWave(true);
}

// ---- enemy movement and stance ------------------------------------------------------------------

EnemyMovementSystem::EnemyMovementSystem(Contexts& contexts)
    : contexts_(contexts),
      enemies_(contexts.game().GetGroup(ecs::AllOf(GameMatcher::Enemy(), GameMatcher::Position()))) {}

void EnemyMovementSystem::Execute() {
    GameContext& game = contexts_.game();
    timer_ -= DeltaTime();
    if (!(timer_ < 0.0f)) return;
    GameEntity* hero = LiveHero(game);
    // Returning before the restart leaves the timer expired during a pause, so enemies react on
    // the first frame after it.
    if (hero == nullptr || !Playing(game)) return;
    timer_ = Level::ENEMY_MOVEMENT_CHECK_TIME;
    if (enemies_.count() == 0 ||
        !guard_.Check(contexts_.config().hasEnemyConfig(), "EnemyMovementSystem", "EnemyConfig"))
        return;
    const EnemyConfigComponent& config = contexts_.config().enemyConfig();
    for (GameEntity* enemy : enemies_.GetEntities(buffer_)) {
        // A pushed-back enemy gets no new orders until EnemyForceSystem removes the component.
        if (enemy->hasEnemyForce()) continue;
        const Vector3 hp = hero->position().value;
        if (enemy->hasOpponentDetected()) {
            // The distance is measured from the last point aimed at, not from the previous check,
            // so small steps add up: 0.2 keeps the course, a further 0.2 makes 0.4 and re-aims. An
            // enemy in attack stance stays put.
            if (!enemy->hasAttack() && Distance(hp, enemy->opponentDetected().detectPosition) > REAIM_DISTANCE) {
                enemy->ReplaceOpponentDetected(hp);
                if (enemy->hasMove()) enemy->RemoveMove();
                MoveTo(*enemy, hp, config.speed);
            }
            continue;
        }
        // Detection tests the hero's colliders, so an enemy can notice the hero while the hero's
        // position is still outside the radius.
        if (BattleQuery::Any(enemy->position().value, config.heroDetectRadius, BattleQuery::Kind::Hero)) {
            if (enemy->hasMove()) enemy->RemoveMove();
            enemy->AddOpponentDetected(hp);
            MoveTo(*enemy, hp, config.speed);
        } else if (!enemy->hasMove()) {
            // Reached only when the previous wander has ended, so a wandering enemy finishes its
            // way before it picks a new target.
            MoveTo(*enemy, BoardExtentions::GetEnemyRandomMovePosition(enemy->position().value), config.slowSpeed);
        }
    }
}

EnemyCheckAttackSystem::EnemyCheckAttackSystem(Contexts& contexts)
    : contexts_(contexts),
      enemies_(contexts.game().GetGroup(ecs::AllOf(GameMatcher::Enemy(), GameMatcher::Position()))) {}

void EnemyCheckAttackSystem::Execute() {
    GameContext& game = contexts_.game();
    timer_ -= DeltaTime();
    if (!(timer_ < 0.0f) || !Playing(game)) return;
    timer_ = Level::ATTACK_CHECK_TIME;
    if (LiveHero(game) == nullptr || enemies_.count() == 0 ||
        !guard_.Check(contexts_.config().hasEnemyConfig(), "EnemyCheckAttackSystem", "EnemyConfig"))
        return;
    const float reach = contexts_.config().enemyConfig().attackCheckRadius;
    for (GameEntity* enemy : enemies_.GetEntities(buffer_)) {
        // During a push-back the stance is neither taken nor dropped.
        if (enemy->hasEnemyForce()) continue;
        const Vector3 position = enemy->position().value;
        BattleQuery::Within(position, reach, BattleQuery::Kind::Hero, heroes_);
        if (!enemy->hasAttack() && !heroes_.empty()) {
            if (enemy->hasMove()) enemy->RemoveMove();
            // A timer of 0 makes the first blow fall on the attack system's next run instead of
            // after a full attackTime.
            enemy->AddAttack(0.0f);
            const Vector3 difference = heroes_.front()->position().value - position;
            const float length = difference.magnitude();
            // A difference of (3, 4, 0) has length 5 and gives (0.6, 0.8). When both stand on the
            // same spot the direction stays zero, which avoids a division by zero.
            const Vector2 direction =
                length <= 0.00001f ? Vector2{} : Vector2{difference.x / length, difference.y / length};
            // The direction is set on entering the stance; later checks leave it as it is while
            // the stance lasts.
            enemy->ReplaceEnemy(false, direction);
        } else if (enemy->hasAttack() && heroes_.empty()) {
            enemy->RemoveAttack();
        }
    }
}

EnemyCheckSystem::EnemyCheckSystem(Contexts& contexts) : contexts_(contexts) {}

void EnemyCheckSystem::Execute() {
    GameContext& game = contexts_.game();
    timer_ -= DeltaTime();
    // Unlike the other checks this one also passes at exactly 0, so it can run on a first frame
    // with no frame time.
    if (!(timer_ <= 0.0f)) return;
    GameEntity* hero = LiveHero(game);
    if (hero == nullptr || !Playing(game)) return;
    timer_ = PERIOD;
    if (!guard_.Check(contexts_.config().hasHeroConfig(), "EnemyCheckSystem", "HeroConfig")) return;
    BattleQuery::Within(hero->position().value, contexts_.config().heroConfig().attackCheckRadius,
                        BattleQuery::Kind::Enemy, enemies_);
    if (enemies_.empty()) return;
    // Without the tutorial's service no step counts as completed.
    const std::shared_ptr<TutorialService> tutorial = GameServices::Tutorial();
    auto completed = [&](const char* step) { return tutorial && tutorial->IsStepCompleted(step); };
    // Sent again at every check while the group is there, until the step is completed.
    if (enemies_.size() > 2 && !completed("skills")) TutorialEvents::FiveEnemyGroup.SendEvent(EmptyTutorialEventData{});
    // Both steps must be done to stop the boss hints; with only one completed, both bosses are
    // still announced.
    if (completed("strength") && completed("max_health")) return;
    for (GameEntity* enemy : enemies_) {
        if (!enemy->hasConfigId()) continue;
        const std::string& type = enemy->configId().id;
        if (type == STRENGTH_BOSS) TutorialEvents::BossStrengthShowed.SendEvent(EmptyTutorialEventData{});
        if (type == HEALTH_BOSS) TutorialEvents::BossMaxHealthShowed.SendEvent(EmptyTutorialEventData{});
    }
}

EnemyForceSystem::EnemyForceSystem(Contexts& contexts)
    : group_(contexts.game().GetGroup(ecs::AllOf(GameMatcher::Enemy(), GameMatcher::EnemyForce()))) {}

void EnemyForceSystem::Execute() {
    if (group_.count() == 0) return;
    const float dt = DeltaTime();
    // Removing the component takes the enemy out of this group, so the loop runs over the buffer
    // and not over the group itself.
    for (GameEntity* enemy : group_.GetEntities(buffer_)) {
        const float d = enemy->enemyForce().duration - dt;
        // With 0.05 left and frames of 0.02 the values are 0.03 and 0.01, and the third frame
        // removes the component.
        if (d <= 0.0f)
            enemy->RemoveEnemyForce();
        else
            enemy->ReplaceEnemyForce(d);
    }
}

EnemyAttackSystem::EnemyAttackSystem(Contexts& contexts)
    : contexts_(contexts),
      enemies_(contexts.game().GetGroup(
          ecs::AllOf(GameMatcher::Enemy(), GameMatcher::Position()).NoneOf(GameMatcher::Destroyed()))) {}

void EnemyAttackSystem::Execute() {
    GameContext& game = contexts_.game();
    if (LiveHero(game) == nullptr || !Playing(game) || enemies_.count() == 0) return;
    if (!guard_.Check(contexts_.config().hasEnemyConfig(), "EnemyAttackSystem", "EnemyConfig")) return;
    const float dt = DeltaTime();
    const EnemyConfigComponent& config = contexts_.config().enemyConfig();
    for (GameEntity* enemy : enemies_.GetEntities(buffer_)) {
        if (!enemy->hasAttack()) continue;
        float t = enemy->attack().timer - dt;
        // The overshoot is not carried over: with an attackTime of 1 and frames of 0.3, the blow
        // falls on the fourth frame, after 1.2.
        if (t <= 0.0f) {
            CharacterViewExtensions::PlayAttack(*enemy);
            t = config.attackTime;
            // Asked again at the moment of the blow, since the stance may date from an earlier
            // check. A hero that has left the reach takes no damage, though the animation plays.
            BattleQuery::Within(enemy->position().value, config.attackCheckRadius, BattleQuery::Kind::Hero, heroes_);
            // Without an attack power the enemy still plays its attack and restarts its timer, but
            // adds no hit.
            if (enemy->hasEnemyAttackPower())
                for (GameEntity* hero : heroes_) AddHit(*hero, static_cast<float>(enemy->enemyAttackPower().value));
        }
        enemy->ReplaceAttack(t);
    }
}
