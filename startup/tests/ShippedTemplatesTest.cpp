// The shipped templates: every file under Prefabs/ builds through the registered behaviour types
// without a logged line, and every template path that the data files name is one of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "startup/BehaviourTypes.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

namespace fs = std::filesystem;

// Walks the folder recursively and gives each .json file as a path relative to the resource root,
// without extension and with forward slashes: Prefabs/UI/Shop.json becomes "Prefabs/UI/Shop", the
// form in which the data files name templates.
std::set<std::string> ShippedTemplatePaths() {
    std::set<std::string> paths;
    const fs::path folder = engine::Resources::root() / "Prefabs";
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const fs::path relative = fs::relative(entry.path(), engine::Resources::root());
        paths.insert((relative.parent_path() / relative.stem()).generic_string());
    }
    return paths;
}

TEST(ShippedTemplatesTest, EveryTemplateBuildsAndEveryNamedOneExists) {
    engine::testing::HeadlessEngine h;
    RegisterBehaviourTypes();
    const auto shipped = ShippedTemplatePaths();
    // With an empty set the loop below would pass without building anything.
    ASSERT_FALSE(shipped.empty());
    for (const auto& path : shipped) {
        const auto tpl = engine::Template::Load(path);
        // Ends the test on null, since the next line dereferences tpl.
        ASSERT_NE(tpl, nullptr) << path;
        engine::SceneObject* copy = tpl->Instantiate();
        copy->SetActive(true);
        EXPECT_EQ(copy->name(), fs::path(path).filename().string()) << path;
    }
    // Read after the loop, so lines from loading, instantiating and activating all count, at every
    // log level.
    for (const auto& line : h.log().Lines()) ADD_FAILURE() << line.text;

    // The pattern itself contains )", which would end a plain R"( literal, hence the re delimiter.
    // Group 1 is the path without its quotes.
    const std::regex named(R"re("(Prefabs/[^"]+)")re");
    for (const auto& entry : fs::directory_iterator(engine::Resources::root() / "Data")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The regex iterators point into this string, so it must outlive the loop.
        const std::string s = text.str();
        for (auto it = std::sregex_iterator(s.begin(), s.end(), named); it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(shipped.count((*it)[1].str())) << entry.path().filename() << " names " << (*it)[1].str();
    }
}

}  // namespace
