/*
 * Carries the hero's skills from request to effect. AbstractSkillSystem collects skill entities
 * flagged with UseSkill, clears the flag and calls the skill's Use, which asks CanAct before it
 * acts. Slam hits at once and clone spawns a minion, while leap, fireball and dash store a target
 * and a time left that a per-frame system counts down before the blow or push lands. A used skill
 * sets its own timer, which SkillTimerSystem lowers again. A dash comes from a request entity of
 * its own and uses no skill timer.
 */
#include "battle/skills/SkillSystems.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "battle/enemies/BoardExtentions.h"
#include "battle/input/InputExtensions.h"
#include "battle/level/LevelExtensions.h"
#include "battle/skills/SkillExtensions.h"
#include "battle/world/MoveExtensions.h"
#include "battle/world/RandomPoint.h"
#include "core/constants/Constants.h"
#include "core/gameservices/ITimeService.h"
#include "core/gameservices/VFXService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "gameui/flying/FlyingObjectHelper.h"
#include "platform/engine/Fingers.h"
#include "platform/engine/Random.h"
#include "services/audio/IAudioService.h"

namespace {

using Level = Constants::Level;
using Effects = Constants::Effects;

constexpr const char* AREA_ATTACK = "Prefabs/VFX/AreaAttack";
constexpr const char* JUMP_LIFTOFF = "Prefabs/VFX/JumpAttackLiftoff";
constexpr const char* JUMP_BLAST = "Prefabs/VFX/JumpAttackBlast";
constexpr const char* MINION_PARTICLE = "Prefabs/VFX/MinionParticle";
constexpr const char* RANGED_BLAST = "Prefabs/VFX/RangedAttackBlast";
// Push length and time of the leap's and the fireball's blasts, and of the dash.
constexpr float BLAST_PUSH = 2.0f;
constexpr float BLAST_PUSH_TIME = 0.3f;
constexpr float DASH_PUSH = 1.0f;
constexpr float DASH_PUSH_TIME = 0.1f;
// Distances at most this count as no direction.
constexpr float NO_DIRECTION = 0.00001f;

// Sound and effects are optional here: without the service the skill still does its work in
// silence.
void PlaySound(const char* clip, float volume, float pitch) {
    if (auto audio = AppServices::Audio()) audio->PlayEffect(clip, volume, pitch);
}

void PlayVfx(const char* path, Vector3 position) {
    if (auto vfx = GameServices::VFX()) vfx->Play(path, position);
}

// A game without a GameState counts as playing; only an explicit pause stops it.
bool Playing(GameContext& game) { return !(game.hasGameState() && game.gameState().isPause); }

// Without a time service no time passes, so a countdown above zero stands still.
float FrameTime(const std::shared_ptr<ITimeService>& time) { return time ? time->DeltaTime() : 0.0f; }

// The unit vector from `from` to `to` in x and y (of the 3D difference); none when they meet.
Vector2 Direction(Vector3 from, Vector3 to) {
    const Vector3 d{to.x - from.x, to.y - from.y, to.z - from.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Guards the division below. Callers get (0, 0) when the points meet, and a push or jump along
    // it stays where it started.
    if (length <= NO_DIRECTION) return {0, 0};
    // The length includes z, so the result can be shorter than one: a difference of (3, 0, 4) has
    // length 5 and gives (0.6, 0).
    return {d.x / length, d.y / length};
}

float Distance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The enemies, not flagged destroyed, whose colliders reach within `radius` of (x, y).
std::vector<GameEntity*>& EnemiesAround(Vector3 centre, float radius, std::vector<GameEntity*>& out) {
    return InputExtensions::GetObjects(
        {centre.x, centre.y}, [](GameEntity& e) { return e.hasEnemy() && !e.isDestroyed(); }, radius, out);
}

// The one with Position nearest to `from`; the first of equal ones; none in an empty list.
GameEntity* Nearest(Vector3 from, const std::vector<GameEntity*>& candidates) {
    GameEntity* nearest = nullptr;
    float best = 0.0f;
    for (GameEntity* e : candidates) {
        // Because of this skip, callers may read the position of the result without checking for
        // it.
        if (!e->hasPosition()) continue;
        const float d = Distance(from, e->position().value);
        // The null test takes the first candidate at any distance, so `best` needs no large
        // starting value.
        if (nearest == nullptr || d < best) {
            nearest = e;
            best = d;
        }
    }
    return nearest;
}

void AddHit(GameEntity& enemy, float damage) {
    // Adds to a hit that is still waiting on the enemy, so two blows before it is handled both
    // count: 10 and then 5 leaves 15.
    enemy.ReplaceHit(enemy.hasHit() ? enemy.hit().damage + damage : damage);
}

// Pushes the enemy away from the blast point; an existing force and detection are kept.
void KnockBack(GameEntity& enemy, Vector3 blast, float push, float pushTime, Vector3 detect) {
    // Without a position there is no direction to push in, and the enemy gets neither force nor
    // detection.
    if (!enemy.hasPosition()) return;
    // The running move and attack are dropped so that the push takes their place.
    if (enemy.hasMove()) enemy.RemoveMove();
    if (enemy.hasAttack()) enemy.RemoveAttack();
    const Vector3 at = enemy.position().value;
    const Vector2 u = Direction(blast, at);
    // With a push of 2, an enemy at (3, 4, 0) and a blast at the origin give the direction (0.6,
    // 0.8) and the target (4.2, 5.6, 0) before clamping. An enemy exactly on the blast point is
    // sent to its own place.
    MoveExtensions::AddMove(enemy, BoardExtentions::ClampPosition({at.x + push * u.x, at.y + push * u.y, at.z}),
                            pushTime, Easing::EaseType::Lerp, false);
    if (!enemy.hasEnemyForce()) enemy.AddEnemyForce(pushTime);
    if (!enemy.hasOpponentDetected()) enemy.AddOpponentDetected(detect);
}

// Called before a leap or dash, so that an older move or attack does not run on beside it.
void StopHero(GameEntity& hero) {
    if (hero.hasMove()) hero.RemoveMove();
    if (hero.hasAttack()) hero.RemoveAttack();
}

// Without a Hero component the direction is zero, and Ahead then gives the hero's own place,
// clamped to the board.
Vector2 HeroDirection(GameEntity& hero) { return hero.hasHero() ? hero.hero().direction : Vector2{0, 0}; }

// The point `distance` along `direction` from the hero, clamped to the board, at depth 0.
Vector3 Ahead(Vector3 hero, Vector2 direction, float distance) {
    Vector3 target =
        BoardExtentions::ClampPosition({hero.x + distance * direction.x, hero.y + distance * direction.y, hero.z});
    target.z = 0.0f;
    return target;
}

const SkillsConfigComponent& SkillsConfig() { return Contexts::sharedInstance().config().skillsConfig(); }

}  // namespace

// The trigger needs the marker, UseSkill and SkillTimer together. The marker index comes from the
// derived system, so each one collects only its own kind of skill.
AbstractSkillSystem::AbstractSkillSystem(Contexts& contexts, int markerIndex)
    : ecs::ReactiveSystem<GameEntity>(
          contexts.game(), ecs::Added(GameMatcher::AllOf(
                               {markerIndex, GameComponentsLookup::UseSkill, GameComponentsLookup::SkillTimer}))),
      game_(contexts.game()),
      marker_(markerIndex) {}

// Tested again when the system runs, because the entity may have lost one of the three since it
// was collected.
bool AbstractSkillSystem::Filter(GameEntity& entity) {
    return entity.HasComponent(marker_) && entity.isUseSkill() && entity.hasSkillTimer();
}

void AbstractSkillSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* skill : entities) {
        // Cleared before Use and whatever Use decides, so a request made during the cool-down is
        // dropped and not kept for later.
        skill->isUseSkill(false);
        Use(*skill);
    }
}

