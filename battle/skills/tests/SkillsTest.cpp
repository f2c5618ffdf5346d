// The skills and the dash as the frame runs them: cool-downs that recharge only in unpaused play,
// the slam's reach, the leap and the fireball with their blasts, the clone's one-minion rule, and
// the dash that braces the hero and then shoves the enemies right around it away.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/SkillSystems.h"
#include "core/gameservices/TimeService.h"
#include "core/gameservices/VFXService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/gen/CleanupSystems.gen.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "services/audio/IAudioService.h"

namespace {

constexpr float SLAM_COOLDOWN = 6.0f;
constexpr float LEAP_COOLDOWN = 10.0f;
constexpr float CLONE_COOLDOWN = 25.0f;
constexpr float FIREBALL_COOLDOWN = 8.0f;

// A fresh contexts root with the skills' configuration, the four skill entities (all unlocked and
// ready), the play state and a hero at the origin; the game services' time. Enemies get a circle
// collider of radius 0.5 on a linked object, as their views have.
class SkillsTest : public ::testing::Test {
protected:
    struct TimeServices {
        TimeServices() {
            // Silent: no sounds or effects are played.
            auto app = std::make_shared<ServiceLocator>();
            app->RegisterService<IAudioService>(std::shared_ptr<IAudioService>{});
            AppServices::SetLocator(app);
            auto locator = std::make_shared<ServiceLocator>();
            auto time = std::make_shared<TimeService>();
            time->OnInit();
            locator->RegisterService<ITimeService>(time);
            locator->RegisterService<VFXService>(std::shared_ptr<VFXService>{});
            GameServices::SetLocator(locator);
        }
    };

    SkillsTest() {
        Contexts::sharedInstance().config().CreateEntity()->AddSkillsConfig(
            SLAM_COOLDOWN, 2, LEAP_COOLDOWN, CLONE_COOLDOWN, FIREBALL_COOLDOWN, 12, 5, 1, 1, 1, 1);
        game().CreateEntity()->AddGameState(false);
        slam = Skill([](GameEntity& e) { e.AddSlamSkill(2); });
        leap = Skill([](GameEntity& e) { e.isLeapSkill(true); });
        clone = Skill([](GameEntity& e) { e.isCloneSkill(true); });
        fireball = Skill([](GameEntity& e) { e.isFireballSkill(true); });
        hero = game().CreateEntity();
        hero->AddHero(false, {0, 0});
        hero->AddPosition({0, 0, 0});
    }
    ~SkillsTest() override {
        GameServices::SetLocator(nullptr);
        AppServices::SetLocator(nullptr);
    }

    GameContext& game() { return Contexts::sharedInstance().game(); }

    template <class F>
    GameEntity* Skill(F mark) {
        GameEntity* e = game().CreateEntity();
        mark(*e);
        e->AddSkillTimer(0);
        e->AddSkill(true);
        return e;
    }

    GameEntity& Enemy(Vector3 at) {
        GameEntity* e = game().CreateEntity();
        e->AddEnemy(false, {0, 0});
        e->AddPosition(at);
        engine::SceneObject* view = harness.CreateObject("Enemy");
        view->transform().position(at);
        view->AddBehaviour<engine::CircleCollider2D>();
        ecs::EntityLink::Of(*view).Link(*e);
        return *e;
    }

    void Use(GameEntity* skill) { skill->isUseSkill(true); }
    void Pause(bool pause) { game().gameStateEntity()->gameState().isPause = pause; }

    // One frame of dt: the skill and dash systems in the main loop's order, then the cleanup.
    void Frame(float dt = 0.1f) {
        harness.Step(dt);
        slamSystem.Execute();
        leapSystem.Execute();
        leapJumpSystem.Execute();
        cloneSystem.Execute();
        timerSystem.Execute();
        dashSystem.Execute();
        dashAttackSystem.Execute();
        fireballSystem.Execute();
        fireballAttackSystem.Execute();
        cleanup.Cleanup();
    }
    void Frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }

