// The console's window from its template, driven by keys and typed text as the window front end
// feeds them: completion pages with their back and forward rows, the history on the up arrow,
// choosing completions, submitting and the escape key, the log shown only while open, the
// quick-access menu, the height fitted to the keyboard, and the pooled list of rows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/console/OrvelConsole.h"
#include "devtools/console/OrvelConsoleCommandAttribute.h"
#include "devtools/console/OrvelConsoleView.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

std::vector<std::string>& Ran() {
    static std::vector<std::string> ran;
    return ran;
}

void Give(const std::string& currencyId, double amount) {
    Ran().push_back("give " + currencyId + " " + std::to_string(static_cast<int>(amount)));
}

class OrvelConsoleViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ran().clear();
        harness.CreateObject("EventSystem")->AddBehaviour<engine::EventSystem>();
        // Ten commands that "zz" finds, and one with completions for its first parameter.
        for (int i = 0; i < 10; ++i) {
            const std::string id = "zz" + std::to_string(i);
            OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute(id), [id] { Ran().push_back(id); });
        }
        OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("give_currency"), &Give,
                                                 {"currencyId", "amount"});
        OrvelConsoleDeclarations::DeclareAutoComplete({{"give_currency", "currencyId"}}, [](const std::string&) {
            return std::vector<std::string>{"gold", "big gem"};
        });
        console().Initialize();
        console().Toggle();
        harness.Step();
        ASSERT_NE(view(), nullptr);
        ASSERT_TRUE(view()->IsActive());
    }

    static OrvelConsole& console() { return OrvelConsole::Instance(); }
    static OrvelConsoleView* view() { return console().View(); }
    static AutoCompleteLayoutView& list() { return *view()->autoCompleteLayout; }
    static engine::InputField& input() { return *view()->inputField; }

    void Type(const std::string& text) {
        engine::Input::QueueText(text);
        harness.Step();
    }
    void Key(const std::string& key) {
        harness.PressKey(key);
        harness.Step();
        harness.ReleaseKey(key);
        harness.Step();
    }

    // The texts of the rows shown, in creation order (the first nearest the input).
    static std::vector<std::string> Rows() {
        std::vector<std::string> texts;
        if (!list().IsShown()) return texts;
        for (const auto& row : list().currentList)
            texts.push_back(row->GetBehaviour<AutoCompleteElement>()->contentText->text);
        return texts;
    }
    static void Choose(int row) {
        list().currentList.at(static_cast<std::size_t>(row))->GetBehaviour<AutoCompleteElement>()->Selected();
    }

    engine::testing::HeadlessEngine harness;
};

TEST_F(OrvelConsoleViewTest, CompletionsPageInFoursWithBackAndForwardRows) {
    Type("zz");
    using Page = std::vector<std::string>;
    EXPECT_EQ(Rows(), (Page{"zz0", "zz1", "zz2", "zz3", "..."}));
    // The rows stand bottom up in creation order: the first element sits nearest the input.
    const auto y = [](int row) {
        return list().currentList.at(static_cast<std::size_t>(row))->transform().position().y;
    };
    EXPECT_LT(y(0), y(1));
    EXPECT_LT(y(3), y(4));

    Choose(4);
    EXPECT_EQ(Rows(), (Page{"...", "zz4", "zz5", "zz6", "zz7", "..."}));
    EXPECT_EQ(list().SelectedRow(), 0) << "moving on selects the first row";
    Choose(5);
    EXPECT_EQ(Rows(), (Page{"...", "zz8", "zz9"}));
    Choose(0);
    EXPECT_EQ(Rows(), (Page{"...", "zz4", "zz5", "zz6", "zz7", "..."}));
    EXPECT_EQ(list().SelectedRow(), 5) << "moving back selects the last row";

    // The list's height follows its rows: padding, rows and the spaces between them.
    const float height = list().rectTransform->rect().height;
    EXPECT_FLOAT_EQ(height,
                    list().templateHeight * 6 + list().elementSpace * 5 + list().padding.top + list().padding.bottom);
}