// A timer of exactly 0 is ready, which fits SkillTimerSystem stopping there. After a true result
// the caller may dereference the hero without a check of its own.
bool AbstractSkillSystem::CanAct(GameEntity& skill) {
    return skill.hasSkill() && skill.skill().isUnlock && skill.skillTimer().timer <= 0.0f &&
           game_.heroEntity() != nullptr && Playing(game_);
}

SlamSkillSystem::SlamSkillSystem(Contexts& contexts) : NamedSystem(contexts, GameComponentsLookup::SlamSkill) {}

void SlamSkillSystem::Use(GameEntity& skill) {
    if (!CanAct(skill)) return;
    GameEntity& hero = *game_.heroEntity();
    const Vector3 at = hero.hasPosition() ? hero.position().value : Vector3{};
    // Slam adds damage without a push; KnockBack belongs to the leap, the fireball and the dash.
    for (GameEntity* enemy : EnemiesAround(at, Level::SLAM_SKILL_RADIUS, targets_))
        AddHit(*enemy, Level::SLAM_SKILL_DAMAGE);
    PlaySound(Effects::SWOOSH5, 0.25f, 1.0f);
    PlayVfx(AREA_ATTACK, at);
    // The cool-down starts even when no enemy was in reach.
    skill.ReplaceSkillTimer(SkillsConfig().slamSkillTimer);
}

