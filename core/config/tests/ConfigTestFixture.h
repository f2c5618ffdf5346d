#pragma once
// A headless engine with its log captured, and a fresh contexts root for each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "platform/engine/testing/HeadlessEngine.h"

class ConfigFixture : public ::testing::Test {
protected:
    ConfigFixture() { Contexts::sharedInstance(std::make_unique<Contexts>()); }
    ~ConfigFixture() override { Contexts::sharedInstance(nullptr); }

    ConfigContext& config() { return Contexts::sharedInstance().config(); }
    std::vector<std::string> Errors() { return harness.log().Texts(engine::LogLevel::Error); }

    engine::testing::HeadlessEngine harness;
};
