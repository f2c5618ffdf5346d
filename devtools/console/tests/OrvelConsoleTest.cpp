// The console's registry and line runner over a small module of declarations: conversion and its
// refusals, usage texts, variables, help and cmdlist, quick access and aliases, and the history.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/console/OrvelConsole.h"
#include "devtools/console/OrvelConsoleCommandAttribute.h"
#include "devtools/console/OrvelConsoleErrors.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

// The declared commands are plain functions without state of their own, so they report here. The
// list outlives a test and has to be cleared before the next one.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

void Generic(const std::string& title, const std::string& text, const std::string& buttonText) {
    Calls().push_back(title + "|" + text + "|" + buttonText);
}
// std::to_string writes six decimals, so an amount of 100 is recorded as "100.000000".
void Spend(const std::string& currencyId, double amount) {
    Calls().push_back(currencyId + "|" + std::to_string(amount));
}
void Count(int count) { Calls().push_back("count " + std::to_string(count)); }
void Pace(float pace) { Calls().push_back("pace " + std::to_string(pace)); }
void Flag(bool on) { Calls().push_back(on ? "on" : "off"); }

// Backs both variables "speed" and "shared", so setting one changes what the other reads.
float speed = 1.0f;
float Speed() { return speed; }
void Speed(float value) { speed = value; }

// The gap between 0 and 3 lets a test tell an enumerator's number from its position: 1 is a
// position here but not a value.
enum class Mode {
    Slow = 0,
    Fast = 3
};
Mode mode = Mode::Slow;
Mode GetMode() { return mode; }
void SetMode(Mode value) { mode = value; }

// Both the getter and the setter throw, so reading and setting can each be tested for failure.
int Locked() { throw std::runtime_error("the level is locked"); }
void SetLocked(int) { throw std::runtime_error("the level is locked"); }

// The module the tests collect: commands of every parameter type, variables, completions and
// quick-access entries.
void DeclareModule() {
    // Declarations have to be made before Initialize, which collects them. Their order matters,
    // because listings and completions are expected to follow it.
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("generic"), &Generic,
                                             {"title", "text", "buttonText"});
    OrvelConsoleDeclarations::DeclareCommand(
        OrvelConsoleCommandAttribute("spend"), &Spend,
        {"currencyId", {"amount", OrvelConsoleParameterAttribute("How much to take")}},
        OrvelConsoleDescriptionAttribute("Takes currency"));
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("count"), &Count, {"count"});
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("pace"), &Pace, {"pace"});
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("flag"), &Flag, {"on"});
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("fail"),
                                             [] { throw std::runtime_error("the wallet is locked"); });
    // The same id is declared as a variable below. A command and a variable may share an id, while
    // two commands may not.
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("shared"), [] { Calls().push_back("cmd"); });
    OrvelConsoleDeclarations::DeclareVariable<float>(OrvelConsolePropertyAttribute("speed"), &Speed, &Speed,
                                                     OrvelConsoleDescriptionAttribute("How fast"));
    OrvelConsoleDeclarations::DeclareVariable<float>(OrvelConsolePropertyAttribute("shared"), &Speed, &Speed);
    OrvelConsoleDeclarations::DeclareEnumVariable<Mode>(OrvelConsolePropertyAttribute("mode"), "Mode",
                                                        {{"Slow", 0}, {"Fast", 3}}, &GetMode, &SetMode);
    OrvelConsoleDeclarations::DeclareVariable<int>(OrvelConsolePropertyAttribute("locked"), &Locked, &SetLocked);
    // One completion function serves several targets. The last pair names no declared command or
    // variable, and Initialize is expected to accept that.
    OrvelConsoleDeclarations::DeclareAutoComplete({{"spend", "currencyId"}, {"mode", "value"}, {"missing", "x"}},
                                                  [](const std::string& text) {
                                                      return std::vector<std::string>{"gold:" + text, "gems:" + text};
                                                  });
    OrvelConsoleDeclarations::DeclareQuickAccess(OrvelConsoleQuickAccessAttribute("Cheats", 5), "Rich",
                                                 [] { Calls().push_back("rich"); });
    // An empty category name ends up under "Default".
    OrvelConsoleDeclarations::DeclareQuickAccess(OrvelConsoleQuickAccessAttribute("", 0), "Plain",
                                                 [] { Calls().push_back("plain"); });
    OrvelConsoleDeclarations::DeclareQuickAccess(OrvelConsoleQuickAccessAttribute("Cheats", -1), "Poor",
                                                 [] { throw std::runtime_error("no wallet"); });
    OrvelConsoleDeclarations::DeclareQuickAccess(OrvelConsoleQuickAccessAttribute("Cheats", 5), "Richer",
                                                 [] { Calls().push_back("richer"); });
}