TEST_F(OrvelConsoleViewTest, TheUpArrowBrowsesTheHistoryNewestFirst) {
    for (int i = 0; i < 6; ++i) {
        Type("zz" + std::to_string(i));
        Key("return");
        EXPECT_EQ(input().text(), "") << "a submitted line empties the input";
    }
    EXPECT_EQ(Ran(), (std::vector<std::string>{"zz0", "zz1", "zz2", "zz3", "zz4", "zz5"}));
    ASSERT_FALSE(list().IsShown());

    // Down on the empty input lists the history; the release selects the newest row.
    harness.PressKey("up");
    harness.Step();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"zz5", "zz4", "zz3", "zz2", "..."}));
    harness.ReleaseKey("up");
    harness.Step();
    EXPECT_EQ(list().SelectedRow(), 0);
    EXPECT_FALSE(input().isFocused());

    // The arrows move between the rows; return chooses one, which fills the input.
    Key("up");
    EXPECT_EQ(list().SelectedRow(), 1);
    Key("return");
    EXPECT_EQ(input().text(), "zz4");
    EXPECT_TRUE(input().isFocused());
    EXPECT_EQ(input().caretPosition(), 3);
    EXPECT_EQ(Ran().size(), 6u) << "choosing a history row runs nothing";

    // Escape while a row holds the selection hands the focus back to the input.
    input().text("");
    harness.Step();
    Key("up");
    ASSERT_TRUE(list().IsFocused());
    Key("escape");
    EXPECT_TRUE(input().isFocused());
}

TEST_F(OrvelConsoleViewTest, ChosenCompletionsReplaceTheTokenUnderTheCaret) {
    Type("give_cur");
    ASSERT_EQ(Rows(), (std::vector<std::string>{"give_currency"}));
    Choose(0);
    EXPECT_EQ(input().text(), "give_currency ") << "the last token gets a blank after it";
    harness.Step();  // the caret moved to the end: the parameter's completions
    EXPECT_EQ(Rows(), (std::vector<std::string>{"gold", "big gem"}));
    Choose(1);
    EXPECT_EQ(input().text(), "give_currency \"big gem\" ") << "a value with a blank is quoted";

    // A single completion equal to the typed token is not offered.
    input().text("");
    Type("give_currency");
    EXPECT_FALSE(list().IsShown());

    // Submitting with escape down runs nothing; return alone runs the line.
    input().text("give_currency gold 5");
    harness.PressKey("escape");
    harness.PressKey("return");
    harness.Step();
    EXPECT_TRUE(Ran().empty());
    EXPECT_EQ(input().text(), "give_currency gold 5");
    harness.ReleaseKey("escape");
    harness.ReleaseKey("return");
    harness.Step();
    Key("return");
    ASSERT_EQ(Ran().size(), 1u);
    EXPECT_EQ(Ran().front(), "give gold 5");
}

TEST_F(OrvelConsoleViewTest, AHiddenWindowStopsFollowingTheLogUntilShownAgain) {
    engine::Text& shown = *view()->content;
    OrvelConsole::Logger().Log("while open");
    EXPECT_NE(shown.text.find("while open"), std::string::npos);

    console().Toggle();
    EXPECT_FALSE(view()->IsActive());
    OrvelConsole::Logger().Log("while hidden");
    EXPECT_EQ(shown.text.find("while hidden"), std::string::npos);

    console().Toggle();
    EXPECT_EQ(shown.text, OrvelConsole::Logger().Content());
    EXPECT_TRUE(input().isFocused()) << "showing the window focuses its input";
}

TEST_F(OrvelConsoleViewTest, TheQuickAccessMenuListsCategoriesAndRunsEntries) {
    OrvelConsole::Destroy();
    DebugPanel::Reset();
    RegisterOrvelConsoleViewCommands();
    OrvelConsoleDeclarations::DeclareQuickAccess(OrvelConsoleQuickAccessAttribute("Cheats", 0), "Rich",
                                                 [] { Ran().push_back("rich"); });
    console().Initialize();
    console().Toggle();
    harness.Step();
    view()->OpenQuickAccess();
    harness.Step();
    QuickAccessMenuView& menu = *view()->quickAccessMenuView;
    EXPECT_FALSE(view()->rootRectTransform->sceneObject().activeSelf()) << "the input root makes way for the menu";
    ASSERT_EQ(menu.categoriesList->Length(), 2);
    EXPECT_EQ(menu.currentCategory, "Default");
    ASSERT_EQ(menu.methodsList->Length(), 1);

    menu.categoriesList->Item(1)->GetBehaviour<QuickAccessCategoryView>()->Execute();
    EXPECT_EQ(menu.currentCategory, "Cheats");
    menu.methodsList->Item(0)->GetBehaviour<QuickAccessMethodView>()->Execute();
    EXPECT_EQ(Ran(), (std::vector<std::string>{"rich"}));

    menu.Hide();
    EXPECT_TRUE(view()->rootRectTransform->sceneObject().activeSelf());

    // The "Default" entry opens the debug panel and toggles the window.
    menu.SetContent("Default");
    menu.methodsList->Item(0)->GetBehaviour<QuickAccessMethodView>()->Execute();
    EXPECT_TRUE(DebugPanel::isShown());
    EXPECT_FALSE(view()->IsActive());
}

