// The hero's and the minions' movement, stance and blows, and the health system's deaths, pickups,
// experience, stage kills and combos, on a headless battle.
#include <vector>

#include "battle/enemies/tests/BattleFixture.h"
#include "battle/hero/HealthSystem.h"
#include "battle/hero/HeroSystems.h"
#include "battle/level/LevelExtensions.h"
#include "battle/views/CharacterViewControllers.h"
#include "battle/views/ViewBehaviours.h"
#include "battle/views/tests/CharacterTemplates.h"
#include "core/persistence/DatabaseService.h"
#include "ecs/gen/GameApi.gen.h"
#include "saving/SaveService.h"

namespace {

// Runs the fighting systems together with HealthSystem, so blows can be observed as lost health.
// The order of registration matters to the frame numbers below: the hero's stance check comes
// before his attack, the minions' check after theirs.
class HeroFightTest : public BattleFixture {
protected:
    HeroFightTest() {
        Run<HeroMovementSystem, MinionMovementSystem, MinionAttackSystem, MinionCheckAttackSystem, MinionLiveSystem,
            HeroCheckAttackSystem, HeroAttackSystem, HealthSystem>();
        // A sixteenth is exact in binary, so countdowns reach 0 without rounding error: 0.5 s is
        // exactly 8 frames.
        dt = 1.0f / 16;
    }
    // The frames (1-based) in which `enemy` lost health, over `frames` frames.
    std::vector<int> HitFrames(GameEntity* enemy, int frames) {
        // Health is compared once a frame, so several blows in one frame appear as a single entry.
        // The enemy needs enough health to outlive the count, because it is read after every
        // frame.
        std::vector<int> result;
        double health = enemy->health().health;
        for (int frame = 1; frame <= frames; ++frame) {
            Frame();
            if (enemy->health().health != health) result.push_back(frame);
            health = enemy->health().health;
        }
        return result;
    }
};

TEST_F(HeroFightTest, TheHeroWalksToTheNearestEnemyThenStrikesAtOnceAndEveryAttackTime) {
    RegisterViewBehaviours();  // the hero shown by its own view, whose character plays each blow
    views_testing::WriteFighterTemplate(harness, "Hero", "HeroViewController", 0.0f);
    views_testing::WriteCharacterTemplate(harness, "Prefabs/Character", "HeroView");
    GameEntity* hero = Hero({0, 0, 0});
    // The farther enemy is created first, so picking the nearer one cannot come from creation
    // order.
    GameEntity* far = Enemy({0, 6, 0}, 1000);
    GameEntity* near = Enemy({0, 3, 0}, 1000);
    Frame();
    ASSERT_TRUE(hero->hasMove());
    EXPECT_EQ(hero->move().targetPosition, Vector3(0, 3, 0));
    // Speed 2 over 3 units: in reach (1.5) after about 0.75 s, then a blow each 0.5 s (8 frames).
    const std::vector<int> blows = HitFrames(near, 40);
    // Stops the test before the gaps are read when fewer than three blows fell.
    ASSERT_GE(blows.size(), 3u);
    EXPECT_EQ(blows[1] - blows[0], 8);
    EXPECT_EQ(blows[2] - blows[1], 8);
    EXPECT_FALSE(hero->hasMove());
    EXPECT_TRUE(hero->hasAttack());
    // Each blow takes 10. The hero stops about 1.5 from the near enemy, which leaves the far one
    // roughly 4.5 away and untouched.
    EXPECT_EQ(near->health().health, 1000.0 - 10.0 * static_cast<double>(blows.size()));
    // The event goes out with every blow that strikes, so its count equals the number of blows.
    EXPECT_EQ(Sent("FirstHit"), static_cast<int>(blows.size()));
    EXPECT_EQ(far->health().health, 1000.0);
    // The reference cast throws if the hero's view has another kind of controller, which fails the
    // test.
    HeroView* character = dynamic_cast<HeroViewController&>(*hero->view().controller).characterView();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->animator()->GetTriggerCount("attack"), static_cast<int>(blows.size()));
}