// The harness is a member, so the engine is running before SetUp declares the module and
// initialises the console, and it lasts until the test is over.
class OrvelConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorded calls, speed and mode are globals that survive from one test to the next,
        // so each test resets them first.
        Calls().clear();
        speed = 1.0f;
        mode = Mode::Slow;
        DeclareModule();
        console().Initialize();
    }

    static OrvelConsole& console() { return OrvelConsole::Instance(); }
    // What the console's log gained while `line` ran.
    static std::string Run(const std::string& line) {
        // Remembers the old length and returns what follows it. This relies on the log only
        // growing: after a line such as "clear" the offset could lie past the end and substr would
        // throw.
        const std::size_t before = OrvelConsole::Logger().Content().size();
        console().Execute(line);
        return OrvelConsole::Logger().Content().substr(before);
    }

    engine::testing::HeadlessEngine harness;
};

// A line that runs adds just its echo to the log; a refused one adds a heading, the reason and the
// usage text, and the command is not called.
TEST_F(OrvelConsoleTest, ArgumentsAreConvertedOrTheLineRunsNothingAndSaysWhy) {
    EXPECT_EQ(Run("spend gold 100"), "] spend gold 100\n");
    EXPECT_EQ(Run("generic \"Big news\" \"A long text\" OK"), "] generic \"Big news\" \"A long text\" OK\n");
    // A leading plus sign is accepted for whole numbers, an exponent for floats, and booleans are
    // read without regard to case.
    EXPECT_EQ(Run("count +7"), "] count +7\n");
    EXPECT_EQ(Run("pace -2.5e1"), "] pace -2.5e1\n");
    EXPECT_EQ(Run("flag TRUE"), "] flag TRUE\n");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"gold|100.000000", "Big news|A long text|OK", "count 7",
                                                 "pace -25.000000", "on"}));

    // The usage line is followed by a line for each parameter that has a description; here that is
    // "amount" and not "currencyId".
    const std::string spendUsage =
        "Description: Takes currency\nUsage: spend <currencyId:string> <amount:double> \namount: How much to take\n";
    // A number must fill the whole token, so "100abc" is refused. Range is checked against the
    // parameter's own type: 3.5e38 fits a double but exceeds the largest float, about 3.4e38,
    // while 1e999 is too large even for a double.
    const struct {
        const char* line;
        const char* why;
        std::string usage;
    } refused[] = {
        {"spend gold NaN", "amount: \"NaN\" is not a finite number", spendUsage},
        {"spend gold inf", "amount: \"inf\" is not a finite number", spendUsage},
        {"spend gold 100abc", "amount: \"100abc\" is not a number", spendUsage},
        {"spend gold 1e999", "amount: \"1e999\" is outside the range of a double", spendUsage},
        {"spend gold", "spend takes 2 arguments, 1 given", spendUsage},
        {"spend gold 1 2", "spend takes 2 arguments, 3 given", spendUsage},
        {"count 3.5", "count: \"3.5\" is not a whole number from -2147483648 to 2147483647",
         "Description: \nUsage: count <count:int> \n"},
        {"count 99999999999", "count: \"99999999999\" is not a whole number from -2147483648 to 2147483647",
         "Description: \nUsage: count <count:int> \n"},
        {"pace 1e300", "pace: \"1e300\" is outside the range of a float", "Description: \nUsage: pace <pace:float> \n"},
        {"pace 3.5e38", "pace: \"3.5e38\" is outside the range of a float", "Description: \nUsage: pace <pace:float> \n"},
        {"pace -1e39", "pace: \"-1e39\" is outside the range of a float", "Description: \nUsage: pace <pace:float> \n"},
        {"flag yes", "on: \"yes\" is not true or false", "Description: \nUsage: flag <on:bool> \n"},
        {"generic a b", "generic takes 3 arguments, 2 given",
         "Description: \nUsage: generic <title:string> <text:string> <buttonText:string> \n"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Run(c.line),
                  std::string("] ") + c.line + "\n<color=red>Invalid parameters</color>\n" + c.why + "\n" + c.usage);
    }
    // The five are the successful lines at the top of the test.
    EXPECT_EQ(Calls().size(), 5u);  // nothing more ran

    // An exception from a command does not leave Execute; its message becomes the second error
    // line.
    EXPECT_EQ(Run("fail"), "] fail\n<color=red>Execution failed</color>\n<color=red>the wallet is locked</color>\n");
    EXPECT_EQ(Run("nothing here"), "] nothing here\n<color=red>Invalid command</color>\n");
    // A blank line is echoed as the bare prompt, without the space that normally follows it.
    EXPECT_EQ(Run("   "), "]\n");
}

