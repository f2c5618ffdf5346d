/*
 * Fighters are steered through two components: Move carries one to a point, Attack holds the
 * countdown to its next blow. The movement systems give idle fighters a Move, the stance checks
 * trade Move for Attack when an enemy is in reach and drop Attack when none is, and the attack
 * systems run the countdown and put hits on the enemies, which HealthSystem later turns into lost
 * health. The hero and the minions share the stance and blow code and differ in damage, timing of
 * checks and choice of target.
 */
#include "battle/hero/HeroSystems.h"

#include <cmath>
#include <limits>

#include "battle/enemies/BattleQuery.h"
#include "battle/enemies/EnemySystems.h"
#include "battle/views/CharacterViewExtensions.h"
#include "battle/world/MoveExtensions.h"
#include "battle/world/RandomPoint.h"
#include "core/constants/Constants.h"
#include "core/gameservices/ITimeService.h"
#include "core/gameservices/VFXService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/Random.h"
#include "services/audio/IAudioService.h"
#include "tutorial/events/TutorialEvents.h"

namespace {

using Level = Constants::Level;

constexpr float NO_CAP = -1.0f;
// A minion further than this from the hero runs back to it.
constexpr float MINION_LEASH = 1.5f;
// Radius of the disc around the hero to which a strayed minion is sent. It is smaller than
// MINION_LEASH, so the goal lies within the leash of the place where the hero stood at that
// moment.
constexpr float MINION_SPREAD = 0.5f;
// The collect marker's direction for a flight towards the hero.
constexpr float TOWARDS_TARGET = -1.0f;

// The time service has to be registered before any of these systems runs; there is no fallback
// value.
float DeltaTime() { return GameServices::Time()->DeltaTime(); }

// A game without GameState counts as not playing.
bool Playing(GameContext& game) { return game.hasGameState() && !game.gameState().isPause; }

// The hero, when it stands somewhere.
GameEntity* HeroOf(GameContext& game) {
    // A hero without Position is reported as null, so callers may read the position after one null
    // check.
    GameEntity* hero = game.heroEntity();
    return hero != nullptr && hero->hasPosition() ? hero : nullptr;
}

// While leaping or dashing the hero gets no new walk and no stance check, and the minions get no
// new movement orders.
bool Busy(const GameEntity& hero) { return hero.hasLeapJump() || hero.hasDashAttack(); }

void MoveTo(GameEntity& entity, Vector3 target, float speed) {
    MoveExtensions::AddMoveWithSpeed(entity, target, speed, NO_CAP, Easing::EaseType::Lerp, false);
}

// The three stance rules shared by the hero and the minions.
void CheckStance(GameEntity& fighter, float reach) {
    // The rules run in order, each seeing what the one before changed. Only a moving fighter can
    // enter the stance; an idle one beside an enemy first needs a Move from its movement system.
    // The timer starts at 0 so that the next Strike lands a blow without waiting.
    if (!fighter.hasAttack() && fighter.hasMove() &&
        BattleQuery::Any(fighter.position().value, reach, BattleQuery::Kind::Enemy)) {
        fighter.RemoveMove();
        fighter.AddAttack(0.0f);
    }
    // A fighter that loses its stance here is left with neither Attack nor Move, unless it had
    // both, and so is free for a new target.
    if (fighter.hasAttack() && !BattleQuery::Any(fighter.position().value, reach, BattleQuery::Kind::Enemy))
        fighter.RemoveAttack();
    // Reached with both components when a fighter already in stance was given a Move while enemies
    // are still in reach; the stance wins.
    if (fighter.hasAttack() && fighter.hasMove()) fighter.RemoveMove();
}

// One frame of a fighter's attack stance; returns the enemies struck when a blow fell (else empty).
std::vector<GameEntity*>& Strike(GameEntity& fighter, float damage, std::vector<GameEntity*>& targets) {
    const HeroConfigComponent& config = Contexts::sharedInstance().config().heroConfig();
    // The buffer outlives the frame, so it is emptied even when no blow is due. Otherwise the
    // hero's sounds and event would repeat for the last blow's targets.
    targets.clear();
    float t = fighter.attack().timer - DeltaTime();
    if (t <= 0.0f) {
        CharacterViewExtensions::PlayAttack(fighter);
        // The countdown restarts from the full attackTime and drops any overshoot, so gaps round
        // up to whole frames. With 0.5 s and frames of 1/16 s a timer of 0 strikes at once, and
        // the next blow comes exactly 8 frames later.
        t = config.attackTime;
        BattleQuery::Within(fighter.position().value, config.attackCheckRadius, BattleQuery::Kind::Enemy, targets);
        for (GameEntity* enemy : targets) AddHit(*enemy, damage);
    }
    fighter.ReplaceAttack(t);
    return targets;
}

}  // namespace