TEST_F(HeroFightTest, AnEnemyInReachIsStruckInTheFrameTheStanceIsTaken) {
    GameEntity* hero = Hero({0, 0, 0});
    // The move points away to y = 5, so it is the enemy in reach, not an arrival, that ends it.
    hero->AddMove(Vector3{}, Vector3{0, 5, 0}, nullptr, 10.0f, 0.0f, Easing::EaseType::Lerp, false, 0);
    GameEntity* enemy = Enemy({1, 0, 0}, 1000);
    // The expired check timer gives the stance in frame 1 with a countdown of 0, and the attack
    // system, running later in that frame, strikes. The following blows come 8 frames apart; the
    // next would be in frame 25.
    EXPECT_EQ(HitFrames(enemy, 20), (std::vector<int>{1, 9, 17}));
    // Out of reach: the stance is dropped at the next check and no blow follows.
    enemy->ReplacePosition({0, 4, 0});
    // The blow due in frame 25 would be the fifth of these frames, by which time the stance has to
    // be gone. Walking up cannot bring a new blow so soon: closing from 4 units to 1.5 at speed 2
    // takes 1.25 s, or 20 frames.
    const std::vector<int> later = HitFrames(enemy, 10);
    EXPECT_TRUE(later.empty() || later == std::vector<int>{1}) << later.size();
}

TEST_F(HeroFightTest, EqualDistancesGoToTheFirstEnemyInGroupOrder) {
    std::vector<GameEntity*> enemies{Enemy({2, 0, 0}), Enemy({-2, 0, 0}), Enemy({0, 3, 0})};
    // From the origin the distances are 2, 2 and 3, so the tie goes to the first. From (0, 2) the
    // first two are about 2.83 away and the third is 1 away.
    EXPECT_EQ(NearestEnemy(enemies, {0, 0, 0}), enemies[0]);
    EXPECT_EQ(NearestEnemy(enemies, {0, 2, 0}), enemies[2]);
    EXPECT_EQ(NearestEnemy({}, {0, 0, 0}), nullptr);
}

TEST_F(HeroFightTest, APausedGameFreezesBlowsAndMinionsButPickupsStillFlyToTheHero) {
    GameEntity* hero = Hero({0, 0, 0});
    GameEntity* enemy = Enemy({1, 0, 0}, 1000);
    // An expired countdown: the blow is already due, and only the pause holds it back.
    hero->AddAttack(0.0f);
    // Far outside the leash, so in unpaused play this minion would be sent running to the hero.
    GameEntity* minion = LevelExtensions::CreateMinion({5, 5, 0});
    // The range test asks the pickups' view colliders (radius 1.5): their reach counts, and a
    // pickup without a view is not seen however near.
    harness.WriteResource("Prefabs/Pickup.json", R"({"name": "Pickup", "components": [
        {"type": "GameElementViewController"}, {"type": "CircleCollider2D", "radius": 1.5}]})");
    const auto pickupAt = [&](Vector3 at, bool withView) {
        GameEntity* p = game().CreateEntity();
        p->AddPosition(at);
        p->AddCollectibleProduct("gold", 1);
        if (withView) p->AddPrefab("Prefabs/Pickup");
        return p;
    };
    GameEntity* pickup = pickupAt({6, 6, 0}, true);
    GameEntity* reaching = pickupAt({0, 11, 0}, true);  // centre beyond 10, collider within
    // The collider decides at a radius of 10: the pickup at 11 reaches in to 9.5 and is taken,
    // this one only to 10.1 and is not.
    GameEntity* farPickup = pickupAt({0, 11.6f, 0}, true);
    GameEntity* noView = pickupAt({1, 1, 0}, false);
    game().gameState().isPause = true;
    // 48 frames are 3 s, longer than a minion's 2 s of life and six attack intervals, so a
    // countdown that ignored the pause would show.
    EXPECT_TRUE(HitFrames(enemy, 48).empty());
    EXPECT_EQ(minion->minionLive().timer, 2.0f);
    EXPECT_FALSE(minion->hasMove());
    ASSERT_TRUE(pickup->hasCollectCollectibleProduct());
    EXPECT_EQ(pickup->collectCollectibleProduct().targetEntity, hero);
    EXPECT_EQ(pickup->collectCollectibleProduct().dirMul, -1.0f);
    EXPECT_TRUE(reaching->hasCollectCollectibleProduct());
    EXPECT_FALSE(farPickup->hasCollectCollectibleProduct());
    EXPECT_FALSE(noView->hasCollectCollectibleProduct());

    game().gameState().isPause = false;
    // The blow held back since before the pause falls in the first frame of play.
    EXPECT_EQ(HitFrames(enemy, 1), std::vector<int>{1});
}

