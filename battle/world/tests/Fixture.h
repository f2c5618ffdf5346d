#pragma once
// A headless engine, a fresh contexts root and a game locator with the time and view services:
// frames are stepped with a chosen dt and the systems under test are run after each step.
#include <gtest/gtest.h>

#include <memory>

#include "core/gameservices/GameServiceBehaviours.h"
#include "core/gameservices/TimeService.h"
#include "core/gameservices/ViewServiceWithPool.h"
#include "core/services/AppServices.h"
#include "core/services/HostService.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/testing/HeadlessEngine.h"

class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() {
        harness.UseTemporaryResources();
        RegisterGameServiceBehaviours();
        auto locator = std::make_shared<ServiceLocator>();
        auto time = std::make_shared<TimeService>();
        time->OnInit();
        view = std::make_shared<ViewServiceWithPool>();
        view->OnInit();
        locator->RegisterService<ITimeService>(time);
        locator->RegisterService<IViewService>(view);
        GameServices::SetLocator(locator);
    }
    // The harness, destroyed after this, takes the views down before the contexts root is reset.
    ~WorldFixture() override { GameServices::SetLocator(nullptr); }

    Contexts& contexts() { return Contexts::sharedInstance(); }
    GameContext& game() { return contexts().game(); }
    GameEntity* At(Vector3 position) {
        GameEntity* e = game().CreateEntity();
        e->AddPosition(position);
        return e;
    }

    engine::testing::HeadlessEngine harness;
    std::shared_ptr<ViewServiceWithPool> view;
};
