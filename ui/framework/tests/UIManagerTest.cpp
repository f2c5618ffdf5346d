// The manager and its modules, the control module's frame registration, and the shortcuts.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/testing/HeadlessEngine.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIFrameworkErrors.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIShortcuts.h"
#include "ui/framework/tests/UIFrameTestSupport.h"

namespace ui_testing {

// Unlike the recording frames, this writes without a null check, so the journal must be set before
// the manager initialises the module. The object name in each line tells apart modules of one
// class.
class TestModule : public UIModule {
public:
    Journal* journal = nullptr;
    void Initialize() override { journal->push_back(sceneObject().name() + " Initialize"); }
    void Destroy() override { journal->push_back(sceneObject().name() + " Destroy"); }
};
// Adds no behaviour; it exists to have a class of its own, which shows that lookup goes by exact
// type and not by inheritance.
class DerivedModule : public TestModule {};

// A layer that records what the control module forwards to it.
class FakeLayer : public IUIPopupLayer, public IUIPanelLayer {
public:
    Journal journal;
    UIPropertiesUpdate lastUpdate;

    void Initialize(UIControlModule&) override { journal.push_back("Initialize"); }
    void Register(UIBase& element) override { journal.push_back("Register " + element.ID()); }
    // Keeps the update instead of running it, so a test can apply it later to properties of its
    // choice and look at the result.
    void Show(const std::string& id, UIPropertiesUpdate update) override {
        journal.push_back("Show " + id);
        lastUpdate = std::move(update);
    }
    void Show(std::type_index, UIPropertiesUpdate) override { journal.push_back("Show by class"); }
    void Hide(const std::string& id) override { journal.push_back("Hide " + id); }
    void Hide(std::type_index) override { journal.push_back("Hide by class"); }
    void HideAll() override { journal.push_back("HideAll"); }
    // From here on the overrides are inert answers that the interfaces require; calls to them
    // leave no trace in the journal.
    bool IsActive(const std::string&) const override { return false; }
    bool HasActivePopup() const override { return false; }
    void SetBasePanels(UIPanelSet, bool) override {}
    void SetPanels(const UIPanelSet*) override {}
    void ShowBasePanels() override {}
    UIPanelSet BasePanelIds() const override { return {}; }
};

}  // namespace ui_testing

namespace {

using engine::LogLevel;
using engine::SceneObject;
using ui_testing::Journal;

class UIManagerTest : public ::testing::Test {
protected:
    // An inactive UI root, so that the manager wakes only when the test activates it.
    void SetUp() override {
        root = harness.CreateObject("UI");
        root->SetActive(false);
        manager = root->AddBehaviour<UIManager>();
    }
    template <class M>
    M* AddModule(const std::string& name) {
        // The root is still inactive here, so the module gets its journal and its place in the
        // manager's list before anything wakes.
        M* m = harness.CreateObject(name, root)->AddBehaviour<M>();
        // Checked at compile time, because UIControlModule also passes through this helper and is
        // not a TestModule with a journal to set.
        if constexpr (std::is_base_of_v<ui_testing::TestModule, M>) m->journal = &journal;
        manager->modules.push_back(m);
        return m;
    }

