#pragma once
// A headless battle: a fresh contexts root, small tuning tables, templates whose views carry a
// collider of radius 0 (so reach is measured between entity positions), the game's services, and
// the systems under test run after each engine step with the move, view and cleanup systems, each
// in its place in the game's root list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/game/Game.h"
#include "battle/world/GameElementViewController.h"
#include "core/config/ConfigManager.h"
#include "core/gameservices/GameServiceBehaviours.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/actionqueue/ActionQueueService.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/engine/Template.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "startup/testing/TestServices.h"
#include "tutorial/events/TutorialEvents.h"

// hero: reach 1.5, blow every 0.5 s, 10 damage per blow (HeroStats); enemies: reach 1, blow every
// 1 s, detection 4. Waves: 2 GreenBlob, then 1 Blob + 1 Big, ..., the fifth a boss wave.
inline constexpr const char* BATTLE_CONFIG = R"({
  "hero_config": {"HeroConfig": {"hit": 10, "health": 100, "speed": 2, "attackCheckRadius": 1.5, "attackTime": 0.5,
                                 "enemyKillXpGain": 2.9}},
  "enemy_config": {"EnemyConfig": {"speed": 1, "slowSpeed": 0.5, "attackCheckRadius": 1, "attackTime": 1,
                                   "heroDetectRadius": 4}},
  "skills_config": {"SkillsConfig": {"minionLiveTime": 2, "minionDamage": 3}},
  "Blob": {"EnemyTypeConfig": {"damage": 2, "health": 20}},
  "Big": {"EnemyTypeConfig": {"damage": 5, "health": 50}},
  "BigBoss": {"EnemyTypeConfig": {"damage": 8, "health": 100}},
  "wave_data": {"WaveConfig": {"waves": [
    {"gridNumber": 1, "enemyTypes": ["Blob"], "enemyAmounts": [2], "enemyDamageMultiplier": 1, "enemyHealthMultiplier": 1, "xpGain": 3.5, "isBossBattle": false, "waveTitle": "one"},
    {"gridNumber": 2, "enemyTypes": ["Blob", "Big"], "enemyAmounts": [1, 1], "enemyDamageMultiplier": 2, "enemyHealthMultiplier": 1.5, "xpGain": 4, "isBossBattle": false, "waveTitle": "two"},
    {"gridNumber": 2, "enemyTypes": ["Blob"], "enemyAmounts": [3], "enemyDamageMultiplier": 1, "enemyHealthMultiplier": 1, "xpGain": 4, "isBossBattle": false, "waveTitle": "three"},
    {"gridNumber": 3, "enemyTypes": ["Blob", "Big", "Blob"], "enemyAmounts": [1, 2, 5], "enemyDamageMultiplier": 1, "enemyHealthMultiplier": 1, "xpGain": 4, "isBossBattle": false, "waveTitle": "four"},
    {"gridNumber": 3, "enemyTypes": ["BigBoss"], "enemyAmounts": [1], "enemyDamageMultiplier": 1, "enemyHealthMultiplier": 1, "xpGain": 10, "isBossBattle": true, "waveTitle": "boss"}
  ]}},
  "stage_data": {"StageConfig": {"stages": [
    {"requiredWave": 10, "rewardChestId": "chest_1", "enemyDamage": 1, "enemyHealth": 1, "warEnemyDamage": 1, "warEnemyHealth": 1, "collectableDrop": 2.5, "collectTimer": 15},
    {"requiredWave": 20, "rewardChestId": "chest_2", "enemyDamage": 1, "enemyHealth": 1, "warEnemyDamage": 1, "warEnemyHealth": 1, "collectableDrop": 0, "collectTimer": 17}
  ]}}
})";

class BattleFixture : public ::testing::Test {
protected:
    BattleFixture() {
        Contexts::sharedInstance(nullptr);
        harness.UseTemporaryResources();
        RegisterGameServiceBehaviours();
        engine::BehaviourRegistry::Register<GameElementViewController>("GameElementViewController");
        for (const char* name : {"Hero", "Enemy", "Minion"})
            harness.WriteResource(std::string("Prefabs/") + name + ".json",
                                  std::string(R"({"name": ")") + name +
                                      R"(", "components": [{"type": "GameElementViewController"},
                                      {"type": "CircleCollider2D", "radius": 0}]})");
        services = std::make_unique<startup_testing::TestServices>(harness.dataPath().string());
        queues = GameServices::ActionQueue();
        EXPECT_TRUE(ConfigManager::LoadJsonData(BATTLE_CONFIG));
        meta().SetWave(1);
        meta().SetStage(1, 0);
        meta().SetLevelStats(1, 0);
        MetaEntity* xp = meta().CreateEntity();
        xp->AddUniqueId("xp");
        xp->AddCurrency(0);
        game().SetHeroStats(100, 10);
        game().CreateEntity()->AddGameState(false);
        TutorialEventDispatcher::AddAnyEventListener(
            {this, [this](const std::string& id, const TutorialEventData&) { tutorialEvents.push_back(id); }});
    }
    ~BattleFixture() override {
        TutorialEventDispatcher::RemoveAnyEventListener({this, [](const std::string&, const TutorialEventData&) {}});
        queues.reset();
        services.reset();
    }

    Contexts& contexts() { return Contexts::sharedInstance(); }
    GameContext& game() { return contexts().game(); }
    MetaContext& meta() { return contexts().meta(); }
    double Xp() { return CurrencyExtensions::GetCurrency(meta(), "xp"); }

    // `systems` with the move, view, event and cleanup entries, all in their places in the game's
    // root list (the views, and with them the colliders, follow their entities late in the frame).
    void Run(std::vector<std::string_view> systems) {
        systems.insert(systems.end(), {"MoveSystem", "ViewSystem", "GameEventSystems", "GameCleanupSystems"});
        Game::CreateSystems(pass_, contexts(), systems);
    }
    // One engine frame of `dt`, then one execute and cleanup pass.
    void Frame() {
        harness.Step(dt);
        static_cast<ecs::IExecuteSystem&>(pass_).Execute();
        if (cleanup) static_cast<ecs::ICleanupSystem&>(pass_).Cleanup();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    GameEntity* Hero(Vector3 position, double health = 100) {
        GameEntity* hero = game().CreateEntity();
        hero->AddHero(false, Vector2{});
        hero->AddPosition(position);
        hero->AddPrefab("Prefabs/Hero");
        hero->AddHealth(health);
        return hero;
    }
    GameEntity* Enemy(Vector3 position, double health = 20, double power = 2) {
        GameEntity* enemy = game().CreateEntity();
        enemy->AddEnemy(false, Vector2{});
        enemy->AddPosition(position);
        enemy->AddPrefab("Prefabs/Enemy");
        enemy->AddHealth(health);
        enemy->AddEnemyAttackPower(power);
        enemy->AddConfigId("Blob");
        return enemy;
    }

    engine::testing::HeadlessEngine harness;
    // The game's services, made once the resources are the test's.
    std::unique_ptr<startup_testing::TestServices> services;
    std::shared_ptr<ActionQueueService> queues;
    std::vector<std::string> tutorialEvents;  // the ids sent, in order
    int Sent(const std::string& id) const {
        return static_cast<int>(std::count(tutorialEvents.begin(), tutorialEvents.end(), id));
    }
    bool cleanup = true;  // false keeps flagged entities, as within one frame
    float dt = 0.05f;  // 1/16 where a timing is counted in frames (exact in binary)

private:
    Feature pass_;
};
