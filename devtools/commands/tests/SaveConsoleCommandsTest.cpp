// "reset_game" from the console's table: the player's data goes, the engine is asked to quit, and
// nothing is written afterwards, not even by the shut-down save.
#include <gtest/gtest.h>

#include "saving/tests/SavingFixture.h"
#include "devtools/commands/SaveConsoleCommands.h"
#include "devtools/console/OrvelConsoleCommandAttribute.h"
#include "platform/engine/Application.h"

namespace {

class SaveConsoleCommandsTest : public saving_testing::SavingFixture {};

TEST_F(SaveConsoleCommandsTest, ResetGameDeletesTheDataAndNothingIsSavedAfterIt) {
    RunLoad();
    save->SetGameLaunched(true);
    save->SaveAll();
    ASSERT_TRUE(FileRecord("meta_data"));

    RegisterSaveConsoleCommands();
    const OrvelConsoleCommandDeclaration* command = OrvelConsoleDeclarations::FindCommand("reset_game");
    ASSERT_NE(command, nullptr);
    command->method();
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_FALSE(FileRecord("meta_data"));

    const int saves = SaveCount();
    harness.QueuePause(true);
    harness.Step();  // the pause save, and the quit
    GameServices::Destroy();
    EXPECT_EQ(SaveCount(), saves);
    EXPECT_FALSE(FileRecord("meta_data"));
    EXPECT_FALSE(FileRecord("hero_data"));
    EXPECT_FALSE(FileRecord("core_persistence"));
}

TEST_F(SaveConsoleCommandsTest, ResetGameBeforeTheGameServicesDeletesNothing) {
    RunLoad();
    save->SetGameLaunched(true);
    GameServices::Destroy();  // saves, then the game services are gone
    ASSERT_TRUE(FileRecord("meta_data"));

    RegisterSaveConsoleCommands();
    OrvelConsoleDeclarations::FindCommand("reset_game")->method();
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "reset_game"));
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_TRUE(FileRecord("meta_data"));
}

}  // namespace