    Journal journal;  // before the harness: modules write to it while the engine tears down
    engine::testing::HeadlessEngine harness;
    SceneObject* root = nullptr;
    UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, ModulesAreFoundByTheirExactClassOnly) {
    auto* first = AddModule<ui_testing::TestModule>("First");
    auto* derived = AddModule<ui_testing::DerivedModule>("Second");
    root->SetActive(true);
    // Modules are initialised in the order of the manager's list.
    EXPECT_EQ(journal, (Journal{"First Initialize", "Second Initialize"}));
    EXPECT_EQ(UIManager::instance(), manager);
    EXPECT_EQ(UIManager::GetModule<ui_testing::TestModule>(), first);
    EXPECT_EQ(UIManager::GetModule<ui_testing::DerivedModule>(), derived);
    // Both modules derive from UIModule, yet asking for the base class finds neither: the result
    // is null and an error is logged.
    EXPECT_EQ(UIManager::GetModule<UIModule>(), nullptr);
    EXPECT_TRUE(harness.log().Contains(LogLevel::Error, "Module 'UIModule' not found"));
    EXPECT_EQ(UIManager::GetModule<UIControlModule>(), nullptr);

    engine::Destroy(root);
    harness.Step();
    // Destruction follows list order too, First before Second, and afterwards no manager instance
    // is left.
    EXPECT_EQ(journal, (Journal{"First Initialize", "Second Initialize", "First Destroy", "Second Destroy"}));
    EXPECT_EQ(UIManager::instance(), nullptr);
}

TEST_F(UIManagerTest, TwoModulesOfOneClassEndTheWakeUp) {
    AddModule<ui_testing::TestModule>("First");
    AddModule<ui_testing::TestModule>("Twin");
    AddModule<ui_testing::DerivedModule>("Later");
    root->SetActive(true);
    // Twin has the same class key as First, so the wake-up stops there: Twin is not initialised,
    // and neither is Later, although its own class is unique.
    EXPECT_EQ(journal, (Journal{"First Initialize"}));
    EXPECT_TRUE(harness.log().Contains(LogLevel::Exception, "An item with the same key has already been added"));

    // The manager still works after the broken wake-up. The twin is refused again, this time with
    // an exception the caller sees, while a DerivedModule is accepted because Later never took
    // that key.
    EXPECT_THROW(UIManager::AddModule(root->Find("Twin")->GetBehaviour<UIModule>()), DuplicateKeyException);
    auto* added = harness.CreateObject("Added", root)->AddBehaviour<ui_testing::DerivedModule>();
    // Must come before AddModule, which initialises the module at once and so writes to the
    // journal.
    added->journal = &journal;
    UIManager::AddModule(added);
    EXPECT_EQ(journal.back(), "Added Initialize");
    EXPECT_EQ(UIManager::GetModule<ui_testing::DerivedModule>(), added);
}

TEST_F(UIManagerTest, TheControlModuleRegistersItsFramesWithTheirLayersOnce) {
    auto* control = AddModule<UIControlModule>("Control");
    ui_testing::FakeLayer popups, panels;
    control->popupLayer = &popups;
    control->panelLayer = &panels;
    // The popup sits below an inactive object to show that registration also reaches frames hidden
    // in the hierarchy.
    SceneObject* hidden = harness.CreateObject("Hidden", &control->sceneObject());
    hidden->SetActive(false);
    auto* popup = harness.CreateObject("Popup", hidden)->AddBehaviour<ui_testing::RecordingPopup>();
    popup->id = "a_popup";
    auto* panel = harness.CreateObject("Panel", &control->sceneObject())->AddBehaviour<ui_testing::RecordingPanel>();
    panel->id = "a_panel";
    root->SetActive(true);

    // Each layer is initialised before it receives frames, and gets only its own kind: the popup
    // goes to one, the panel to the other.
    EXPECT_EQ(popups.journal, (Journal{"Initialize", "Register a_popup"}));
    EXPECT_EQ(panels.journal, (Journal{"Initialize", "Register a_panel"}));
    EXPECT_FALSE(panel->sceneObject().activeSelf());  // initialised frames start hidden
    EXPECT_TRUE(control->IsInitialized());

    // A second call only logs a warning. The journal stays at two lines, so no frame is registered
    // twice.
    control->Initialize();
    EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "UIManager is already initialized."));
    EXPECT_EQ(popups.journal.size(), 2u);

    // Closing a popup reaches the layer as a hide by id, which shows that registration tied the
    // frame to its control module.
    popup->Close();
    EXPECT_EQ(popups.journal.back(), "Hide a_popup");
}

TEST_F(UIManagerTest, ShortcutsOpenByIdWithTheEditOrDoNothingWithoutAControlModule) {
    using ui_testing::TestPopupProperties;
    const UIPopupShortcut<TestPopupProperties> shortcut("test_popup");
    // Binding to a string reference checks that a shortcut can be passed wherever an id is
    // expected.
    const std::string& asId = shortcut;
    EXPECT_EQ(asId, "test_popup");

    int edits = 0;
    auto edit = [&edits](std::shared_ptr<TestPopupProperties> p) {
        ++edits;
        p->title = "edited";
        return p;
    };
    shortcut.Show(edit);  // no manager has woken: logged, nothing else
    shortcut.Hide();
    EXPECT_TRUE(harness.log().Contains(LogLevel::Error, "Module 'UIControlModule' not found"));
    // The edit belongs to the show, so without a control module it is not run at all.
    EXPECT_EQ(edits, 0);

    auto* control = AddModule<UIControlModule>("Control");
    ui_testing::FakeLayer popups, panels;
    control->popupLayer = &popups;
    control->panelLayer = &panels;
    root->SetActive(true);

    shortcut.Show(edit);
    ASSERT_EQ(popups.journal.back(), "Show test_popup");
    // Stands in for the default clone a real layer would pass; the edit runs only when the stored
    // update is called.
    auto defaults = std::make_shared<TestPopupProperties>();
    auto shown = std::dynamic_pointer_cast<TestPopupProperties>(popups.lastUpdate(defaults));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title, "edited");
    EXPECT_EQ(edits, 1);
    // The argument is of the base properties class, so the cast to the type the shortcut edits
    // fails and throws instead of handing the edit a null pointer.
    EXPECT_THROW(popups.lastUpdate(std::make_shared<UIPopupProperties>()), InvalidCastException);

    shortcut.Show();
    // Compares pointers, so the very same object has to come back, not an equal copy.
    EXPECT_EQ(popups.lastUpdate(defaults), defaults);  // no edit: the input passes unchanged
    shortcut.Hide();
    EXPECT_EQ(popups.journal.back(), "Hide test_popup");

    // A panel shortcut goes to the panel layer, even though it is opened by id just like a popup.
    UIPanelShortcut<UIPanelProperties>("a_panel").Show();
    EXPECT_EQ(panels.journal.back(), "Show a_panel");
}

}  // namespace