// One argument sets a variable silently. With none, or with more than one, its value is printed
// and nothing changes, so "speed 2 3" still reports 0.5.
TEST_F(OrvelConsoleTest, VariablesAreReadSetAndShareIdsWithCommands) {
    EXPECT_EQ(Run("speed"), "] speed\nspeed: 1\n");
    EXPECT_EQ(Run("speed 0.5"), "] speed 0.5\n");
    EXPECT_EQ(speed, 0.5f);
    EXPECT_EQ(Run("speed 2 3"), "] speed 2 3\nspeed: 0.5\n");
    // A variable's usage has its own layout: the id, the type and then the description.
    EXPECT_EQ(Run("speed fast"),
              "] speed fast\n<color=red>Invalid parameters</color>\nspeed: \"fast\" is not a number\n"
              "speed\nUsage: speed <float>\nHow fast\n");
    EXPECT_EQ(speed, 0.5f);

    // An enum variable takes an enumerator's name or its number, and prints the name.
    EXPECT_EQ(Run("mode Fast"), "] mode Fast\n");
    EXPECT_EQ(mode, Mode::Fast);
    EXPECT_EQ(Run("mode 0"), "] mode 0\n");
    EXPECT_EQ(Run("mode"), "] mode\nmode: Slow\n");
    EXPECT_NE(Run("mode fast").find("Invalid parameters"), std::string::npos);  // names are case-sensitive
    EXPECT_NE(Run("mode 1").find("Invalid parameters"), std::string::npos);  // no value has the number 1
    // Slow was set by "mode 0" above, and neither refused line changed it.
    EXPECT_EQ(mode, Mode::Slow);

    // The argument 2 converts, so this failure comes from the setter; the next line gets its
    // failure from the getter.
    EXPECT_EQ(Run("locked 2"),
              "] locked 2\n<color=red>Execution failed</color>\n<color=red>the level is locked</color>\n");
    EXPECT_EQ(Run("locked"), "] locked\n<color=red>Execution failed</color>\n<color=red>the level is locked</color>\n");

    // With a shared id the command wins: it ran, and the variable was not printed.
    Run("shared");
    EXPECT_EQ(Calls(), std::vector<std::string>{"cmd"});
}

