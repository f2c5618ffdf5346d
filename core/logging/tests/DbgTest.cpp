/*
 * Checks the exact text and level of the lines Dbg writes, the class names in their tags and the
 * markup helpers. The fixture runs a headless engine, advances it to frame 812 and reads the
 * output back from its captured log. Expected lines therefore carry [812], or [-1] for the Async
 * forms, whichever thread calls them. Dbg::isLoggable is shared by the whole process, so TearDown
 * switches it off again after each fixture test.
 */
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/logging/ClassName.h"
#include "core/logging/Dbg.h"
#include "core/logging/LogColors.h"
#include "core/logging/StringLoggingExtensions.h"
#include "platform/engine/Time.h"
#include "platform/engine/testing/HeadlessEngine.h"

using engine::LogLevel;
using engine::testing::LogCapture;

namespace shop {
struct SaveService {
    static void Save() { Dbg::LogWarning<SaveService>("All data is saved "); }
};
template <class A, class B>
struct Machine {
    struct Inner {};
};
}  // namespace shop

namespace {

class DbgTest : public ::testing::Test {
protected:
    // Brings the frame count from 0 to 812, so the expected prefix cannot be matched by a count
    // that never moved.
    void SetUp() override {
        for (int i = 0; i < 812; ++i) engine::Time::AdvanceFrame(0.016f, 0.0);
    }
    void TearDown() override { Dbg::isLoggable = false; }
    engine::testing::HeadlessEngine harness;  // frame time starts at 0 and is put back afterwards
    // Bound to harness, so it must stay declared after it: members are initialised in declaration
    // order.
    LogCapture& log = harness.log();
};

struct Foo {};

struct SwitchCase {
    const char* name;
    std::function<void()> write;
    // True for lines written only while Dbg::isLoggable is on; the warning and error rows are
    // expected in both passes.
    bool informational;
    LogLevel level;
    const char* line;
};

TEST_F(DbgTest, InformationalLinesFollowTheSwitchWarningsAndErrorsAlwaysPrint) {
    const SwitchCase cases[] = {
        {"Log", [] { Dbg::Log<Foo>("x"); }, true, LogLevel::Info, "[812] [Foo]x"},
        {"Log colored", [] { Dbg::Log<Foo>("x", LogColors::SAVE); }, true, LogLevel::Info,
         "<color=#FF1493>[812] [Foo]x</color>"},
        {"LogAsync", [] { Dbg::LogAsync<Foo>("x"); }, true, LogLevel::Info, "[-1] [Foo]x"},
        {"LogAsync colored", [] { Dbg::LogAsync<Foo>("x", "00BFFF"); }, true, LogLevel::Info,
         "<color=#00BFFF>[-1] [Foo]x</color>"},
        {"LogWarning", [] { Dbg::LogWarning<Foo>("x"); }, false, LogLevel::Warning, "[812] [Foo]x"},
        {"LogWarningAsync", [] { Dbg::LogWarningAsync<Foo>("x"); }, false, LogLevel::Warning, "[-1] [Foo]x"},
        {"LogError", [] { Dbg::LogError<Foo>("x"); }, false, LogLevel::Error, "[812] [Foo]x"},
        {"LogErrorAsync", [] { Dbg::LogErrorAsync<Foo>("x"); }, false, LogLevel::Error, "[-1] [Foo]x"},
    };
    for (bool loggable : {false, true}) {
        Dbg::isLoggable = loggable;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (loggable ? " (switch on)" : " (switch off)"));
            // Starts each case with an empty capture, so the count below belongs to this one call.
            log.Clear();
            c.write();
            const auto lines = log.Lines();
            if (c.informational && !loggable) {
                EXPECT_TRUE(lines.empty());
                continue;
            }
            // Ends the test here if nothing was captured, since lines[0] would not exist.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].level, c.level);
            EXPECT_EQ(lines[0].text, c.line);
        }
    }
}

TEST_F(DbgTest, SwitchIsOffAtStart) { EXPECT_FALSE(Dbg::isLoggable); }

// Without a type argument the tag is NoClass, and both null forms leave the message empty after
// the tag. Braces come through unchanged, so a message is not taken as a format string. Template
// arguments and enclosing scopes drop out: Machine<int, Foo>::Inner is tagged Inner.
TEST_F(DbgTest, ClassTagAndMessageTextForms) {
    shop::SaveService::Save();
    Dbg::LogError("no class");
    Dbg::LogError<Foo>(nullptr);
    Dbg::LogError<Foo>(static_cast<const char*>(nullptr));
    Dbg::LogError<Foo>(std::string("{} braces stay"));
    Dbg::LogError<Foo>(42);
    Dbg::LogError<Foo>(0.35f);
    Dbg::LogError<shop::Machine<int, Foo>>("m");
    Dbg::LogError<shop::Machine<int, Foo>::Inner>("i");
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"[812] [SaveService]All data is saved "});
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        (std::vector<std::string>{"[812] [NoClass]no class", "[812] [Foo]", "[812] [Foo]", "[812] [Foo]{} braces stay",
                                  "[812] [Foo]42", "[812] [Foo]0.35", "[812] [Machine]m", "[812] [Inner]i"}));
}

TEST_F(DbgTest, AsyncFormsWriteFromAnotherThread) {
    std::thread worker([] { Dbg::LogErrorAsync<Foo>("x"); });
    // The join makes sure the line is written before the capture is read.
    worker.join();
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"[-1] [Foo]x"});
}

// A :: inside template arguments must not split the name: ns::Outer<std::map<int, ns::X> >::Inner
// gives Inner, not X.
TEST(ClassNameTest, BareNamesOfDemangledTypes) {
    const std::pair<const char*, const char*> cases[] = {
        {"SaveService", "SaveService"},
        {"core::SaveService", "SaveService"},
        {"(anonymous namespace)::Foo", "Foo"},
        {"FSM<StartupState, StartupStateEvent>", "FSM"},
        {"ns::Outer<std::map<int, ns::X> >::Inner", "Inner"},
        {"Suite_Test::TestBody()::Local", "Local"},
    };
    for (const auto& [demangled, expected] : cases)
        EXPECT_EQ(logging::ShortClassName(demangled), expected) << demangled;
}

TEST(StringLoggingExtensionsTest, Markup) {
    EXPECT_EQ(StringLoggingExtensions::Colored("hi", "FF0000"), "<color=#FF0000>hi</color>");
    EXPECT_EQ(StringLoggingExtensions::Sized("hi", 12), "<size=12>hi</size>");
    EXPECT_EQ(StringLoggingExtensions::Bold("hi"), "<b>hi</b>");
    EXPECT_EQ(StringLoggingExtensions::Italics("hi"), "<i>hi</i>");
}

}  // namespace