GameEntity* NearestEnemy(const std::vector<GameEntity*>& enemies, Vector3 from) {
    GameEntity* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    // Every entry must have Position; the groups passed in by the systems here require it.
    for (GameEntity* enemy : enemies) {
        const float d = (enemy->position().value - from).magnitude();
        if (d < best) {
            best = d;
            nearest = enemy;
        }
    }
    return nearest;
}

// ---- hero movement ------------------------------------------------------------------------------

HeroMovementSystem::HeroMovementSystem(Contexts& contexts)
    : contexts_(contexts),
      enemies_(contexts.game().GetGroup(
          ecs::AllOf(GameMatcher::Enemy(), GameMatcher::Position()).NoneOf(GameMatcher::Destroyed()))) {}

void HeroMovementSystem::Execute() {
    GameContext& game = contexts_.game();
    GameEntity* hero = HeroOf(game);
    // Only a missing GameState ends the whole step. Pause is tested further down, for walking
    // alone, because pickups are drawn in during a pause too.
    if (hero == nullptr || !game.hasGameState()) return;
    if (!guard_.Check(contexts_.config().hasHeroConfig(), "HeroMovementSystem", "HeroConfig")) return;
    if (!game.gameState().isPause && !Busy(*hero)) {
        // A hero that holds both components stops and fights; one that holds neither looks for a
        // new target.
        if (hero->hasAttack() && hero->hasMove()) {
            hero->RemoveMove();
        } else if (!hero->hasAttack() && !hero->hasMove()) {
            // The walk aims at the spot the enemy holds now and is not re-aimed while the Move
            // lasts. The target's position is read before buffer_ is filled again with pickups
            // below.
            if (GameEntity* target = NearestEnemy(enemies_.GetEntities(buffer_), hero->position().value))
                MoveTo(*hero, target->position().value, contexts_.config().heroConfig().speed);
        }
    }
    // Pickups whose view colliders reach within the radius fly to the hero, paused or not; a
    // pickup without a view is not seen.
    for (GameEntity* pickup :
         BattleQuery::Within(hero->position().value, Level::HERO_COLLECT_RADIUS, BattleQuery::Kind::Collectible, buffer_))
        pickup->AddCollectCollectibleProduct(hero, hero->creationIndex(), TOWARDS_TARGET);
}

HeroCheckAttackSystem::HeroCheckAttackSystem(Contexts& contexts) : contexts_(contexts) {}

void HeroCheckAttackSystem::Execute() {
    GameContext& game = contexts_.game();
    timer_ -= DeltaTime();
    // The timer starts at 0, so the first frame of play checks at once. A pause returns before the
    // reset, which leaves the timer expired and makes the check run as soon as play resumes.
    if (!(timer_ < 0.0f) || !Playing(game)) return;
    // Overshoot is dropped here as well: with 0.1 s and frames of 1/16 s the timer goes 0.0375,
    // -0.025, so the check runs in every second frame.
    timer_ = Level::ATTACK_CHECK_TIME;
    GameEntity* hero = HeroOf(game);
    // The timer has already been reset, so after a leap or dash the stance may wait up to one more
    // interval.
    if (hero == nullptr || Busy(*hero)) return;
    if (!guard_.Check(contexts_.config().hasHeroConfig(), "HeroCheckAttackSystem", "HeroConfig")) return;
    CheckStance(*hero, contexts_.config().heroConfig().attackCheckRadius);
}

HeroAttackSystem::HeroAttackSystem(Contexts& contexts) : contexts_(contexts) {}

void HeroAttackSystem::Execute() {
    GameContext& game = contexts_.game();
    GameEntity* hero = HeroOf(game);
    // Returning before Strike freezes the countdown during a pause, so a blow that was due falls
    // after it.
    if (hero == nullptr || !Playing(game) || !hero->hasAttack()) return;
    if (!guard_.Check(contexts_.config().hasHeroConfig(), "HeroAttackSystem", "HeroConfig")) return;
    const auto damage = static_cast<float>(game.heroStats().damage);
    Strike(*hero, damage, targets_);
    // Empty both in a frame without a blow and when a blow found nobody in reach; neither makes a
    // sound or sends the event.
    if (targets_.empty()) return;
    if (auto audio = AppServices::Audio())
        for (size_t i = 0; i < targets_.size(); ++i)
            audio->PlayEffect(Constants::Effects::WHACK, 1.0f, 1.0f + engine::Random::value() * 0.25f - 0.125f);
    // Sent once for each blow that struck someone, however many enemies it struck, and not just
    // for the first one of the battle.
    TutorialEvents::FirstHit.SendEvent(EmptyTutorialEventData{});
}

// ---- minions ------------------------------------------------------------------------------------

namespace {

// Leaving out Destroyed keeps a minion that is marked but not yet removed from moving, striking or
// ageing further.
ecs::Group<GameEntity>& MinionGroup(Contexts& contexts) {
    return contexts.game().GetGroup(
        ecs::AllOf(GameMatcher::Minion(), GameMatcher::Position()).NoneOf(GameMatcher::Destroyed()));
}

}  // namespace

