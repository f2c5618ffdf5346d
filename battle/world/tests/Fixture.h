#pragma once
// A headless engine, a fresh contexts root and the game's services: frames are stepped with a
// chosen dt and the systems under test, taken from the game's root list, are run after each step.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "battle/game/Game.h"
#include "core/gameservices/GameServiceBehaviours.h"
#include "core/gameservices/ViewServiceWithPool.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "startup/testing/TestServices.h"

class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() {
        harness.UseTemporaryResources();
        RegisterGameServiceBehaviours();
        services = std::make_unique<startup_testing::TestServices>(harness.dataPath().string());
        view = std::dynamic_pointer_cast<ViewServiceWithPool>(GameServices::View());
    }
    ~WorldFixture() override {
        view.reset();
        services.reset();
    }

    // One list of the entries named, in their places in the game's root list.
    void Systems(Feature& list, const std::vector<std::string_view>& names) {
        Game::CreateSystems(list, contexts(), names);
    }

    Contexts& contexts() { return Contexts::sharedInstance(); }
    GameContext& game() { return contexts().game(); }
    GameEntity* At(Vector3 position) {
        GameEntity* e = game().CreateEntity();
        e->AddPosition(position);
        return e;
    }

    engine::testing::HeadlessEngine harness;
    std::unique_ptr<startup_testing::TestServices> services;  // made once the resources are the test's
    std::shared_ptr<ViewServiceWithPool> view;
};