    engine::testing::HeadlessEngine harness;
    TimeServices services;
    Contexts& contexts = Contexts::sharedInstance();
    SlamSkillSystem slamSystem{contexts};
    LeapSkillSystem leapSystem{contexts};
    LeapJumpSystem leapJumpSystem{contexts};
    CloneSkillSystem cloneSystem{contexts};
    SkillTimerSystem timerSystem{contexts};
    DashSystem dashSystem{contexts};
    DashAttackSystem dashAttackSystem{contexts};
    FireballSkillSystem fireballSystem{contexts};
    FireballAttackSystem fireballAttackSystem{contexts};
    GameCleanupSystems cleanup{contexts};
    GameEntity* slam = nullptr;
    GameEntity* leap = nullptr;
    GameEntity* clone = nullptr;
    GameEntity* fireball = nullptr;
    GameEntity* hero = nullptr;
};

float HitOf(GameEntity& e) { return e.hasHit() ? e.hit().damage : 0.0f; }

TEST_F(SkillsTest, ASkillCostsItsCooldownWhichRechargesOnlyInUnpausedPlayAndBlocksReuseUntilThen) {
    GameEntity& enemy = Enemy({1, 0, 0});
    Use(slam);
    Frame(0.5f);  // used, then the timer runs in the same frame
    EXPECT_FALSE(slam->isUseSkill());
    EXPECT_EQ(HitOf(enemy), 7.0f);
    EXPECT_FLOAT_EQ(slam->skillTimer().timer, SLAM_COOLDOWN - 0.5f);

    Use(slam);  // still recharging: consumed without effect
    Frame(0.5f);
    EXPECT_FALSE(slam->isUseSkill());
    EXPECT_EQ(HitOf(enemy), 7.0f);
    EXPECT_FLOAT_EQ(slam->skillTimer().timer, SLAM_COOLDOWN - 1.0f);

    Pause(true);
    Frames(10, 0.5f);
    EXPECT_FLOAT_EQ(slam->skillTimer().timer, SLAM_COOLDOWN - 1.0f);
    Use(slam);  // paused: nothing happens either
    Frame(0.5f);
    EXPECT_EQ(HitOf(enemy), 7.0f);
    Pause(false);

    Frames(11, 0.5f);  // 5.5 s more runs out the last 5 s and stays at 0
    EXPECT_EQ(slam->skillTimer().timer, 0.0f);
    for (GameEntity* other : {leap, clone, fireball}) EXPECT_EQ(other->skillTimer().timer, 0.0f);
    Use(slam);
    Frame(0.5f);
    EXPECT_EQ(HitOf(enemy), 14.0f);  // added to the blow not yet applied
}

TEST_F(SkillsTest, ALockedSkillOrOneWithoutAHeroIsConsumedWithoutEffect) {
    Enemy({1, 0, 0});
    slam->ReplaceSkill(false);
    Use(slam);
    Frame();
    EXPECT_FALSE(slam->isUseSkill());
    EXPECT_EQ(slam->skillTimer().timer, 0.0f);

    hero->Destroy();
    hero = nullptr;
    for (GameEntity* skill : {leap, fireball}) {
        Use(skill);
        Frame();
        EXPECT_FALSE(skill->isUseSkill());
        EXPECT_EQ(skill->skillTimer().timer, 0.0f);
    }
    EXPECT_TRUE(game().GetGroup(GameMatcher::FireballAttack()).GetEntities().empty());
}

TEST_F(SkillsTest, TheSlamHitsEveryLiveEnemyWithinReachAndCostsItsCooldownWithoutTargets) {
    struct Case {
        Vector3 at;
        bool destroyed;
        float hit;
    };
    const std::vector<Case> cases{
        {{1.0f, 1.0f, 0}, false, 7},
        {{2.4f, 0, 0}, false, 7},  // its collider reaches within 2
        {{2.6f, 0, 0}, false, 0},
        {{0, -1, 0}, true, 0},
    };
    std::vector<GameEntity*> enemies;
    for (const Case& c : cases) {
        enemies.push_back(&Enemy(c.at));
        enemies.back()->isDestroyed(c.destroyed);
    }
    Use(slam);
    harness.Step(0.1f);
    slamSystem.Execute();
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(HitOf(*enemies[i]), cases[i].hit) << i;
    EXPECT_EQ(slam->skillTimer().timer, SLAM_COOLDOWN);
}

