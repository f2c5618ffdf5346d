// Resource lookup by path without extension, refused paths, and settings assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

using engine::LogLevel;
using engine::Resources;
using engine::testing::HeadlessEngine;

TEST(ResourcesTest, FindsAFileWithAnyExtensionPreferringJson) {
    HeadlessEngine h;
    h.WriteResource("Data/Index.json", "[\"a\"]");
    h.WriteResource("Data/Index.txt", "text");
    h.WriteResource("Prefabs/VFX/Smoke.prefab", "smoke");
    h.WriteResource("Prefabs/VFX/Smoke.meta", "meta");  // name order picks .meta over .prefab

    EXPECT_EQ(Resources::LoadText("Data/Index"), "[\"a\"]");
    EXPECT_EQ(Resources::LoadText("Prefabs/VFX/Smoke"), "meta");
    EXPECT_TRUE(Resources::Exists("Data/Index"));
    // Missing resources yield none without a message; a name with its extension is not a match.
    EXPECT_FALSE(Resources::LoadText("Data/Missing").has_value());
    EXPECT_FALSE(Resources::LoadText("Nowhere/Index").has_value());
    EXPECT_FALSE(Resources::Exists("Data/Index.json"));
    EXPECT_FALSE(Resources::Exists("Data"));  // a folder is not a resource
    EXPECT_TRUE(h.log().Lines().empty());
}

TEST(ResourcesTest, RefusesPathsThatCouldLeaveTheFolder) {
    HeadlessEngine h;
    const auto root = h.UseTemporaryResources();
    // A real file just outside the resources folder, which the refused paths below would reach.
    std::ofstream(root.parent_path() / "secret.json") << "{}";
    h.WriteResource("Data/Inner/x.json", "{}");
    std::filesystem::create_directory_symlink(root.parent_path(), root / "Escape");

    for (const char* path : {"", "/etc/passwd", "../secret", "Data/../../secret", "Data\\..\\..\\secret",
                             "Data/Inner/../../../secret", "C:/secret", "\\secret"}) {
        SCOPED_TRACE(path);
        h.log().Clear();
        EXPECT_FALSE(Resources::LoadText(path).has_value());
        EXPECT_FALSE(Resources::Exists(path));
        EXPECT_TRUE(h.log().Contains(LogLevel::Error, std::string("\"") + path + "\""));
    }
    // A link inside the folder that points outside it is not followed.
    EXPECT_FALSE(Resources::LoadText("Escape/secret").has_value());
    // Names that merely contain dots are fine.
    h.WriteResource("Data/a..b.json", "ok");
    EXPECT_EQ(Resources::LoadText("Data/a..b"), "ok");
}

TEST(ResourcesTest, SettingsAssetsLoadAsOrderedObjectsOrLogAnError) {
    HeadlessEngine h;
    h.WriteResource("OrvelCoreSettings.json", R"({"zeta":1,"alpha":"x"})");
    h.WriteResource("Broken.json", R"({"zeta":)");
    h.WriteResource("List.json", "[1,2]");

    const auto settings = Resources::LoadSettingsJson("OrvelCoreSettings");
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->dump(), R"({"zeta":1,"alpha":"x"})");  // member order kept
    EXPECT_TRUE(h.log().Lines().empty());

    for (const char* name : {"Missing", "Broken", "List"}) {
        SCOPED_TRACE(name);
        h.log().Clear();
        EXPECT_FALSE(Resources::LoadSettingsJson(name).has_value());
        EXPECT_TRUE(h.log().Contains(LogLevel::Error, std::string("\"") + name + "\""));
    }
}

}  // namespace

TEST(ResourcesTest, AsynchronousLoadsFinishAfterTheirFrames) {
    HeadlessEngine h;
    h.WriteResource("Data/Index.json", "[]");

    // By default a load is done inside the call.
    auto atOnce = Resources::LoadTextAsync("Data/Index");
    EXPECT_TRUE(atOnce->isDone());
    EXPECT_EQ(atOnce->progress(), 1.0f);
    EXPECT_EQ(atOnce->text(), "[]");

    Resources::asyncLoadFrames(3);
    auto slow = Resources::LoadTextAsync("Data/Index");
    std::vector<float> fractions;
    while (!slow->isDone()) {
        EXPECT_FALSE(slow->text().has_value());
        fractions.push_back(slow->progress());
        h.Step();
    }
    EXPECT_EQ(fractions, (std::vector<float>{0.0f, 1.0f / 3.0f, 2.0f / 3.0f}));
    EXPECT_EQ(slow->text(), "[]");

    // Missing and refused paths finish the same way, without text.
    auto missing = Resources::LoadTextAsync("Data/Missing");
    auto refused = Resources::LoadTextAsync("../Data/Index");
    h.StepFrames(3);
    EXPECT_TRUE(missing->isDone() && refused->isDone());
    EXPECT_FALSE(missing->text().has_value());
    EXPECT_FALSE(refused->text().has_value());
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "\"../Data/Index\""));
}
