// The frame cycle: the hooks in their order, with and without transitions, transition runs that
// replace each other, repeated shows, the "Properties." notifications and the properties clone.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Canvas.h"
#include "platform/engine/Template.h"
#include "platform/engine/UiEvent.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIEventWidget.h"
#include "ui/framework/UIFrameworkBehaviours.h"
#include "ui/framework/UIFrameworkErrors.h"
#include "ui/framework/tests/UIFrameTestSupport.h"

namespace {

using engine::SceneObject;
using ui_testing::FakeTransition;
using ui_testing::Journal;
using ui_testing::RecordingPopup;
using ui_testing::RecordingWidget;
using ui_testing::TestPopupProperties;

// Sets the title alone, so that successive shows can be told apart by it.
std::shared_ptr<TestPopupProperties> Titled(const std::string& title) {
    auto p = std::make_shared<TestPopupProperties>();
    p->title = title;
    return p;
}

// A popup with a canvas group and, on a child, a widget and (when asked) a transition.
class UIFrameTest : public ::testing::Test {
protected:
    // Wires the objects completely before initialising the popup. The transition pointer stays
    // null unless one is asked for, so only tests that call Build(true) may use it.
    void Build(bool withTransition) {
        control = harness.CreateObject("Control")->AddBehaviour<UIControlModule>();
        SceneObject* frame = harness.CreateObject("Popup", &control->sceneObject());
        group = frame->AddBehaviour<engine::CanvasGroup>();
        popup = frame->AddBehaviour<RecordingPopup>();
        popup->id = "test_popup";
        popup->journal = &journal;
        // Notifications go into the same journal as the hooks, which lets one comparison check
        // their order relative to each other.
        popup->AddPropertyChanged(AViewModel::PropertyChangedHandler(
            this, [this](AViewModel*, const std::string& name) { journal.push_back("notify " + name); }));
        SceneObject* content = harness.CreateObject("Content", frame);
        widget = content->AddBehaviour<RecordingWidget>();
        widget->journal = &journal;
        if (withTransition) {
            transition = content->AddBehaviour<FakeTransition>();
            transition->journal = &journal;
        }
        // Comes last because Initialize finds the widget and the transition on the child and
        // already writes to the journal.
        popup->Initialize(*control);
    }

    // The line is captured by value because the callback may run long after this call, when a
    // transition finishes.
    std::function<void()> Note(const std::string& line) {
        return [this, line] { journal.push_back(line); };
    }

    Journal journal;  // outlives the harness and what it tears down
    engine::testing::HeadlessEngine harness;
    UIControlModule* control = nullptr;
    engine::CanvasGroup* group = nullptr;
    RecordingPopup* popup = nullptr;
    RecordingWidget* widget = nullptr;
    FakeTransition* transition = nullptr;
};

// The parameter says whether the popup is built with a transition.
class UIFrameHookOrderTest : public UIFrameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UIFrameHookOrderTest, HooksRunInTheirOrderOnInitializeShowAndHide) {
    const bool withTransition = GetParam();
    Build(withTransition);
    // The frame's own hook runs first, then the transition is registered, then the widget.
    const Journal initialized = withTransition
                                    ? Journal{"OnInitialized", "transition registered", "widget OnRegistered"}
                                    : Journal{"OnInitialized", "widget OnRegistered"};
    EXPECT_EQ(journal, initialized);
    // Initialising leaves the frame's object inactive until the first show.
    EXPECT_FALSE(popup->sceneObject().activeSelf());

    journal.clear();
    popup->Show(Titled("first"), Note("onShowed"));
    // Only the two fields the popup's own properties class declares are notified, in declaration
    // order; inherited ones such as "background" are absent. Properties are complete before any
    // appear hook runs, and the object is active by the time OnAfterEnabled is called.
    Journal appearStart = {"OnPropertiesSet",        "notify Properties.title", "notify Properties.count",
                           "widget OnPropertiesSet", "OnBeforeAppear",          "widget OnBeforeAppear",
                           "OnAfterEnabled active"};
    const Journal appearEnd = {"OnAfterAppear", "widget OnAfterAppear", "onShowed"};
    if (withTransition) {
        appearStart.push_back("transition appear");
        // Show returns once the transition has started; the closing hooks and the callback wait
        // for Finish.
        EXPECT_EQ(journal, appearStart);
        // Input is blocked while the transition runs, although the frame already counts as active.
        EXPECT_FALSE(group->interactable);
        EXPECT_TRUE(popup->IsActive());
        journal.clear();
        transition->Finish();
        EXPECT_EQ(journal, appearEnd);
    } else {
        // Without a transition the same two halves run back to back inside Show, so the expected
        // lists are simply joined.
        appearStart.insert(appearStart.end(), appearEnd.begin(), appearEnd.end());
        EXPECT_EQ(journal, appearStart);
    }
    EXPECT_TRUE(group->interactable);
    EXPECT_EQ(popup->Properties()->title, "first");