TEST_F(OrvelConsoleTest, HelpCmdListCompletionsAndQuickAccess) {
    // The console's own commands first, then the module, both in declaration order.
    EXPECT_EQ(console().GetCommands("l"),
              (std::vector<std::string>{"help", "cmdlist", "clear_history", "clear", "flag", "fail", "locked"}));
    // The text may occur anywhere in an id, as "l" does in "help" and "flag" above; it need not be
    // the beginning.
    EXPECT_EQ(console().GetCommands("sp"), (std::vector<std::string>{"spend", "speed"}));
    // The shared id is listed twice, once for the command and once for the variable.
    EXPECT_EQ(console().GetCommands("sh"), (std::vector<std::string>{"shared", "shared"}));
    EXPECT_EQ(console().maxIdLength, 13);  // "clear_history"

    EXPECT_EQ(Run("help help"),
              "] help help\nDescription: Command to provide more information about other commands.\n"
              "Usage: help <cmd:string> \ncmd: Command ID\n");
    EXPECT_EQ(Run("help speed"), "] help speed\nspeed\nUsage: speed <float>\nHow fast\n");
    EXPECT_EQ(Run("help nope"), "] help nope\n<color=red>Cannot find command 'nope'</color>\n");
    // The width is 13, so "help" with 4 letters is followed by 9 blanks. Commands show "cmd" and
    // variables show their current value.
    const std::string list = Run("cmdlist");
    // Ids left-aligned in a field of the longest id's width.
    EXPECT_EQ(list.substr(0, list.find("generic")), "] cmdlist\nhelp" + std::string(9, ' ') + " : cmd\ncmdlist" +
                                                        std::string(6, ' ') + " : cmd\nclear_history : cmd\nprint" +
                                                        std::string(8, ' ') + " : cmd\nclear" + std::string(8, ' ') +
                                                        " : cmd\n");
    EXPECT_NE(list.find("\nspeed" + std::string(8, ' ') + " : 1\nshared" + std::string(7, ' ') + " : 1\nmode" +
                        std::string(9, ' ') + " : Slow\n"),
              std::string::npos)
        << list;
    EXPECT_NE(list.find("<color=red>the level is locked</color>"), std::string::npos);  // and it went on

    // The parameter of "help" completes from the command ids themselves.
    EXPECT_EQ(console().GetParameterAutoComplete("help", 0, "cm"), std::vector<std::string>{"cmdlist"});
    // The function's results are passed on as they are, in its order. The query with "F" below
    // shows this: "gold:F" does not start with "F" and is still returned.
    EXPECT_EQ(console().GetParameterAutoComplete("spend", 0, "g"), (std::vector<std::string>{"gold:g", "gems:g"}));
    // Parameter 1 has no completion declared and parameter 2 does not exist; both give an empty
    // list.
    EXPECT_TRUE(console().GetParameterAutoComplete("spend", 1, "g").empty());
    EXPECT_TRUE(console().GetParameterAutoComplete("spend", 2, "g").empty());
    // For a variable the parameter index makes no difference, so even 7 reaches its completion.
    EXPECT_EQ(console().GetParameterAutoComplete("mode", 7, "F"), (std::vector<std::string>{"gold:F", "gems:F"}));
    EXPECT_TRUE(console().GetParameterAutoComplete("nope", 0, "").empty());

    // Categories in the order first declared; entries by priority, equal ones in declaration order.
    EXPECT_EQ(console().GetQuickAccessCategories(), (std::vector<std::string>{"Cheats", "Default"}));
    // Lower priorities come first: "Poor" has -1, ahead of "Rich" and "Richer" with 5 each.
    const auto* cheats = console().GetQuickAccesses("Cheats");
    ASSERT_NE(cheats, nullptr);
    std::vector<std::string> names;
    for (const auto& entry : *cheats) names.push_back(entry.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Poor", "Rich", "Richer"}));
    EXPECT_EQ(console().GetQuickAccesses("None"), nullptr);
    // Index 2 is "Richer" in the sorted order. The indexes 3 and -1 below lie outside the three
    // entries and are ignored.
    console().ExecuteQuickAccess("Cheats", 2);
    console().ExecuteQuickAccess("Default", 0);
    console().ExecuteQuickAccess("Cheats", 3);
    console().ExecuteQuickAccess("Cheats", -1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"richer", "plain"}));
    const std::size_t before = OrvelConsole::Logger().Content().size();
    // A failing entry is logged like a failing command, but without an echoed line, since nothing
    // was typed.
    console().ExecuteQuickAccess("Cheats", 0);
    EXPECT_EQ(OrvelConsole::Logger().Content().substr(before),
              "<color=red>Execution failed</color>\n<color=red>no wallet</color>\n");
}

