/*
 * Prepares a complete small game in the constructor, in an order the later steps lean on: resource
 * folder, behaviour types, services, templates, configuration and finally the systems. A test
 * describes entities through Viewed or Enemy, calls Frame to have their views made, and reaches a
 * view through ViewOf. TearDown turns logged warnings and errors into failures, so a wrong part
 * path that gets logged fails a test even if no expectation looks at it.
 */
#pragma once
// A headless engine with the game's services, the view system and the game's event systems (from
// the game's root list), and small templates of each battle view: Frame() runs the systems (views
// made, events delivered) and then one engine frame (the views' own per-frame steps).
#include <gtest/gtest.h>

#include <memory>

#include "CharacterTemplates.h"
#include "battle/game/Game.h"
#include "battle/views/ViewBehaviours.h"
#include "battle/world/WorldBehaviours.h"
#include "core/config/ConfigManager.h"
#include "core/gameservices/GameServiceBehaviours.h"
#include "core/gameservices/ViewController.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/Feature.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "startup/testing/TestServices.h"

class ViewsFixture : public ::testing::Test {
protected:
    ViewsFixture() {
        // Comes before the first WriteResource, so the files written below land in the temporary
        // folder.
        harness.UseTemporaryResources();
        harness.WriteResource("Tutorial/TutorialFlows.json", R"({"flows": []})");  // the services' tutorial
        RegisterGameServiceBehaviours();
        RegisterWorldBehaviours();
        RegisterViewBehaviours();
        services = std::make_unique<startup_testing::TestServices>(harness.dataPath().string());
        WriteTemplates();
        ConfigManager::LoadJsonData(R"({
            "GreenBlob": {"Prefab": {"path": "Prefabs/Characters/GreenBlob"}},
            "Octopus": {"Prefab": {"path": "Prefabs/Characters/Octopus"}}})");
        // Picks two entries of the game's list by name; the tests set moves, positions and health
        // by hand.
        Game::CreateSystems(pass, contexts(), {"ViewSystem", "GameEventSystems"});
    }
    // Lets the services go while the systems and the engine still exist; left to member order, the
    // systems would go first.
    ~ViewsFixture() override { services.reset(); }
    // The templates and the views agree: nothing is missing, no parameter unknown.
    void TearDown() override {
        // Anything above or below Info counts as a failure, with the logged text as its message.
        for (const auto& line : harness.log().Lines())
            if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text;
    }

    Contexts& contexts() { return Contexts::sharedInstance(); }
    GameContext& game() { return contexts().game(); }
    void Pass() { static_cast<ecs::IExecuteSystem&>(pass).Execute(); }
    // The order matters: a view made by the systems gets its first engine step within the same
    // call.
    void Frame() {
        Pass();
        harness.Step();
    }
    // Only asks for a view by prefab path; there is none until the systems have run, so call Frame
    // or Pass before ViewOf.
    GameEntity* Viewed(const char* prefab, Vector3 position) {
        GameEntity* e = game().CreateEntity();
        e->AddPosition(position);
        e->AddPrefab(prefab);
        return e;
    }
    // The type must be a key of the configuration loaded in the constructor, GreenBlob or Octopus,
    // which gives the path of the character's template.
    GameEntity* Enemy(const char* type, Vector3 position) {
        GameEntity* e = Viewed("Prefabs/Enemy", position);
        e->AddEnemy(false, Vector2{});
        e->AddConfigId(type);
        return e;
    }
    template <class T>
    static T& ViewOf(GameEntity& e) {
        // The entity must already have a view. A view of another kind throws, which gtest reports
        // as a failed test, so callers can use the reference unchecked.
        auto* view = dynamic_cast<T*>(e.view().controller);
        if (view == nullptr) throw std::logic_error("the entity's view is of another kind");
        return *view;
    }

    // Declared first and therefore destroyed last, after the systems and the services.
    engine::testing::HeadlessEngine harness;
    std::unique_ptr<startup_testing::TestServices> services;  // made once the resources are the test's
    Feature pass;

private:
    void WriteTemplates() {
        using views_testing::WriteCharacterTemplate;
        using views_testing::WriteFighterTemplate;
        // These names get "Prefabs/" put in front, while the character templates below are given
        // their whole path.
        WriteFighterTemplate(harness, "Hero", "HeroViewController", 0.4f);
        WriteFighterTemplate(harness, "Minion", "MinionViewController", 0.3f);
        WriteFighterTemplate(harness, "Enemy", "EnemyViewController", 0.4f);
        WriteFighterTemplate(harness, "SpecialEnemy", "SpecialEnemyViewController", 0.4f);
        WriteCharacterTemplate(harness, "Prefabs/Character", "HeroView");
        WriteCharacterTemplate(harness, "Prefabs/CharacterMinion", "MinionView");
        WriteCharacterTemplate(harness, "Prefabs/CharacterSpecialEnemy", "HeroView");
        WriteCharacterTemplate(harness, "Prefabs/Characters/GreenBlob", "HeroView");
        WriteCharacterTemplate(harness, "Prefabs/Characters/Octopus", "HeroView");
        // Names no part paths, so the view has to find its sprite and collider by type.
        harness.WriteResource("Prefabs/CollectibleProduct.json", R"({"name": "CollectibleProduct", "components": [
            {"type": "CollectibleProductViewController"}, {"type": "SpriteRenderer"},
            {"type": "CircleCollider2D", "radius": 0.25}]})");
        harness.WriteResource("Prefabs/FingerTrail.json", R"({"name": "FingerTrail", "components": [
            {"type": "FingerTrailView", "toolSprite": "Tool"}, {"type": "TrailRenderer", "minVertexDistance": 0}],
          "children": [{"name": "Tool", "components": [{"type": "SpriteRenderer"}]}]})");
        harness.WriteResource("Prefabs/GridBoard_1.json", R"({"name": "GridBoard_1", "components": [
            {"type": "BoardViewController"}, {"type": "BoardViewModel"}]})");
    }
};