    journal.clear();
    popup->Hide(Note("onHide"));
    // Here the widget is told before the frame, the reverse of the order when appearing.
    Journal disappearStart = {"widget OnBeforeDisappear", "OnBeforeDisappear"};
    // The object is already inactive when the frame's OnAfterDisappear runs, and the callback
    // comes after everything else.
    const Journal disappearEnd = {"widget OnAfterDisappear", "OnAfterDisappear inactive", "onHide"};
    if (withTransition) {
        disappearStart.push_back("transition disappear");
        EXPECT_EQ(journal, disappearStart);
        // During the transition the frame is still active but marked as about to change, and its
        // object has to stay active to be seen disappearing.
        EXPECT_TRUE(popup->IsActiveButWillChange());
        EXPECT_TRUE(popup->sceneObject().activeSelf());
        EXPECT_FALSE(group->interactable);
        journal.clear();
        transition->Finish();
        EXPECT_EQ(journal, disappearEnd);
    } else {
        disappearStart.insert(disappearStart.end(), disappearEnd.begin(), disappearEnd.end());
        EXPECT_EQ(journal, disappearStart);
    }
    EXPECT_FALSE(popup->IsActive());
    EXPECT_FALSE(popup->IsActiveButWillChange());
    EXPECT_FALSE(popup->sceneObject().activeSelf());
    // The group is made interactable again even though the frame is now hidden.
    EXPECT_TRUE(group->interactable);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutTransition, UIFrameHookOrderTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             // googletest accepts only letters, digits and underscores in these
                             // suffixes, and they must be unique.
                             return param.param ? "WithTransition" : "WithoutTransition";
                         });

TEST_F(UIFrameTest, HidingWhileAppearingCancelsTheAppearForGood) {
    Build(true);
    popup->Show(Titled("a"), Note("onShowed"));
    // Taken before Hide, which starts a new run on the same transition and so replaces the
    // completion.
    const auto staleAppear = transition->Completion();
    journal.clear();
    popup->Hide(Note("onHide"));
    // The running appear is cancelled only after the hooks for disappearing, just before the new
    // run starts. Neither OnAfterAppear nor "onShowed" is journaled.
    EXPECT_EQ(journal, (Journal{"widget OnBeforeDisappear", "OnBeforeDisappear", "transition cancelled",
                                "transition disappear"}));
    journal.clear();
    staleAppear();  // an old run's completion arriving late changes nothing
    EXPECT_TRUE(journal.empty());
    // The late completion has not ended the disappear run either, so that run can still finish
    // normally.
    EXPECT_TRUE(transition->Running());
    transition->Finish();
    EXPECT_EQ(journal, (Journal{"widget OnAfterDisappear", "OnAfterDisappear inactive", "onHide"}));
}

TEST_F(UIFrameTest, ShowingWhileDisappearingDropsThePendingHide) {
    Build(true);
    popup->Show(Titled("a"), Note("onShowed a"));
    transition->Finish();
    popup->Hide(Note("onHide"));
    journal.clear();
    popup->Show(Titled("b"), Note("onShowed b"));
    // A show during a disappear goes through the whole appear sequence again, with new properties,
    // and cancels the old run just before starting its own.
    EXPECT_EQ(journal, (Journal{"OnPropertiesSet", "notify Properties.title", "notify Properties.count",
                                "widget OnPropertiesSet", "OnBeforeAppear", "widget OnBeforeAppear",
                                "OnAfterEnabled active", "transition cancelled", "transition appear"}));
    // The pending hide is forgotten as soon as Show returns, not when the new transition finishes.
    EXPECT_FALSE(popup->IsActiveButWillChange());
    journal.clear();
    transition->Finish();
    // "onHide" is missing here and in the list above: the callback of a hide that was overtaken is
    // dropped.
    EXPECT_EQ(journal, (Journal{"OnAfterAppear", "widget OnAfterAppear", "onShowed b"}));
    EXPECT_TRUE(popup->sceneObject().activeSelf());
}