TEST_F(OrvelConsoleTest, TheHistoryKeepsTwentyDistinctLinesNewestFirstAcrossALaunch) {
    // One line more than the limit of twenty, so the oldest, "count 1", drops out.
    for (int i = 1; i <= 21; ++i) console().Execute("count " + std::to_string(i));
    ASSERT_EQ(console().GetHistory().size(), OrvelConsole::MAX_HISTORY);
    EXPECT_EQ(console().GetHistory().front(), "count 21");
    EXPECT_EQ(console().GetHistory().back(), "count 2");
    console().Execute("  count 5 ");  // trimmed, then moved to the front
    // A line that names no command is remembered as well; the empty one that follows is not.
    console().Execute("no such command");
    console().Execute("");
    // Two lines lead, and eighteen of the older ones fit behind them: 21 down to 3 without 5.
    // "count 2" is pushed out by the unknown command.
    std::vector<std::string> expected = {"no such command", "count 5"};
    for (int i = 21; i >= 2; --i)
        if (i != 5 && expected.size() < 20) expected.push_back("count " + std::to_string(i));
    EXPECT_EQ(console().GetHistory(), expected);

    // A relaunch reads it back.
    harness.Restart();
    // Throws away the console object with the history it holds, so the lines found after
    // Initialize must come from storage.
    OrvelConsole::Destroy();
    console().Initialize();
    EXPECT_EQ(console().GetHistory(), expected);

    // A line enters the history after it has run, so this one empties the list and is then stored
    // as its single entry.
    console().Execute("clear_history");
    harness.Restart();
    OrvelConsole::Destroy();
    console().Initialize();
    EXPECT_EQ(console().GetHistory(), std::vector<std::string>{"clear_history"});  // the line itself comes after
}

// The stored text must be a JSON array of strings. One wrong element discards the whole list:
// "count 1" in the second case is not kept.
TEST_F(OrvelConsoleTest, ADamagedHistoryReadsAsEmptyWithAWarning) {
    for (const char* stored : {"{\"a\": 1}", "[\"count 1\", 2]", "not json [", "\"count 1\""}) {
        SCOPED_TRACE(stored);
        // SetUp has already initialised a console, and the history is read during Initialize, so a
        // new console is needed for each text.
        OrvelConsole::Destroy();
        // Makes sure that the warning found below belongs to this case and not to the one before.
        harness.log().Clear();
        engine::PlayerPrefs::SetString(OrvelConsole::HISTORY_KEY, stored);
        console().Initialize();
        EXPECT_TRUE(console().GetHistory().empty());
        EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Warning, "orvel_console_history"));
    }
}

TEST_F(OrvelConsoleTest, ARepeatedIdEndsTheInitialisation) {
    // The console from SetUp must go first, because the second "count" is noticed when a new one
    // collects the declarations.
    OrvelConsole::Destroy();
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("count"), [] {});
    // A valid stored history makes the emptiness below meaningful: had loading been reached,
    // "count 1" would be there.
    engine::PlayerPrefs::SetString(OrvelConsole::HISTORY_KEY, "[\"count 1\"]");
    EXPECT_THROW(console().Initialize(), OrvelConsoleDuplicateIdException);
    // The first declaration was registered before the second one failed. Commands are collected
    // before the history is read and the trigger is made.
    EXPECT_TRUE(console().commandMap.Contains("count"));
    EXPECT_TRUE(console().GetHistory().empty());  // nothing after the failure ran
    EXPECT_FALSE(console().triggerGo);
}

