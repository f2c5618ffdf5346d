/*
 * Checks how the core settings asset is found, parsed and kept. Instance keeps the first asset
 * that reads and returns that same object from then on, while Load parses the resource again on
 * each call. The tests swap the shipped resources for temporary ones to reach the missing and
 * malformed cases, and read the captured log to tell a silent absence from a reported error.
 */
#include <gtest/gtest.h>

#include "core/services/CoreSettings.h"
#include "platform/engine/testing/HeadlessEngine.h"

using engine::LogLevel;

namespace {

class CoreSettingsTest : public ::testing::Test {
protected:
    engine::testing::HeadlessEngine harness;  // forgets the kept asset before and after
};

TEST_F(CoreSettingsTest, ReadsTheShippedAsset) {
    CoreSettings* settings = CoreSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->bundleId, "com.orvel.game");
    EXPECT_FALSE(settings->buildNumber.empty());
    EXPECT_EQ(settings->VisibleName(), "Core");
    EXPECT_EQ(settings->Priority(), -1);
    EXPECT_EQ(CoreSettings::Instance(), settings);  // kept
}

TEST_F(CoreSettingsTest, AMissingAssetIsRetriedOnEveryUse) {
    // From here on resources come from a temporary place that does not hold the asset yet, so the
    // first Instance call finds nothing.
    harness.UseTemporaryResources();
    EXPECT_EQ(CoreSettings::Instance(), nullptr);
    EXPECT_TRUE(harness.log().Lines().empty());  // missing is not an error

    harness.WriteResource("OrvelCoreSettings.json",
                          R"({"bundleId":"com.example","iosAppId":"42","sha1":"a","sha256":"b","buildNumber":"417",)"
                          R"("branch":"release","unknown":1})");
    // The earlier null was not kept, so the asset written since is picked up. Its "unknown" key
    // has no matching field and does not stop the read.
    CoreSettings* settings = CoreSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->bundleId, "com.example");
    EXPECT_EQ(settings->iosAppId, "42");
    EXPECT_EQ(settings->sha1, "a");
    EXPECT_EQ(settings->sha256, "b");
    EXPECT_EQ(settings->buildNumber, "417");
    EXPECT_EQ(settings->branch, "release");

    // Load reads afresh and keeps nothing.
    harness.WriteResource("OrvelCoreSettings.json", R"({"buildNumber":"418"})");
    EXPECT_EQ(CoreSettings::Load()->buildNumber, "418");
    // The kept object still says 417 although the resource now says 418: a changed asset does not
    // reach code that goes through Instance.
    EXPECT_EQ(CoreSettings::Instance()->buildNumber, "417");
}

TEST_F(CoreSettingsTest, AnAssetThatDoesNotReadGivesNoneAndAnError) {
    harness.UseTemporaryResources();
    // The asset exists and is valid JSON, but an object stands where a string is expected. Unlike
    // a missing asset, this is logged as an error.
    harness.WriteResource("OrvelCoreSettings.json", R"({"buildNumber":{"major":1}})");
    EXPECT_EQ(CoreSettings::Instance(), nullptr);
    EXPECT_TRUE(harness.log().Contains(LogLevel::Error, "OrvelCoreSettings"));
}

TEST_F(CoreSettingsTest, FillFieldsOverwritesOnlyTheNamedFields) {
    CoreSettings settings;
    settings.branch = "main";
    settings.FillFields(R"({"buildNumber":"9","Priority":5})");
    EXPECT_EQ(settings.buildNumber, "9");
    EXPECT_EQ(settings.branch, "main");
    settings.FillFields("not json");
    // A wrong type for one field leaves the old value. This call and the unparsable text before it
    // log one error each, which makes the two counted below; neither throws.
    settings.FillFields(R"({"branch":7})");
    EXPECT_EQ(settings.branch, "main");
    EXPECT_EQ(harness.log().Texts(LogLevel::Error).size(), 2u);
}

}  // namespace