TEST_F(HeroFightTest, MinionsStrikeWithTheirOwnDamageAndVanishAfterTheirLifetime) {
    // The hero stands 4 units below the enemy's height, well out of reach, so any damage comes
    // from the minion.
    Hero({0, -3, 0});
    GameEntity* enemy = Enemy({0.5f, 1, 0}, 1000);
    GameEntity* minion = LevelExtensions::CreateMinion({0, 1, 0});
    // The Move lets the stance rule for moving fighters apply in the first frame, and keeps the
    // leash rule from acting in that frame although the hero is 4 units away.
    minion->AddMove(Vector3{0, 1, 0}, Vector3{0, 1.2f, 0}, nullptr, 5.0f, 0.0f, Easing::EaseType::Lerp, false, 0);
    Frame();
    ASSERT_TRUE(minion->hasAttack());  // the stance check runs after the minions' blows
    EXPECT_EQ(enemy->health().health, 1000.0);
    Frame();
    EXPECT_EQ(enemy->health().health, 1000.0 - 3.0);  // the minion's blow; the hero is out of reach
    // With the two frames before, this makes 31 frames, or 1.9375 s, one frame short of the end.
    Frames(29);  // 2 s of life in all (32 frames)
    EXPECT_FALSE(minion->isDestroyed());
    Frame();
    // The fixture removes marked entities within the frame, so the handle is checked for being
    // enabled and not for its flag.
    EXPECT_FALSE(minion->isEnabled());
}

// HealthSystem runs alone here, with hits put on by hand. With cleanup off, dead entities stay
// after the frame and their health and flags can still be read.
class HealthTest : public BattleFixture {
protected:
    HealthTest() {
        Run<HealthSystem>();
        cleanup = false;
    }
    int Pickups() { return static_cast<int>(game().GetGroup(GameMatcher::CollectibleProduct()).count()); }
};

TEST_F(HealthTest, BlowsLowerHealthAndDamageEqualToHealthKills) {
    // The two differ only in the blow: 10 - 9.5 leaves 0.5, while 10 - 10 leaves 0 and kills.
    GameEntity* hurt = Enemy({0, 0, 0}, 10);
    GameEntity* killed = Enemy({1, 0, 0}, 10);
    hurt->AddHit(9.5f);
    killed->AddHit(4);
    killed->ReplaceHit(10);  // blows add up before the system runs
    Frame();
    EXPECT_EQ(hurt->health().health, 0.5);
    EXPECT_FALSE(hurt->hasHit());
    EXPECT_FALSE(hurt->isDestroyed());
    EXPECT_EQ(killed->health().health, 0.0);
    EXPECT_TRUE(killed->isDestroyed());
    EXPECT_EQ(meta().stage().stageKillCount, 1);
    EXPECT_EQ(Xp(), 2.0);  // 2.9 truncated
    EXPECT_EQ(Pickups(), 3);  // a drop of 2.5
}

TEST_F(HealthTest, FourKillsInOneFrameMakeACombo) {
    struct Case {
        int kills;
        bool heroDies;
        int combo;
    };
    // Four is the smallest batch that makes a combo. In the second case three enemies and the hero
    // die together, four deaths in all, yet the combo stays 0 because the hero is not counted.
    for (const Case c : {Case{3, false, 0}, Case{3, true, 0}, Case{4, false, 4}, Case{6, false, 6}}) {
        SCOPED_TRACE(c.kills);
        // A batch below the threshold does not touch the combo, so each case has to start from 0
        // itself.
        game().ReplaceCombo(0);
        for (int i = 0; i < c.kills; ++i) Enemy({0, 0, 0}, 1)->AddHit(1);
        if (c.heroDies) Hero({0, 0, 0}, 1)->AddHit(5);
        Frame();
        EXPECT_EQ(game().combo().deadCount, c.combo);
        // Nothing else removes the dead hero while cleanup is off, and the next case must start
        // without one.
        if (GameEntity* hero = game().heroEntity()) hero->Destroy();
    }
}

TEST_F(HealthTest, PickupsFollowTheStagesDropAndSpreadFromTheKill) {
    Enemy({4.5f, 2, 0}, 1)->AddHit(1);
    Frame();
    const std::vector<GameEntity*> pickups = game().GetGroup(GameMatcher::CollectibleProduct()).GetEntities();
    ASSERT_EQ(pickups.size(), 3u);
    for (GameEntity* p : pickups) {
        EXPECT_EQ(p->collectibleProduct().id, "gold");
        EXPECT_EQ(p->collectibleProduct().amount, 1.0);
        EXPECT_EQ(p->prefab().path, "Prefabs/CollectibleProduct");
        const SpawnCollectibleProductComponent& spawn = p->spawnCollectibleProduct();
        EXPECT_EQ(spawn.startPosition, Vector3(4.5f, 2, 0));
        // The offset lies in the unit circle; the small excess allows for float rounding. The
        // comparison with the raw kill position holds because this point is inside the board and
        // clamping leaves it unchanged.
        EXPECT_LE((spawn.targetPosition - Vector3(4.5f, 2, 0)).magnitude(), 1.0001f);
        EXPECT_EQ(spawn.duration, 0.15f);
        EXPECT_EQ(spawn.delay, 0.5f);
    }
    meta().ReplaceStage(2, 0);  // a drop of 0
    Enemy({0, 0, 0}, 1)->AddHit(1);
    Frame();
    // The three pickups of the first kill are still there, as nothing collects them here, so an
    // unchanged count means the second kill dropped none.
    EXPECT_EQ(Pickups(), 3);
}

