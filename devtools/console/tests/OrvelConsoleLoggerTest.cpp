// The console's log (banner, errors, clear, engine lines mirrored by level) and its trigger (triple
// taps within half a second of unscaled time, the toggle key, the settings' corner).
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/console/OrvelConsole.h"
#include "devtools/console/OrvelConsoleSettings.h"
#include "devtools/console/OrvelConsoleTrigger.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

// The whole text a new log starts with, compared character by character. The product name and
// version in it are the ones the first test sets.
const char* const BANNER =
    "\n\n\n<b><color=#ED184A>Orvel Console v1.1.2</color></b>\nMy Game - 2.3.4\n\n"
    "type 'cmdlist' to see all commands\ntype 'help <cmd>' to see info about <cmd>\n\n";

// Keeps every notification in order, so a test can check how many came, who sent them and what
// text they carried.
struct Listener {
    void OnChanged(OrvelConsoleLogger* sender, const std::string& text) {
        senders.push_back(sender);
        texts.push_back(text);
    }
    std::vector<OrvelConsoleLogger*> senders;
    std::vector<std::string> texts;
};

TEST(OrvelConsoleLoggerTest, BannerLinesErrorsAndClear) {
    engine::testing::HeadlessEngine harness;
    // Both values are set before the logger is first asked for, because the banner is expected to
    // contain them.
    engine::Application::productName("My Game");
    engine::Application::version("2.3.4");
    OrvelConsoleLogger& logger = OrvelConsole::Logger();
    EXPECT_EQ(&logger, &OrvelConsole::Logger());
    EXPECT_EQ(logger.Content(), BANNER);

    Listener listener;
    // The listener joins after the banner is in place, so the two lines logged below give exactly
    // two notifications.
    logger.OnLogChanged.Add(
        engine::Delegate<void(OrvelConsoleLogger*, const std::string&)>::Bind<&Listener::OnChanged>(&listener));
    logger.Log("plain");
    logger.LogError("broken");
    EXPECT_EQ(logger.Content(), std::string(BANNER) + "plain\n<color=red>broken</color>\n");
    ASSERT_EQ(listener.texts.size(), 2u);
    // A notification carries the full content of the log, not just the line that was added.
    EXPECT_EQ(listener.texts.back(), logger.Content());
    EXPECT_EQ(listener.senders.back(), &logger);

    // The command "clear" is known to the console only after Initialize. The echo of the line
    // itself is wiped too, which is why the content ends up empty.
    OrvelConsole::Instance().Initialize();
    OrvelConsole::Instance().Execute("clear");
    EXPECT_EQ(logger.Content(), "");
    EXPECT_EQ(listener.texts.back(), "");
    logger.Log("again");
    EXPECT_EQ(logger.Content(), "again\n");  // no banner after a clear
}

// Each case starts a new harness and writes the settings before the logger is first used, so that
// the logger is built under those settings. Value 6 mirrors warnings and information but not
// errors; with no settings resource, errors alone are mirrored.
TEST(OrvelConsoleLoggerTest, EngineLinesAreMirroredByTheSettingsLevels) {
    const struct {
        const char* settings;  // the resource's text, or none for the defaults
        bool error, warning, info;
    } cases[] = {
        {nullptr, true, false, false},
        {R"({"engineLogTypes": 6})", false, true, true},
        {R"({"engineLogTypes": 0})", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "defaults");
        engine::testing::HeadlessEngine harness;  // its clock reads 2026-01-01 00:00:00 UTC
        harness.UseTemporaryResources();
        if (c.settings) harness.WriteResource("OrvelConsoleSettings.json", c.settings);
        OrvelConsoleLogger& logger = OrvelConsole::Logger();
        EXPECT_EQ(logger.IsLogLevel(EngineLogType::Error), c.error);
        // Asks for two levels in one value. Warning and info agree in every case here, so the
        // cases do not tell "both on" from "either on".
        EXPECT_EQ(logger.IsLogLevel(static_cast<EngineLogType>(6)), c.warning && c.info);
        // None counts as enabled even when the settings switch every level off.
        EXPECT_TRUE(logger.IsLogLevel(EngineLogType::None));
        // Drops the banner, so the expected text can be built from an empty string.
        logger.Clear();
        engine::Log::Error("disk full");
        engine::Log::Exception("null here");
        engine::Log::Warning("low memory");
        OrvelConsole::Print("hello from print");  // the console command "print" writes to the engine's log
        // Joined before the content is read, so the outcome does not depend on timing. The
        // expected text never includes this line, even with errors switched on: lines logged on
        // another thread are not mirrored.
        std::thread([] { engine::Log::Error("from a worker"); }).join();

        std::string expected;
        const std::string head = "[Engine] [2026-01-01 00:00:00]\n";
        // Exceptions follow the error level. A mirrored line brings its own line break, so the
        // closing colour tag lands on the next line.
        if (c.error)
            expected += "<color=red>" + head + "disk full\n</color>\n<color=red>" + head + "null here\n</color>\n";
        if (c.warning) expected += head + "low memory\n";
        if (c.info) expected += head + "hello from print\n";
        EXPECT_EQ(logger.Content(), expected);
        // The settings filter the console's copy alone; the engine's log receives the line in
        // every case.
        EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Info, "hello from print"));
    }
}