// The inner block ends the first harness before the second is created, so the two runs do not
// overlap. The module is declared again for the second one.
TEST(OrvelConsoleAliasTest, SettingsAliasesAddQuickAccessEntriesAndShortCommands) {
    {
        engine::testing::HeadlessEngine harness;
        harness.UseTemporaryResources();
        harness.WriteResource("OrvelConsoleSettings.json", R"({"commandAliases": [
        {"name": "Five", "command": "count 5", "aliasCommand": "a_very_long_alias_id"},
        {"name": "Loop", "command": "loop", "aliasCommand": "loop", "category": "Cheats"},
        {"name": "Menu only", "command": "count 6", "category": ""}]})");
        // This test does not use the fixture, so it has to empty the shared list itself.
        Calls().clear();
        DeclareModule();
        OrvelConsole& console = OrvelConsole::Instance();
        console.Initialize();

        // The alias id has 20 characters, which would have widened the column for ids.
        EXPECT_EQ(console.maxIdLength, 13);  // aliases leave it
        std::vector<std::string> names;
        for (const auto& entry : *console.GetQuickAccesses("Default")) names.push_back(entry.Name());
        // An alias without a category and one with an empty category both go to "Default", behind
        // the declared entry of priority 0.
        EXPECT_EQ(names, (std::vector<std::string>{"Plain", "Five", "Menu only"}));
        names.clear();
        for (const auto& entry : *console.GetQuickAccesses("Cheats")) names.push_back(entry.Name());
        // "Loop" sorts between the priorities -1 and 5.
        EXPECT_EQ(names, (std::vector<std::string>{"Poor", "Loop", "Rich", "Richer"}));

        // Entry 2 is "Menu only", which has no alias command and can be run from quick access
        // alone.
        console.ExecuteQuickAccess("Default", 2);
        console.Execute("a_very_long_alias_id");
        EXPECT_EQ(Calls(), (std::vector<std::string>{"count 6", "count 5"}));
        // Running an alias records the line it stands for, then the alias line that was typed, so
        // the typed one is newer. The command run from quick access is recorded too.
        EXPECT_EQ(console.GetHistory(), (std::vector<std::string>{"a_very_long_alias_id", "count 5", "count 6"}));
        // The alias command and the line it runs are both "loop", so without a guard it would call
        // itself without end.
        console.Execute("loop");  // an alias that runs itself stops at once
        EXPECT_NE(OrvelConsole::Logger().Content().find("<color=red>The alias 'Loop' runs itself</color>"),
                  std::string::npos);
    }
    // An alias command that repeats a declared id ends the initialisation.
    engine::testing::HeadlessEngine harness;
    harness.UseTemporaryResources();
    harness.WriteResource("OrvelConsoleSettings.json",
                          R"({"commandAliases": [{"name": "Twice", "command": "count 1", "aliasCommand": "count"}]})");
    // The module already declares "count", so the alias of that name repeats a known id and
    // Initialize throws.
    DeclareModule();
    EXPECT_THROW(OrvelConsole::Instance().Initialize(), OrvelConsoleDuplicateIdException);
}

TEST(OrvelConsoleUninitialisedTest, WithoutInitialiseEveryLineIsAnInvalidCommand) {
    engine::testing::HeadlessEngine harness;
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("count"), &Count, {"count"});
    // Even the console's own "help" is registered by Initialize, so before that the line is echoed
    // and refused.
    OrvelConsole::Instance().Execute("help");
    EXPECT_NE(OrvelConsole::Logger().Content().find("] help\n<color=red>Invalid command</color>\n"), std::string::npos);
    EXPECT_FALSE(OrvelConsole::Instance().triggerGo);
}

}  // namespace
