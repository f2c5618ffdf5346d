// The panels shown around the popup stack: base panels, Overlay and Override, the upper popup
// winning a shared panel, and the panel layer's own show and set rules.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/layers/UILayersErrors.h"
#include "ui/layers/tests/UILayerTestSupport.h"

namespace {

using ui_testing::Journal;
using ui_testing::WithPanels;

std::shared_ptr<UIPanelProperties> PanelAt(UIPanelPriority priority) {
    auto p = std::make_shared<UIPanelProperties>();
    p->priority = priority;
    return p;
}

class UIPanelLayoutTest : public ui_testing::UILayerTest {
protected:
    // The frames must exist before Wake, and the base panels can be set only after it, when
    // `control` is known. p1 and p2 stay out of the base set, so they show only when a test asks
    // for them.
    void SetUp() override {
        UILayerTest::SetUp();
        for (const char* id : {"p0", "p1", "p2", "p3"}) panel[id] = AddPanel(id);
        AddPopup("a");
        AddPopup("b");
        Wake();
        UIPanelSet base;
        base.Set("p0", {});
        base.Set("p3", {});
        control->SetBasePanels(base, true);
    }
    // Lists the ids in the fixed order p0 to p3, whatever the order of showing; ShownPanelIds
    // gives that one. A panel for which IsActiveButWillChange holds is left out.
    Journal ActivePanels() const {
        Journal ids;
        for (const char* id : {"p0", "p1", "p2", "p3"})
            if (panel.at(id)->IsActive() && !panel.at(id)->IsActiveButWillChange()) ids.push_back(id);
        return ids;
    }

    std::map<std::string, ui_testing::RecordingPanel*> panel;
};

TEST_F(UIPanelLayoutTest, OverrideAndOverlayFollowTheStackAndTheBasePanelsComeBack) {
    EXPECT_EQ(ActivePanels(), (Journal{"p0", "p3"}));
    // The Override of a removes p0 and p3, and b's Overlay then adds p2 to what a left. Each hide
    // computes the layout again from the remaining stack, so the steps undo themselves in reverse.
    popups->Show("a", WithPanels(PopupPanelType::Override, {{"p1", nullptr}}));
    EXPECT_EQ(ActivePanels(), (Journal{"p1"}));
    popups->Show("b", WithPanels(PopupPanelType::Overlay, {{"p2", nullptr}}));
    EXPECT_EQ(ActivePanels(), (Journal{"p1", "p2"}));
    EXPECT_EQ(ShownPanelIds(), (Journal{"p1", "p2"}));
    popups->Hide("b");
    EXPECT_EQ(ActivePanels(), (Journal{"p1"}));
    popups->Hide("a");
    EXPECT_EQ(ActivePanels(), (Journal{"p0", "p3"}));
    EXPECT_EQ(ShownPanelIds(), (Journal{"p0", "p3"}));
    // The Override cleared only the copy that the layout is built in, never the stored base set.
    EXPECT_EQ(panels->BasePanelIds().Ids(), (Journal{"p0", "p3"}));
}

TEST_F(UIPanelLayoutTest, TheUpperPopupWinsASharedPanelWhichKeepsItsPlace) {
    auto lower = PanelAt(UIPanelPriority::Default);
    auto upper = PanelAt(UIPanelPriority::Top);
    popups->Show("a", WithPanels(PopupPanelType::Overlay, {{"p1", lower}, {"p2", nullptr}}));
    popups->Show("b", WithPanels(PopupPanelType::Overlay, {{"p1", upper}}));
    // The base panels come first, then a adds p1 and p2. Setting p1 again for b replaces its
    // properties in the third place instead of moving it behind p2.
    EXPECT_EQ(popups->GetCurrentPanelLayout().Ids(), (Journal{"p0", "p3", "p1", "p2"}));
    // Compares pointers: the panel holds the very object that b's panel data names, not a copy.
    EXPECT_EQ(panel["p1"]->Properties(), upper);
    EXPECT_EQ(panel["p1"]->sceneObject().parent(), panels->ParentOf(UIPanelPriority::Top));
    // Gives the parent check above its meaning, which would also pass if both priorities shared
    // one node.
    EXPECT_NE(panels->ParentOf(UIPanelPriority::Top), panels->ParentOf(UIPanelPriority::Default));
    EXPECT_EQ(ActivePanels(), (Journal{"p0", "p1", "p2", "p3"}));
}

TEST_F(UIPanelLayoutTest, APanelTypeOutsideTheEnumerationIsRefused) {
    popups->Show("b", WithPanels(PopupPanelType::None, {{"p1", nullptr}}));  // None lays out nothing
    EXPECT_EQ(ActivePanels(), (Journal{"p0", "p3"}));
    // The value 3 reaches the default case of the layout's switch. The exception leaves Show
    // before the popup itself is shown.
    EXPECT_THROW(popups->Show("a", WithPanels(static_cast<PopupPanelType>(3), {{"p1", nullptr}})),
                 ArgumentOutOfRangeException);
    EXPECT_EQ(StackIds(), (Journal{"b", "a"}));  // stacked before the layout failed
    // The entry of a keeps its panel data, so computing the layout again throws again.
    EXPECT_THROW(popups->GetCurrentPanelLayout(), ArgumentOutOfRangeException);
}

TEST_F(UIPanelLayoutTest, PanelsShownAgainKeepOneEntryAndAPanelWithoutPropertiesGoesToTheDefaultParent) {
    // Attached only now, after SetUp has shown the base panels, so the journal holds nothing of
    // their first show.
    panel["p0"]->journal = &journal;
    UIPanelSet set;
    // Ignores the properties offered and returns new ones with the Top priority, which moves the
    // shown p0 to another parent.
    set.Set("p0", [](std::shared_ptr<IUIProperties>) {
        return std::shared_ptr<IUIProperties>(PanelAt(UIPanelPriority::Top));
    });
    set.Set("p2", {});
    control->SetPanels(&set);
    EXPECT_EQ(journal, (Journal{"OnPropertiesSet"}));  // shown again: properties only, no appear
    EXPECT_EQ(ShownPanelIds(), (Journal{"p0", "p2"}));  // p3 hidden, p0 kept once, p2 added
    EXPECT_EQ(panel["p0"]->sceneObject().parent(), panels->ParentOf(UIPanelPriority::Top));
    EXPECT_EQ(panels->ActiveList()[0].priority, UIPanelPriority::Default);  // the entry of its first show stays

    // Hidden first, so that the next call is a fresh show. The empty update leaves p2 without
    // properties, and so without a priority of its own.
    control->HidePanel("p2");
    control->ShowPanel("p2", {});
    EXPECT_EQ(panel["p2"]->Properties(), nullptr);
    EXPECT_EQ(panel["p2"]->sceneObject().parent(), panels->ParentOf(UIPanelPriority::Default));

    control->ShowPanel<ui_testing::NumberedPanel<1>>({});  // by exact class: p1
    EXPECT_TRUE(panel["p1"]->IsActive());
    control->HidePanel<ui_testing::RecordingPanel>();  // a base class finds no panel
    EXPECT_TRUE(panel["p1"]->IsActive());
    // Empties the list of shown panels but keeps the base set, from which ShowBasePanels brings
    // back p0 and p3.
    control->HideAllPanels();
    EXPECT_TRUE(ShownPanelIds().empty());
    panels->ShowBasePanels();
    EXPECT_EQ(ShownPanelIds(), (Journal{"p0", "p3"}));
}

}  // namespace