TEST_F(UIFrameTest, HidingWhileDisappearingRestartsAndOnlyTheNewestCompletionRuns) {
    Build(true);
    // Both arguments may be empty: the frame then has no properties and nobody is told when it has
    // appeared.
    popup->Show(nullptr, {});
    transition->Finish();
    popup->Hide(Note("first onHide"));
    journal.clear();
    popup->Hide(Note("second onHide"));
    // The hooks before disappearing run again for the second hide; only the end of the cycle is
    // limited to one run.
    EXPECT_EQ(journal, (Journal{"widget OnBeforeDisappear", "OnBeforeDisappear", "transition cancelled",
                                "transition disappear"}));
    journal.clear();
    transition->Finish();
    // Only the callback of the newest hide is left, so "first onHide" never appears.
    EXPECT_EQ(journal, (Journal{"widget OnAfterDisappear", "OnAfterDisappear inactive", "second onHide"}));
}

TEST_F(UIFrameTest, ShowingAShownFrameOnlyReplacesItsPropertiesAndHidingAHiddenOneDoesNothing) {
    Build(false);
    popup->Hide(Note("onHide while hidden"));
    EXPECT_EQ(journal.size(), 2u);  // OnInitialized and the widget's registration only

    popup->Show(Titled("a"), Note("onShowed a"));
    journal.clear();
    popup->Show(Titled("b"), Note("onShowed b"));
    // No appear hook runs and "onShowed b" is not journaled, so a caller cannot rely on its
    // callback when the frame is shown already.
    EXPECT_EQ(journal, (Journal{"OnPropertiesSet", "notify Properties.title", "notify Properties.count",
                                "widget OnPropertiesSet"}));
    EXPECT_EQ(popup->Properties()->title, "b");
}

TEST_F(UIFrameTest, PropertiesOfAnotherClassAreRefusedAndNoneAreAccepted) {
    Build(false);
    // UIPopupProperties is the base of the class this popup expects, so the object is a valid
    // popup properties object but not of the required type. The refusal comes before the frame
    // becomes active.
    EXPECT_THROW(popup->Show(std::make_shared<UIPopupProperties>(), {}), InvalidCastException);
    EXPECT_FALSE(popup->IsActive());
    popup->Show(nullptr, {});
    EXPECT_EQ(popup->Properties(), nullptr);
    EXPECT_TRUE(popup->IsActive());

    // A frame over the plain popup properties notifies their own four fields.
    SceneObject* plainObject = harness.CreateObject("Plain", &control->sceneObject());
    auto* plain = plainObject->AddBehaviour<UIPopup<>>();
    Journal names;
    plain->AddPropertyChanged(AViewModel::PropertyChangedHandler(
        &names, [&names](AViewModel*, const std::string& name) { names.push_back(name); }));
    plain->Initialize(*control);
    // The clone is of UIPopupProperties itself, whose own table holds the four fields expected
    // below.
    plain->Show(plain->GetDefaultPropertyClone(), {});
    EXPECT_EQ(names, (Journal{"Properties.priority", "Properties.panelData", "Properties.background",
                              "Properties.closeOnBackgroundClicked"}));
}

TEST_F(UIFrameTest, AnUnregisteredWidgetIsToldOnceAndThenLeftOut) {
    Build(false);
    popup->UnregisterWidget(*widget);
    // Unregistering a widget that is no longer registered is accepted.
    popup->UnregisterWidget(*widget);
    journal.clear();
    popup->Show(nullptr, {});
    popup->Hide({});
    // rfind with position 0 can match only at the start of the line, so this checks that no line
    // begins with "widget".
    for (const auto& line : journal) EXPECT_EQ(line.rfind("widget", 0), std::string::npos) << line;
}

TEST_F(UIFrameTest, AManualTransitionRunsOnlyOnceRegistered) {
    control = harness.CreateObject("Control")->AddBehaviour<UIControlModule>();
    SceneObject* frame = harness.CreateObject("Popup", &control->sceneObject());
    popup = frame->AddBehaviour<RecordingPopup>();
    auto* manual = frame->AddBehaviour<FakeTransition>();
    // Set before Initialize, which registers the transitions it finds unless they are manual. The
    // popup gets no journal here, so only the transition and the notes write lines.
    manual->manual = true;
    manual->journal = &journal;
    popup->Initialize(*control);
    popup->Show(nullptr, Note("onShowed"));  // no canvas group and no transition: all at once
    EXPECT_EQ(journal, (Journal{"onShowed"}));

    popup->RegisterTransition(*manual);
    popup->Hide(Note("onHide"));
    // Once registered, the transition holds back the end of the hide: "onHide" is missing until
    // Finish is called.
    EXPECT_EQ(journal, (Journal{"onShowed", "transition registered", "transition disappear"}));
    manual->Finish();
    EXPECT_EQ(journal.back(), "onHide");
    popup->UnregisterTransition(*manual);
    EXPECT_EQ(journal.back(), "transition unregistered");
}

