/*
 * Takes values through the service and the engine's stored preferences: what survives a reload,
 * what a key with unreadable text gives back, and what removal leaves. The single test is one
 * sequence on one store, so later steps rely on keys written by earlier ones.
 */
#include "core/persistence/PersistenceService.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

class PersistenceServiceTest : public ::testing::Test {
protected:
    // Stored preferences in the harness's temporary data folder, forgotten afterwards.
    engine::testing::HeadlessEngine harness;
    // Initialised from harness, so it must stay declared after it.
    engine::testing::LogCapture& log = harness.log();
};

TEST_F(PersistenceServiceTest, RecordsLiveInTheStoredPreferences) {
    PersistenceService store;
    store.OnInit();
    EXPECT_EQ(store.GetStatus(), ServiceStatus::INITIALIZED);

    EXPECT_EQ(store.Get("missing", 4), 4);
    EXPECT_FALSE(store.Has("missing"));
    store.Set("tutorial", std::vector<int>{1, 2}, true);
    store.Set("unsaved", 1.5f, false);
    ASSERT_TRUE(std::filesystem::exists(engine::PlayerPrefs::filePath()));

    // Reloading drops what was only in memory: "tutorial" was set with true and comes back from
    // the file, while "unsaved" was set with false and is gone.
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(store.Get("tutorial", std::vector<int>{}), (std::vector<int>{1, 2}));
    EXPECT_FALSE(store.Has("unsaved"));

    store.Set("broken", std::string("not a number"), false);
    EXPECT_EQ(store.Get("broken", 3), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"broken\""));
    // The copy holds the raw stored text, hence the quotes around the string.
    EXPECT_EQ(engine::PlayerPrefs::GetString("broken_corrupt"), "\"not a number\"");
    // A second unreadable text is kept beside the first; the same text again adds no copy.
    store.Set("broken", std::string("still not"), false);
    EXPECT_EQ(store.Get("broken", 3), 3);
    EXPECT_EQ(store.Get("broken", 3), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetString("broken_corrupt"), "\"not a number\"");
    EXPECT_EQ(engine::PlayerPrefs::GetString("broken_corrupt_2"), "\"still not\"");
    EXPECT_FALSE(store.Has("broken_corrupt_3"));

    store.Remove("tutorial");
    EXPECT_FALSE(store.Has("tutorial"));
    store.RemoveAll();
    EXPECT_FALSE(store.Has("broken"));
}

}  // namespace