TEST_F(HealthTest, BlowsAtALeapingHeroWaitAndLandTogether) {
    GameEntity* hero = Hero({0, 0, 0}, 100);
    hero->AddLeapJump(Vector3{0, 3, 0}, 1.0f);
    hero->AddHit(5);
    Frame();
    // Adds to the waiting damage as a second blow would: 5 + 7 = 12, still unspent while the leap
    // lasts.
    hero->ReplaceHit(hero->hit().damage + 7);
    Frame();
    EXPECT_EQ(hero->health().health, 100.0);
    EXPECT_EQ(hero->hit().damage, 12.0f);
    hero->RemoveLeapJump();
    // Replacing Hit after the leap brings the hero back to the system, which takes 5 + 7 + 1 = 13
    // in one go: 100 - 13 = 87.
    hero->ReplaceHit(hero->hit().damage + 1);
    Frame();
    EXPECT_EQ(hero->health().health, 87.0);
    EXPECT_FALSE(hero->hasHit());
    // One event for the three gathered blows, since they were spent as a single hit.
    EXPECT_EQ(tutorialEvents, std::vector<std::string>{"HeroGetDamage"});
}

TEST_F(HealthTest, TheHerosDeathCountsNoKillAndPaysNothing) {
    GameEntity* hero = Hero({0, 0, 0}, 3);
    hero->AddHit(3);
    Frame();
    EXPECT_TRUE(hero->isDestroyed());
    EXPECT_EQ(hero->health().health, 0.0);
    EXPECT_EQ(Xp(), 0.0);
    EXPECT_EQ(meta().stage().stageKillCount, 0);
    EXPECT_EQ(Pickups(), 0);
    // The restart popup follows a second later on the default queue.
    EXPECT_TRUE(queues->DefaultQueue().HasAction());
    // Frame moves the clock and Update runs the queue, so both are needed for the wait to pass.
    // The limit on the loop turns a queue that never empties into a failed check instead of a
    // hang.
    for (int i = 0; i < 22 && queues->DefaultQueue().HasAction(); ++i) {
        Frame();
        queues->Update();
    }
    EXPECT_FALSE(queues->DefaultQueue().HasAction());
}

// Backs the save service with a real database in the harness's data folder, so a hero's health
// makes the full trip through saving and loading.
class HeroCreationTest : public BattleFixture {
protected:
    HeroCreationTest() {
        database = std::make_shared<DatabaseService>(harness.dataPath().string());
        save = std::make_shared<SaveService>(*database);
        locator->RegisterService<SaveService>(save);
        save->SetGameLaunched(true);
    }
    std::shared_ptr<DatabaseService> database;
    std::shared_ptr<SaveService> save;
};

TEST_F(HeroCreationTest, TheFirstHeroTakesASavedHealthOnlyWhenItIsPositive) {
    struct Case {
        const char* name;
        double savedHealth;  // < 0: saved while no hero existed (stored as 0)
        bool firstStart;
        double health;
    };
    // Only the first case meets both conditions, a first start and a positive saved health, and
    // gets 42.5. The other three fall back to the full 100.
    for (const Case c : {Case{"living hero", 42.5, true, 42.5}, Case{"not the first start", 42.5, false, 100},
                         Case{"no hero at the save", -1, true, 100}, Case{"a dead hero", 0, true, 100}}) {
        SCOPED_TRACE(c.name);
        // A saved health of 0 still creates a hero, which keeps the dead hero apart from the case
        // where none existed.
        if (c.savedHealth >= 0) {
            GameEntity* saved = Hero({0, 0, 0}, c.savedHealth);
            save->SaveHero(true);
            // The saved hero has to go before the new one is created, so that the health can come
            // only from the save.
            saved->Destroy();
        } else {
            // Saving without a hero overwrites the 42.5 left by the case before; otherwise this
            // first start would pick that value up.
            save->SaveHero(true);
        }
        GameEntity* hero = LevelExtensions::CreateHero({0, 4, 0}, c.firstStart);
        EXPECT_EQ(hero->health().health, c.health);
        EXPECT_EQ(hero->position().value, Vector3(0, 4, 0));
        EXPECT_EQ(hero->uniqueId().id.size(), 36u);
        hero->Destroy();
    }
}

}  // namespace