TEST(UIPropertiesTest, CloneIsShallowAndTheFieldTablesKnowOwnAndInheritedFields) {
    auto original = Titled("t");
    original->count = 3;
    original->panelData = std::make_shared<PopupPanelData>();
    original->background = false;
    // The cast succeeds only if Clone, called through the base interface, made an object of the
    // derived class.
    auto clone = std::dynamic_pointer_cast<TestPopupProperties>(original->Clone());
    ASSERT_NE(clone, nullptr);
    // Compares the pointers, so it shows that a second object was made.
    EXPECT_NE(clone, original);
    EXPECT_EQ(clone->title, "t");
    EXPECT_EQ(clone->count, 3);
    EXPECT_FALSE(clone->background);
    EXPECT_EQ(clone->panelData, original->panelData);  // shared, not copied

    const UIPropertyTable& table = clone->FieldTable();
    // Counts only title and count; the four fields of UIPopupProperties are reached through the
    // base table.
    ASSERT_EQ(table.declared().size(), 2u);
    // any_cast needs the exact type of the member, so a string field has to be read as
    // std::string.
    EXPECT_EQ(std::any_cast<std::string>(table.Find("title")->read(*clone)), "t");
    // Found in the base table, and read from the clone, where it differs from the default of true.
    EXPECT_EQ(std::any_cast<bool>(table.Find("background")->read(*clone)), false);
    EXPECT_EQ(table.Find("Title"), nullptr);  // names are exact
    EXPECT_EQ(UIPanelProperties().FieldTable().declared().size(), 1u);
}

}  // namespace

namespace {

using engine::SceneObject;
using ui_testing::Journal;

// Counts the calls a template wires to it.
class Counter : public engine::Behaviour {
public:
    // Static because the template creates the Counter, leaving the test no chance to hand it a
    // journal beforehand. It must be set before Appeared runs, which uses it without a null check.
    static inline std::vector<std::string>* journal = nullptr;
    void Appeared() { journal->push_back("wired appeared"); }
};

TEST(UIEventWidgetTest, EventsWiredInATemplateRunAroundTheFrameCycle) {
    // Declared before the harness so that it is destroyed after it.
    Journal journal;
    engine::testing::HeadlessEngine harness;
    Counter::journal = &journal;
    // The types and the method have to be registered under the names used in the template before
    // it is instantiated.
    RegisterUIFrameworkBehaviours();
    engine::BehaviourRegistry::Register<Counter>("Counter");
    engine::PersistentCalls::Register<Counter, &Counter::Appeared>("Counter", "Appeared");
    auto tpl = engine::Template::Parse("Prefabs/Frame", R"({"name": "Frame", "components": [{"type": "Counter"}],
        "children": [{"name": "Events", "components": [{"type": "UIEventWidget",
            "onAfterAppear": [{"target": "Frame", "type": "Counter", "method": "Appeared"}]}]}]})");
    SceneObject* frame = tpl->Instantiate();
    // The popup is added in code because the framework registers no template type for it.
    auto* popup = frame->AddBehaviour<UIPopup<>>();
    auto* control = harness.CreateObject("Control")->AddBehaviour<UIControlModule>();
    popup->Initialize(*control);
    auto* widget = frame->GetBehaviourInChildren<UIEventWidget>(true);
    ASSERT_NE(widget, nullptr);
    // A listener added in code works beside the wired ones, here on an event the template leaves
    // out.
    widget->onBeforeDisappear.AddListener([&journal] { journal.push_back("added before disappear"); });

    popup->Show(nullptr, {});
    popup->Hide({});
    EXPECT_EQ(journal, (Journal{"wired appeared", "added before disappear"}));
    // Each line in the engine's log becomes a failure, so the test passes only when nothing was
    // logged.
    for (const auto& line : harness.log().Lines()) ADD_FAILURE() << line.text;
    // The journal is about to go out of scope, so the static pointer must not keep its address.
    Counter::journal = nullptr;
}

}  // namespace
