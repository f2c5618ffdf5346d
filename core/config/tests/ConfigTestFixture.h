#pragma once
// A headless engine with its log captured; its process reset gives each test a fresh contexts root.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "platform/engine/testing/HeadlessEngine.h"

class ConfigFixture : public ::testing::Test {
protected:
    ConfigContext& config() { return Contexts::sharedInstance().config(); }
    std::vector<std::string> Errors() { return harness.log().Texts(engine::LogLevel::Error); }

    engine::testing::HeadlessEngine harness;
};