LeapSkillSystem::LeapSkillSystem(Contexts& contexts) : NamedSystem(contexts, GameComponentsLookup::LeapSkill) {}

void LeapSkillSystem::Use(GameEntity& skill) {
    if (!CanAct(skill)) return;
    GameEntity& hero = *game_.heroEntity();
    if (!hero.hasPosition()) return;
    const Vector3 at = hero.position().value;
    GameEntity* nearest = Nearest(at, EnemiesAround(at, Level::LEAP_SKILL_RADIUS, targets_));
    // Set at take-off, not at landing, and below the early returns, so a refused leap costs no
    // cool-down.
    skill.ReplaceSkillTimer(SkillsConfig().leapSkillTimer);
    // The hero's own direction is used only when no enemy is in range. An enemy on the same spot
    // gives (0, 0), and the hero then leaps in place.
    const Vector2 direction = nearest != nullptr ? Direction(at, nearest->position().value) : HeroDirection(hero);
    StopHero(hero);
    // The leap covers its full distance along the direction, even past the enemy, unless the
    // board's edge cuts it short.
    const Vector3 target = Ahead(at, direction, Level::LEAP_JUMP_DISTANCE);
    MoveExtensions::AddMove(hero, target, Level::LEAP_JUMP_DURATION, Easing::EaseType::SineIn, true);
    // Runs for the same time as the move, so that LeapJumpSystem strikes as the jump ends.
    hero.ReplaceLeapJump(target, Level::LEAP_JUMP_DURATION);
    PlayVfx(JUMP_LIFTOFF, at);
    PlaySound(Effects::SWOOSH4, 0.25f, 1.0f);
}

LeapJumpSystem::LeapJumpSystem(Contexts& contexts) : game_(contexts.game()), time_(GameServices::Time()) {}

void LeapJumpSystem::Execute() {
    GameEntity* hero = game_.heroEntity();
    if (hero == nullptr || !hero->hasLeapJump()) return;
    // A copy, because the component is replaced or removed below while its values are still
    // needed.
    const LeapJumpComponent jump = hero->leapJump();
    // With 0.1 left and frames of 0.04, the time goes to 0.06, then 0.02, then -0.02, and the
    // blast comes on the third frame. Exactly 0 also sets it off.
    const float left = jump.duration - FrameTime(time_);
    if (left > 0.0f) {
        hero->ReplaceLeapJump(jump.targetPosition, left);
        return;
    }
    // Enemies are searched around the place where the hero really is, while the push and the
    // effect start from the planned target.
    const Vector3 at = hero->hasPosition() ? hero->position().value : jump.targetPosition;
    for (GameEntity* enemy : EnemiesAround(at, Level::LEAP_EFFECT_RADIUS, targets_)) {
        AddHit(*enemy, Level::LEAP_JUMP_DAMAGE);
        KnockBack(*enemy, jump.targetPosition, BLAST_PUSH, BLAST_PUSH_TIME, jump.targetPosition);
    }
    PlayVfx(JUMP_BLAST, jump.targetPosition);
    PlaySound(Effects::EXPLOSION3, 1.0f, 1.0f);
    // Ends the leap, so the blast happens once.
    hero->RemoveLeapJump();
}

