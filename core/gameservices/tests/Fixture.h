#pragma once
// A headless engine with temporary resources, the host and the game context, for the service tests.
#include <memory>

#include "core/gameservices/GameServiceBehaviours.h"
#include "core/services/HostService.h"
#include "ecs/events/Contexts.h"
#include "platform/engine/testing/HeadlessEngine.h"

class GameServicesFixture : public ::testing::Test {
protected:
    GameServicesFixture() : host(std::make_shared<HostService>()) {
        host->OnInit();
        harness.UseTemporaryResources();
        RegisterGameServiceBehaviours();
    }

    GameContext& game() { return Contexts::sharedInstance().game(); }

    engine::testing::HeadlessEngine harness;
    std::shared_ptr<HostService> host;
};