MinionMovementSystem::MinionMovementSystem(Contexts& contexts)
    : contexts_(contexts),
      minions_(MinionGroup(contexts)),
      enemies_(contexts.game().GetGroup(
          ecs::AllOf(GameMatcher::Enemy(), GameMatcher::Position()).NoneOf(GameMatcher::Destroyed()))) {}

void MinionMovementSystem::Execute() {
    GameContext& game = contexts_.game();
    timer_ -= DeltaTime();
    GameEntity* hero = HeroOf(game);
    // With no hero or no minions the timer is not reset, so it stays expired and the first minion
    // to appear gets its orders without a wait.
    if (!(timer_ < 0.0f) || hero == nullptr || !game.hasGameState() || minions_.count() == 0) return;
    timer_ = Level::ENEMY_MOVEMENT_CHECK_TIME;
    // Unlike in the stance checks, the timer is reset before the pause test, so after a pause up
    // to one interval can pass before the next orders.
    if (game.gameState().isPause || Busy(*hero)) return;
    if (!guard_.Check(contexts_.config().hasHeroConfig(), "MinionMovementSystem", "HeroConfig")) return;
    const float speed = contexts_.config().heroConfig().speed;
    const Vector3 hp = hero->position().value;
    for (GameEntity* minion : minions_.GetEntities(buffer_)) {
        // A minion already under way is left alone, even outside the leash. One in stance gives up
        // its fight to return.
        if ((minion->position().value - hp).magnitude() > MINION_LEASH && !minion->hasMove()) {
            if (minion->hasAttack()) minion->RemoveAttack();
            const Vector2 u = RandomPoint::InsideUnitCircle();
            MoveTo(*minion, {hp.x + MINION_SPREAD * u.x, hp.y + MINION_SPREAD * u.y, 0.0f}, speed);
        }
        // Skips a minion just sent back, as it now has a Move. The enemy is the one nearest to the
        // hero, not to the minion, so idle minions gather on the hero's side of the fight. The
        // second buffer is needed because the loop is still walking through buffer_.
        if (!minion->hasMove() && !minion->hasAttack())
            if (GameEntity* target = NearestEnemy(enemies_.GetEntities(enemyBuffer_), hp))
                MoveTo(*minion, target->position().value, speed);
    }
}

MinionCheckAttackSystem::MinionCheckAttackSystem(Contexts& contexts)
    : contexts_(contexts), minions_(MinionGroup(contexts)) {}

void MinionCheckAttackSystem::Execute() {
    GameContext& game = contexts_.game();
    timer_ -= DeltaTime();
    if (!(timer_ < 0.0f) || !Playing(game)) return;
    timer_ = Level::ATTACK_CHECK_TIME;
    if (HeroOf(game) == nullptr || minions_.count() == 0) return;
    if (!guard_.Check(contexts_.config().hasHeroConfig(), "MinionCheckAttackSystem", "HeroConfig")) return;
    const float reach = contexts_.config().heroConfig().attackCheckRadius;
    for (GameEntity* minion : minions_.GetEntities(buffer_)) CheckStance(*minion, reach);
}

MinionAttackSystem::MinionAttackSystem(Contexts& contexts) : contexts_(contexts), minions_(MinionGroup(contexts)) {}

void MinionAttackSystem::Execute() {
    GameContext& game = contexts_.game();
    if (HeroOf(game) == nullptr || !Playing(game) || minions_.count() == 0) return;
    // Both tables are needed: the damage comes from SkillsConfig, while Strike itself reads the
    // blow interval and radius from HeroConfig.
    if (!guard_.Check(contexts_.config().hasSkillsConfig() && contexts_.config().hasHeroConfig(), "MinionAttackSystem",
                      "SkillsConfig and HeroConfig"))
        return;
    const float damage = contexts_.config().skillsConfig().minionDamage;
    for (GameEntity* minion : minions_.GetEntities(buffer_))
        if (minion->hasAttack()) Strike(*minion, damage, targets_);
}

MinionLiveSystem::MinionLiveSystem(Contexts& contexts) : contexts_(contexts), minions_(MinionGroup(contexts)) {}

void MinionLiveSystem::Execute() {
    if (!Playing(contexts_.game()) || minions_.count() == 0) return;
    const float dt = DeltaTime();
    for (GameEntity* minion : minions_.GetEntities(buffer_)) {
        // A minion without MinionLive has no time limit.
        if (!minion->hasMinionLive()) continue;
        const float t = minion->minionLive().timer - dt;
        // A life of 2 s at 1/16 s a frame reaches exactly 0 in the 32nd frame of play and ends in
        // that frame.
        if (t <= 0.0f) {
            if (auto vfx = GameServices::VFX()) vfx->Play(SMOKE, minion->position().value);
            minion->isDestroyed(true);
        } else {
            minion->ReplaceMinionLive(t);
        }
    }
}