CloneSkillSystem::CloneSkillSystem(Contexts& contexts) : NamedSystem(contexts, GameComponentsLookup::CloneSkill) {}

void CloneSkillSystem::Use(GameEntity& skill) {
    // Tested ahead of CanAct, which would refuse a locked skill without a word; here the player is
    // told the level that it needs.
    if (!skill.hasSkill() || !skill.skill().isUnlock) {
        std::string text = LOCKED_TEXT;
        // The text must contain "{0}": without it find returns npos and replace throws
        // std::out_of_range.
        text.replace(text.find("{0}"), 3, fmt::format("{}", SkillExtensions::GetUnlockLevel(SkillType::CLONE)));
        FlyingObjectHelper::ShowFlyingTextOnClick(text, {0, 1, 0});
        return;
    }
    // One minion at a time: while any exists the request ends here and the cool-down stays as it
    // was. The target buffer is only borrowed for the emptiness check.
    if (!CanAct(skill) || !game_.GetGroup(GameMatcher::Minion()).GetEntities(targets_).empty()) return;
    GameEntity& hero = *game_.heroEntity();
    const Vector3 at = hero.hasPosition() ? hero.position().value : Vector3{};
    const Vector2 offset = RandomPoint::InsideUnitCircle();
    // Clamped after the random offset is added, so a hero at the edge still gets the minion on the
    // board.
    const Vector3 position =
        BoardExtentions::ClampPosition({at.x + SPAWN_DISTANCE * offset.x, at.y + SPAWN_DISTANCE * offset.y, 0.0f});
    LevelExtensions::CreateMinion(position);
    PlayVfx(MINION_PARTICLE, position);
    skill.ReplaceSkillTimer(SkillsConfig().cloneSkillTimer);
}

FireballSkillSystem::FireballSkillSystem(Contexts& contexts)
    : NamedSystem(contexts, GameComponentsLookup::FireballSkill) {}

void FireballSkillSystem::Use(GameEntity& skill) {
    if (!CanAct(skill)) return;
    GameEntity& hero = *game_.heroEntity();
    if (!hero.hasPosition()) return;
    const Vector3 at = hero.position().value;
    // Considers the enemies at any distance, unlike the leap, which looks only within its radius.
    GameEntity* nearest = Nearest(at, game_.GetGroup(GameMatcher::Enemy()).GetEntities(targets_));
    skill.ReplaceSkillTimer(SkillsConfig().fireballSkillTimer);
    const Vector2 direction = nearest != nullptr ? Direction(at, nearest->position().value) : HeroDirection(hero);
    const Vector3 target = Ahead(at, direction, Level::FIREBALL_ATTACK_DISTANCE);
    // The fireball is an entity of its own, so the hero keeps its move and attack, and several
    // fireballs can fly at once.
    GameEntity* fireball = game_.CreateEntity();
    fireball->AddPosition(at);
    fireball->AddPrefab(FIREBALL_PREFAB);
    MoveExtensions::AddMove(*fireball, target, Level::FIREBALL_ATTACK_DURATION, Easing::EaseType::SineIn, true);
    // Given the same time as the move, so that it bursts when the flight ends.
    fireball->AddFireballAttack(target, Level::FIREBALL_ATTACK_DURATION);
    PlaySound(Effects::SWOOSH3, 0.25f, 1.0f);
}

FireballAttackSystem::FireballAttackSystem(Contexts& contexts)
    : game_(contexts.game()),
      time_(GameServices::Time()),
      fireballs_(contexts.game().GetGroup(GameMatcher::FireballAttack())) {}