TEST_F(OrvelConsoleViewTest, TheInputRootShrinksToTheFrameTheKeyboardLeaves) {
    const float full = view()->rectTransform->rect().height;
    const float screen = static_cast<float>(engine::Screen::height());
    OrvelConsoleView::VisibleDisplayFrameHeight() = [screen] { return screen * 0.6f; };
    harness.StepFrames(11);
    EXPECT_NEAR(view()->rootRectTransform->rect().height, full * 0.6f, 0.5f);
    // A taller frame later leaves it as it is until the window is shown again.
    OrvelConsoleView::VisibleDisplayFrameHeight() = [screen] { return screen; };
    harness.StepFrames(11);
    EXPECT_NEAR(view()->rootRectTransform->rect().height, full * 0.6f, 0.5f);
    console().Toggle();
    console().Toggle();
    harness.Step();
    EXPECT_NEAR(view()->rootRectTransform->rect().height, full, 0.5f) << "shown again without the keyboard";
    OrvelConsoleView::VisibleDisplayFrameHeight() = {};
}

// A row part that counts the list's notifications.
class Counted : public engine::Behaviour, public IUIListElement {
public:
    void Showed() override { ++showed; }
    void Pooled() override { ++pooled; }
    int showed = 0;
    int pooled = 0;
};

TEST(UIListControllerTest, RowsArePooledPerTemplateAndForeignRowsChangeNothing) {
    engine::testing::HeadlessEngine harness;
    RegisterOrvelConsoleViewBehaviours();
    auto* list = harness.CreateObject("List")->AddBehaviour<UIListController>();
    list->templates = {engine::Template::Load("Prefabs/UI/Console/QuickAccessMethod"),
                       engine::Template::Load("Prefabs/UI/Console/QuickAccessCategory")};
    std::vector<std::string> titles;
    list->CreateList<QuickAccessMethodView>(3, [&titles](int i, QuickAccessMethodView* view) {
        view->SetMethod("entry " + std::to_string(i), i, {});
        titles.push_back(view->titleText->text);
    });
    EXPECT_EQ(titles, (std::vector<std::string>{"entry 0", "entry 1", "entry 2"}));
    const std::vector<engine::SceneObject*> first = {list->Item(0), list->Item(1), list->Item(2)};
    Counted* counted = first[0]->AddBehaviour<Counted>();

    // A new list hands the old rows back last first, then takes spares before making rows.
    std::vector<engine::SceneObject*> handedBack;
    list->CreateList<QuickAccessMethodView>(2, {},
                                            [&handedBack](engine::SceneObject* row) { handedBack.push_back(row); });
    EXPECT_EQ(handedBack, (std::vector<engine::SceneObject*>{first[2], first[1], first[0]}));
    ASSERT_EQ(list->Length(), 2);
    EXPECT_EQ(list->Item(0), first[0]);
    EXPECT_EQ(list->Item(1), first[1]);
    EXPECT_FALSE(first[2]->activeSelf());
    EXPECT_EQ(counted->pooled, 1);
    EXPECT_EQ(counted->showed, 1);

    // Another template's row, put in front.
    engine::SceneObject* front = list->AddElement(std::function<void(engine::SceneObject*)>{}, 1, true);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->siblingIndex(), 0);
    EXPECT_NE(front->GetBehaviour<QuickAccessCategoryView>(), nullptr);
    EXPECT_EQ(list->listElements.back().second, 1);

    // A row the list did not make: warnings or an error, and nothing changes.
    engine::SceneObject* stranger = harness.CreateObject("Stranger", &list->sceneObject());
    list->RemoveElement(stranger);
    list->RemoveElement(stranger, -1);
    list->RemoveElement(stranger, 0);
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Warning, "\"Stranger\" is not in the list"));
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Warning, "\"Stranger\" cannot be pooled"));
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "\"Stranger\" has no record"));
    EXPECT_EQ(list->Length(), 3);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(list->AddElement(std::function<void(engine::SceneObject*)>{}, 2), nullptr) << "no such template";
}

}  // namespace