TEST_F(SkillsTest, TheDashBracesTheHeroThenPushesTheEnemiesAroundItAwayFromItsStart) {
    GameEntity& near = Enemy({1, 0, 0});
    GameEntity& onTop = Enemy({0, 0, 0});
    GameEntity& far = Enemy({0, 3, 0});
    GameEntity& pushed = Enemy({0, -1, 0});
    pushed.AddEnemyForce(5);
    pushed.AddOpponentDetected({9, 9, 0});
    hero->AddAttack(0.3f);

    game().CreateEntity()->isDash(true);
    Frame(0.05f);
    ASSERT_TRUE(hero->hasDashAttack());
    // Toward the nearest (the one on top of the hero, first of the nearest): no direction.
    EXPECT_EQ(hero->dashAttack().startPosition, Vector3(0, 0, 0));
    EXPECT_EQ(hero->dashAttack().targetPosition, Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(hero->dashAttack().duration, 0.15f);  // the brace ran this frame too
    EXPECT_FALSE(hero->hasAttack());
    EXPECT_TRUE(game().GetGroup(GameMatcher::Dash()).GetEntities().empty());  // the request is gone

    game().CreateEntity()->isDash(true);  // ignored while bracing
    Frame(0.1f);
    EXPECT_FLOAT_EQ(hero->dashAttack().duration, 0.05f);
    EXPECT_TRUE(game().GetGroup(GameMatcher::Dash()).GetEntities().empty());
    EXPECT_FALSE(near.hasMove());

    Frame(0.1f);
    EXPECT_FALSE(hero->hasDashAttack());
    EXPECT_EQ(hero->position().value, Vector3(0, 0, 0));  // the dash never moves the hero
    ASSERT_TRUE(near.hasMove());
    EXPECT_EQ(near.move().targetPosition, Vector3(2, 0, 0));
    EXPECT_FLOAT_EQ(near.move().duration, 0.1f);
    EXPECT_FLOAT_EQ(near.enemyForce().duration, 0.1f);
    EXPECT_EQ(near.opponentDetected().detectPosition, Vector3(0, 0, 0));
    ASSERT_TRUE(onTop.hasMove());
    EXPECT_EQ(onTop.move().targetPosition, Vector3(0, 0, 0));  // not pushed sideways
    EXPECT_TRUE(onTop.hasEnemyForce());
    EXPECT_EQ(pushed.move().targetPosition, Vector3(0, -2, 0));
    EXPECT_EQ(pushed.enemyForce().duration, 5.0f);  // an existing force and detection are kept
    EXPECT_EQ(pushed.opponentDetected().detectPosition, Vector3(9, 9, 0));
    EXPECT_FALSE(far.hasMove() || far.hasEnemyForce());
    for (GameEntity* e : {&near, &onTop, &far, &pushed}) EXPECT_FALSE(e->hasHit());  // no damage
}

TEST_F(SkillsTest, ADashTowardTheNearestEnemyAndOneWithoutEnemiesOrWhilePaused) {
    // No enemy on the field: consumed, nothing else.
    game().CreateEntity()->isDash(true);
    Frame();
    EXPECT_FALSE(hero->hasDashAttack());
    EXPECT_TRUE(game().GetGroup(GameMatcher::Dash()).GetEntities().empty());

    Enemy({0, 4, 0});
    Enemy({-3, 0, 0});  // nearest, even far away
    Pause(true);
    game().CreateEntity()->isDash(true);
    Frame();
    EXPECT_FALSE(hero->hasDashAttack());
    Pause(false);
    game().CreateEntity()->isDash(true);
    Frame(0.05f);
    ASSERT_TRUE(hero->hasDashAttack());
    EXPECT_EQ(hero->dashAttack().targetPosition, Vector3(-1.5f, 0, 0));
}

TEST_F(SkillsTest, TheLeapJumpsTowardTheNearestEnemyOrInPlaceAndBlastsTheLandingAfterASecond) {
    struct Case {
        const char* name;
        std::vector<Vector3> enemies;
        Vector3 target;
    };
    for (const Case& c : {Case{"nearest within reach", {{0, 5, 0}, {2, 0, 0}, {0, 3, 0}}, {3, 0, 0}},
                          Case{"nobody within reach: in place", {{0, 6, 0}}, {0, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        std::vector<GameEntity*> enemies;
        for (Vector3 at : c.enemies) enemies.push_back(&Enemy(at));
        leap->ReplaceSkillTimer(0);
        Use(leap);
        Frame(0.25f);
        ASSERT_TRUE(hero->hasLeapJump());
        EXPECT_EQ(hero->leapJump().targetPosition, c.target);
        ASSERT_TRUE(hero->hasMove());
        EXPECT_EQ(hero->move().targetPosition, c.target);
        EXPECT_TRUE(hero->move().bezier);
        EXPECT_FLOAT_EQ(leap->skillTimer().timer, LEAP_COOLDOWN - 0.25f);
        EXPECT_FLOAT_EQ(hero->leapJump().duration, 0.75f);  // the landing counts down from this frame on
        Frames(2, 0.25f);
        EXPECT_TRUE(hero->hasLeapJump());
        hero->RemoveMove();
        hero->ReplacePosition(c.target);  // where the move would have landed it
        Frame(0.25f);
        EXPECT_FALSE(hero->hasLeapJump());
        for (GameEntity* e : enemies) {
            const Vector3 at = e->position().value;
            const float dx = at.x - c.target.x, dy = at.y - c.target.y;
            const bool reached = std::sqrt(dx * dx + dy * dy) <= 3.5f;  // within 3 of its collider
            EXPECT_EQ(HitOf(*e), reached ? 10.0f : 0.0f);
            EXPECT_EQ(e->hasMove(), reached);
            e->Destroy();
        }
        hero->ReplacePosition({0, 0, 0});
    }
}

TEST_F(SkillsTest, TheFireballFliesTowardTheNearestEnemyAnywhereAndExplodesWhereItLands) {
    GameEntity& target = Enemy({10, 0, 0});
    Use(fireball);
    Frame(0.5f);
    const auto flying = game().GetGroup(GameMatcher::FireballAttack()).GetEntities();
    ASSERT_EQ(flying.size(), 1u);
    GameEntity& ball = *flying.front();
    EXPECT_EQ(ball.prefab().path, FireballSkillSystem::FIREBALL_PREFAB);
    EXPECT_EQ(ball.fireballAttack().targetPosition, Vector3(4.7f, 0, 0));  // 5 ahead, clamped to the board
    EXPECT_FLOAT_EQ(ball.fireballAttack().duration, 0.5f);
    EXPECT_EQ(fireball->skillTimer().timer, FIREBALL_COOLDOWN);  // thrown after this frame's recharge

    GameEntity& caught = Enemy({4, 0, 0});
    ball.RemoveMove();
    ball.ReplacePosition({4.7f, 0, 0});
    Frame(0.5f);
    EXPECT_EQ(HitOf(caught), 10.0f);
    EXPECT_FALSE(target.hasHit());
    ASSERT_TRUE(caught.hasMove());
    EXPECT_NEAR(caught.move().targetPosition.x, 2.0f, 1e-5);  // pushed back from the landing spot
    EXPECT_TRUE(game().GetGroup(GameMatcher::FireballAttack()).GetEntities().empty());  // destroyed
}

TEST_F(SkillsTest, WithoutEnemiesTheFireballFallsOnTheHerosOwnSpotAndExplodesThere) {
    hero->ReplacePosition({1, 2, 0.5f});
    Use(fireball);
    Frame(0.5f);
    const auto flying = game().GetGroup(GameMatcher::FireballAttack()).GetEntities();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying.front()->fireballAttack().targetPosition, Vector3(1, 2, 0));  // depth 0
    EXPECT_EQ(flying.front()->position().value, Vector3(1, 2, 0.5f));  // thrown from the hero
    Frame(0.5f);
    EXPECT_TRUE(game().GetGroup(GameMatcher::FireballAttack()).GetEntities().empty());
}

TEST_F(SkillsTest, TheCloneSummonsOneMinionNearTheHeroAndNothingWhileOneLives) {
    Use(clone);
    Frame();
    const auto minions = game().GetGroup(GameMatcher::Minion()).GetEntities();
    ASSERT_EQ(minions.size(), 1u);
    const Vector3 at = minions.front()->position().value;
    EXPECT_LE(std::sqrt(at.x * at.x + at.y * at.y), 1.5f + 1e-5f);
    EXPECT_FLOAT_EQ(clone->skillTimer().timer, CLONE_COOLDOWN - 0.1f);

    clone->ReplaceSkillTimer(0);
    minions.front()->isDestroyed(true);  // flagged in this frame: still there
    Use(clone);
    harness.Step(0.1f);
    cloneSystem.Execute();
    EXPECT_EQ(game().GetGroup(GameMatcher::Minion()).count(), 1);
    EXPECT_EQ(clone->skillTimer().timer, 0.0f);  // the cool-down is not spent
}

}  // namespace