void FireballAttackSystem::Execute() {
    // While there is no hero, the fireballs keep their remaining time and do not burst.
    if (game_.heroEntity() == nullptr) return;
    const float dt = FrameTime(time_);
    // The group is read into a buffer first, because a burst removes FireballAttack and so changes
    // the group during the loop.
    for (GameEntity* fireball : fireballs_.GetEntities(buffer_)) {
        const FireballAttackComponent attack = fireball->fireballAttack();
        const float left = attack.duration - dt;
        if (left > 0.0f) {
            fireball->ReplaceFireballAttack(attack.targetPosition, left);
            continue;
        }
        const Vector3 at = fireball->hasPosition() ? fireball->position().value : attack.targetPosition;
        for (GameEntity* enemy : EnemiesAround(at, Level::FIREBALL_EFFECT_RADIUS, targets_)) {
            AddHit(*enemy, Level::FIREBALL_ATTACK_DAMAGE);
            KnockBack(*enemy, attack.targetPosition, BLAST_PUSH, BLAST_PUSH_TIME, attack.targetPosition);
        }
        PlayVfx(RANGED_BLAST, attack.targetPosition);
        PlaySound(Effects::EXPLOSION1, 1.0f, 1.0f);
        // The component goes together with the flag, so a fireball still waiting to be destroyed
        // cannot burst a second time.
        fireball->RemoveFireballAttack();
        fireball->isDestroyed(true);
    }
}

SkillTimerSystem::SkillTimerSystem(Contexts& contexts)
    : game_(contexts.game()),
      time_(GameServices::Time()),
      timers_(contexts.game().GetGroup(GameMatcher::SkillTimer())) {}

void SkillTimerSystem::Execute() {
    // A pause freezes the cool-downs.
    if (!Playing(game_)) return;
    const float dt = FrameTime(time_);
    for (GameEntity* skill : timers_.GetEntities(buffer_)) {
        if (skill->isDestroyed()) continue;
        // Stops at zero: 0.3 left and a frame of 0.5 give 0, which CanAct reads as ready.
        skill->ReplaceSkillTimer(std::max(skill->skillTimer().timer - dt, 0.0f));
    }
}

DashSystem::DashSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game(), ecs::Added(GameMatcher::Dash())), game_(contexts.game()) {}

bool DashSystem::Filter(GameEntity& entity) { return entity.isDash(); }

void DashSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* request : entities) {
        GameEntity* hero = game_.heroEntity();
        // A dash still under way refuses a new one; that and the pause are its only brakes here,
        // as no cool-down is read.
        if (hero != nullptr && Playing(game_) && !hero->hasDashAttack() && hero->hasPosition()) {
            const Vector3 at = hero->position().value;
            // With no enemy to aim at there is no dash, and the hero's current move and attack go
            // on.
            if (GameEntity* nearest = Nearest(at, game_.GetGroup(GameMatcher::Enemy()).GetEntities(buffer_))) {
                const Vector2 direction = Direction(at, nearest->position().value);
                StopHero(*hero);
                const Vector3 target = Ahead(at, direction, Level::DASH_DISTANCE);
                hero->AddDashAttack(at, target, Level::DASH_DURATION);
                // The pitch varies around 1: a random value of 0 gives 0.875 and a value of 1
                // gives 1.125.
                PlaySound(Effects::BLOOP, 0.2f, 1.0f + engine::Random::value() * 0.25f - 0.125f);
            }
        }
        // The request is used up whether or not the hero dashed, so a refused one is not tried
        // again.
        request->isDestroyed(true);
    }
}

DashAttackSystem::DashAttackSystem(Contexts& contexts) : game_(contexts.game()), time_(GameServices::Time()) {}

void DashAttackSystem::Execute() {
    GameEntity* hero = game_.heroEntity();
    if (hero == nullptr || !hero->hasDashAttack()) return;
    // Copied for the same reason as in the leap: the component changes below while its values are
    // in use.
    const DashAttackComponent dash = hero->dashAttack();
    const float left = dash.duration - FrameTime(time_);
    if (left > 0.0f) {
        hero->ReplaceDashAttack(dash.startPosition, dash.targetPosition, left);
        return;
    }
    const Vector3 at = hero->hasPosition() ? hero->position().value : dash.startPosition;
    // A dash pushes without adding a hit. Enemies near the hero's final place are driven away from
    // the point where the dash began.
    for (GameEntity* enemy : EnemiesAround(at, Level::DASH_EFFECT_RADIUS, targets_))
        KnockBack(*enemy, dash.startPosition, DASH_PUSH, DASH_PUSH_TIME, dash.targetPosition);
    // Also frees DashSystem to accept the next dash.
    hero->RemoveDashAttack();
}