// A headless run with the console initialised over the shipped trigger and window templates, in a
// temporary resources folder beside `settings`.
struct TriggerRun {
    explicit TriggerRun(const char* settings = nullptr) {
        // The shipped templates are read before the switch to the temporary folder, then written
        // back into it. After the switch, resources are looked up in that folder, so a later read
        // would not find them.
        const auto shipped = engine::Resources::LoadText(OrvelConsole::TRIGGER_TEMPLATE);
        EXPECT_TRUE(shipped.has_value());
        std::vector<std::pair<std::string, std::string>> copies;
        for (const char* path : {OrvelConsole::VIEW_TEMPLATE, "Prefabs/UI/Console/AutoCompleteElement",
                                 "Prefabs/UI/Console/QuickAccessCategory", "Prefabs/UI/Console/QuickAccessMethod"})
            copies.emplace_back(std::string(path) + ".json", engine::Resources::LoadText(path).value_or(""));
        harness.UseTemporaryResources();
        harness.WriteResource("OrvelConsoleTrigger.json", shipped.value_or(""));
        for (const auto& [file, text] : copies) harness.WriteResource(file, text);
        // Has to precede Initialize, which builds the trigger from these settings.
        if (settings) harness.WriteResource("OrvelConsoleSettings.json", settings);
        OrvelConsole::Instance().Initialize();
        harness.Step();
        // The trigger stays null if the console made no object for it, so tests assert on it
        // before use.
        if (engine::SceneObject* object = OrvelConsole::Instance().triggerGo.get())
            trigger = object->GetBehaviour<OrvelConsoleTrigger>();
    }
    // Whether the window is shown.
    bool Shown() const {
        // A view that does not exist counts as hidden.
        const auto& view = OrvelConsole::Instance().view;
        return view && view->activeSelf();
    }
    void Tap() { trigger->button->Press(); }

    engine::testing::HeadlessEngine harness;
    OrvelConsoleTrigger* trigger = nullptr;
};

// The half second runs from the latest tap, not from the first: taps at 0, 0.4 and 0.8 s still
// make three. The count and the window's state carry over from one stage of this test to the next.
TEST(OrvelConsoleTriggerTest, ThreeTapsWithinHalfASecondOfUnscaledTimeToggleTheWindow) {
    TriggerRun run;
    auto& harness = run.harness;
    OrvelConsoleTrigger* trigger = run.trigger;
    ASSERT_NE(trigger, nullptr);
    const auto Tap = [&] { run.Tap(); };
    const auto Shown = [&] { return run.Shown(); };
    EXPECT_TRUE(OrvelConsole::Instance().triggerGo->isDontDestroyOnLoad());
    EXPECT_EQ(trigger->console, &OrvelConsole::Instance());
    // With the scale at zero, scaled time stands still, so a count could lapse only by unscaled
    // time.
    engine::Time::timeScale(0.0f);  // the taps count in unscaled time

    for (int i = 0; i < 4; ++i) {  // the fourth tap starts a new count
        Tap();
        harness.Step(0.4f);
    }
    EXPECT_TRUE(Shown());
    EXPECT_EQ(trigger->tapCount, 1);

    harness.Step(0.2f);  // 0.6 s after the fourth tap: its count has lapsed
    EXPECT_EQ(trigger->tapCount, 0);
    // The second tap follows after 0.4 s and makes two; the pause of 0.6 s drops them, and the
    // last tap starts again at one. The window therefore stays as it was.
    Tap();
    harness.Step(0.4f);
    Tap();
    harness.Step(0.6f);
    Tap();
    harness.Step(0.1f);
    EXPECT_TRUE(Shown());  // two, a pause, then one: nothing

    // These continue the count of one left above, so the second of them is the third tap and hides
    // the window that was showing.
    Tap();
    Tap();
    EXPECT_FALSE(Shown());  // the third tap of a count
    harness.PressKey("tab");
    harness.Step();
    EXPECT_TRUE(Shown());
}

// A corner is given as x and y from 0 to 1, so {1, 1} is the upper right and {0, 0} the lower
// left. Position 0 hides the button, and its corner is then not checked.
TEST(OrvelConsoleTriggerTest, TheButtonSitsInTheSettingsCorner) {
    const struct {
        const char* settings;
        engine::Vector2 corner;
        bool active;
        const char* key;  // the toggle key
    } cases[] = {
        {nullptr, {1, 1}, true, "tab"},
        {R"({"triggerPosition": 1})", {0, 1}, true, "tab"},
        {R"({"triggerPosition": 3})", {1, 0}, true, "tab"},
        {R"({"triggerPosition": 4, "toggleKey": "f1"})", {0, 0}, true, "f1"},
        {R"({"triggerPosition": 0})", {1, 1}, false, "tab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "defaults");
        TriggerRun run(c.settings);
        ASSERT_NE(run.trigger, nullptr);
        engine::SceneObject& button = run.trigger->button->sceneObject();
        EXPECT_EQ(button.activeSelf(), c.active);
        auto* rect = dynamic_cast<engine::RectTransform*>(&button.transform());
        ASSERT_NE(rect, nullptr);
        // Anchors and pivot share the corner and the offset is zero, which puts the button's own
        // corner exactly on the parent's.
        if (c.active) {
            EXPECT_EQ(rect->anchorMin(), c.corner);
            EXPECT_EQ(rect->anchorMax(), c.corner);
            EXPECT_EQ(rect->pivot(), c.corner);
            EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{0, 0}));
        }
        // The key works with the button hidden too; only the settings' key does.
        run.harness.PressKey(std::string(c.key) == "tab" ? "f1" : "tab");
        run.harness.Step();
        EXPECT_FALSE(run.Shown());
        // The other key was pressed first and left the window hidden, so the change seen here
        // comes from this key.
        run.harness.PressKey(c.key);
        run.harness.Step();
        EXPECT_TRUE(run.Shown());
    }
}

}  // namespace
