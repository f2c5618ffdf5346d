// Stored preferences: values, persistence across restarts, atomic saves and unreadable files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::testing::HeadlessEngine;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(PlayerPrefsTest, ValuesKeepTheirTypeAndSurviveARestart) {
    HeadlessEngine h;
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    PlayerPrefs::SetInt("level", -42);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("name", "Zoë \"quoted\"");
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    // A key read as another type gives the default.
    EXPECT_EQ(PlayerPrefs::GetString("level", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetFloat("name", 2.5f), 2.5f);
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::filePath(), h.dataPath() / "prefs.json");

    h.Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), -42);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Zoë \"quoted\"");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));

    // Unsaved changes are lost on a restart without a quit; the quit saves them.
    PlayerPrefs::SetInt("unsaved", 1);
    h.Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    PlayerPrefs::SetInt("onQuit", 3);
    h.QueueQuit();
    h.Step();
    h.Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("onQuit"), 3);

    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    h.Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    EXPECT_TRUE(h.log().Lines().empty());
}

TEST(PlayerPrefsTest, SaveReplacesTheFileAtomically) {
    HeadlessEngine h;
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    const std::string first = ReadFile(h.dataPath() / "prefs.json");
    EXPECT_EQ(FilesIn(h.dataPath()), std::vector<fs::path>{"prefs.json"});  // no temporary left behind
    EXPECT_FALSE(nlohmann::json::parse(first).is_discarded());

    // When the new text cannot be written, the old file stays whole and the failure is logged.
    fs::create_directory(h.dataPath() / "prefs.json.tmp");
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Save();
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "prefs.json.tmp"));
    EXPECT_EQ(ReadFile(h.dataPath() / "prefs.json"), first);

    // Once writing works again the change is saved (it stayed pending).
    fs::remove(h.dataPath() / "prefs.json.tmp");
    PlayerPrefs::Save();
    h.Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST(PlayerPrefsTest, AnUnreadableFileIsMovedAsideAndDefaultsAreUsed) {
    const std::string deep = R"({"k":)" + std::string(10'000'000, '[') + std::string(10'000'000, ']') + "}";
    const std::string texts[] = {"{not json", "[1,2,3]", R"({"k":5})", R"({"k":{"int":"5"}})", R"({"k":{"int":1e12}})",
                                 // out of range for the type: never read as infinity, a wrapped or a clamped value
                                 R"({"k":{"float":1e300}})", R"({"k":{"float":-3.5e38}})", R"({"k":{"float":1e400}})",
                                 R"({"k":{"int":18446744073709551615}})", R"({"k":{"int":2147483648}})",
                                 // nested deeper than the project's JSON limit
                                 deep};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        HeadlessEngine h;
        std::ofstream(h.dataPath() / "prefs.json") << text;
        h.Restart();  // reads the file anew

        EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
        EXPECT_TRUE(h.log().Contains(LogLevel::Error, "moved to"));
        const fs::path aside = h.dataPath() / "prefs.json.corrupt-20260101T000000Z";
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(ReadFile(aside), text);  // kept as it was

        PlayerPrefs::SetInt("k", 9);
        PlayerPrefs::Save();
        h.Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("k"), 9);
        ASSERT_TRUE(fs::exists(aside));
    }
}

// Files other tools wrote: a leading byte-order mark is skipped, and every float text that reads back
// as a float (the largest one's shortest text lies just above it) is kept.
TEST(PlayerPrefsTest, AByteOrderMarkIsSkippedAndTheEntriesAreKept) {
    HeadlessEngine h;
    std::ofstream(h.dataPath() / "prefs.json")
        << "\xEF\xBB\xBF"
           R"({"level":{"int":5},"big":{"float":3.4028235e38},"low":{"float":-3.4028234e38},)"
        << R"("name":{"string":"x"}})";
    h.Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("big"), std::numeric_limits<float>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("low"), -std::numeric_limits<float>::max());
    EXPECT_EQ(PlayerPrefs::GetString("name"), "x");
    EXPECT_TRUE(h.log().Lines().empty());
    EXPECT_EQ(FilesIn(h.dataPath()), std::vector<fs::path>{"prefs.json"});
}

TEST(PlayerPrefsTest, TheDataFolderIsCreatedOnFirstUse) {
    HeadlessEngine h;
    const fs::path nested = h.dataPath() / "deep" / "er";
    engine::Application::persistentDataPath(nested.string());
    EXPECT_EQ(engine::Application::persistentDataPath(), nested.string());
    EXPECT_TRUE(fs::is_directory(nested));

    // The default lives under the user's data home, named after the product.
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", (h.dataPath() / "xdg").c_str(), 1);
    engine::Application::persistentDataPath("");
    engine::Application::productName("Probe");
    EXPECT_EQ(engine::Application::persistentDataPath(), (h.dataPath() / "xdg" / "Probe").string());
    EXPECT_TRUE(fs::is_directory(h.dataPath() / "xdg" / "Probe"));
    if (before) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
