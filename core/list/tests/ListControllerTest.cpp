/*
 * Runs ListController against a headless engine with two small templates written as temporary
 * resources: "Row", whose components record their notifications, and "Wide", which has none. The
 * recording components write to a journal that the fixture points at its own event list, so a test
 * can compare the exact order of notifications and tear-down actions. The tests cover that order,
 * sorting of the children against the order of adding, and reuse of pooled rows and handles,
 * including a pooled row that has been destroyed.
 */
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/list/ListController.h"
#include "core/list/ListErrors.h"
#include "platform/engine/Template.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

using engine::SceneObject;
using Handle = ListController::ListElementHandle;

// Rows are built from templates and get no reference to the fixture, so they reach its event list
// through this pointer, valid between SetUp and TearDown.
std::vector<std::string>* journal = nullptr;

// A row component that writes its notifications, with its object's name, to the journal.
class RecordingRow : public engine::Behaviour, public ListController::IListElement {
public:
    void Created() override { journal->push_back("created " + sceneObject().name()); }
    void Destroyed() override { journal->push_back("destroyed " + sceneObject().name()); }
};

class ListControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal = &events;
        harness.UseTemporaryResources();
        // Registered before the templates that name this component are loaded.
        engine::BehaviourRegistry::Register<RecordingRow>("RecordingRow");
        // The row, a child with a grandchild, and an inactive child that is never told.
        harness.WriteResource("Prefabs/Row.json", R"({"name": "Row", "scale": [2, 2, 2], "position": [5, 5, 0],
            "components": [{"type": "RecordingRow"}],
            "children": [{"name": "Icon", "components": [{"type": "RecordingRow"}],
                          "children": [{"name": "Badge", "components": [{"type": "RecordingRow"}]}]},
                         {"name": "Hidden", "active": false, "components": [{"type": "RecordingRow"}]}]})");
        harness.WriteResource("Prefabs/Wide.json", R"({"name": "Wide"})");
        list = harness.CreateObject("List")->AddBehaviour<ListController>();
        list->templates = {engine::Template::Load("Prefabs/Row"), engine::Template::Load("Prefabs/Wide")};
        ASSERT_TRUE(list->templates[0] && list->templates[1]);
    }
    void TearDown() override { journal = nullptr; }

    // Reads the order on screen. Pooled rows remain children of the list, so inactive ones are
    // skipped.
    std::vector<std::string> ActiveChildNames() const {
        std::vector<std::string> names;
        for (SceneObject* child : list->sceneObject().children())
            if (child->activeSelf()) names.push_back(child->name());
        return names;
    }

    engine::testing::HeadlessEngine harness;
    std::vector<std::string> events;
    ListController* list = nullptr;
};

TEST_F(ListControllerTest, NotificationsAndActionsRunInOrder) {
    Handle& handle = list->AddElement();
    SceneObject* row = handle.SceneObject();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->parent(), &list->sceneObject());
    // The template asks for scale 2 and position (5, 5, 0), so these two checks hold only because
    // the controller resets both.
    EXPECT_EQ(row->transform().localScale(), engine::Vector3::one());
    EXPECT_EQ(row->transform().localPosition(), engine::Vector3::zero());
    EXPECT_TRUE(row->activeSelf());
    EXPECT_EQ(events,
              (std::vector<std::string>{"created Row", "created Icon", "created Badge"}));  // depth first, active only

    RecordingRow* seen = nullptr;
    // OnCreate runs its action at once, while the second OnDestroy replaces the first, so "first
    // tear-down" must not show up in the events.
    handle.OnCreate<RecordingRow>([&](RecordingRow* component) { seen = component; })
        .OnDestroy([&](SceneObject*) { events.push_back("first tear-down"); })
        .OnDestroy([&](SceneObject* o) {
            events.push_back(std::string("tear-down, row active: ") + (o->activeSelf() ? "yes" : "no"));
        });
    EXPECT_EQ(seen, row->GetBehaviour<RecordingRow>());

    events.clear();
    list->RemoveElement(handle);
    EXPECT_EQ(events, (std::vector<std::string>{"destroyed Row", "destroyed Icon", "destroyed Badge",
                                                "tear-down, row active: yes"}));
    EXPECT_FALSE(row->activeSelf());
    EXPECT_EQ(row->parent(), &list->sceneObject());  // pooled under the controller
    EXPECT_EQ(list->Length(), 0);

    // The handle went back to its pool cleared: the next row gets it without the old tear-down.
    events.clear();
    Handle& again = list->AddElement();
    EXPECT_EQ(&again, &handle);
    EXPECT_EQ(again.SceneObject(), row);
    list->ClearList();
    EXPECT_EQ(events, (std::vector<std::string>{"created Row", "created Icon", "created Badge", "destroyed Row",
                                                "destroyed Icon", "destroyed Badge"}));
}

TEST_F(ListControllerTest, SortChangesSiblingOrderOnly) {
    std::map<const Handle*, int> keys;
    // Rows 0, 1 and 2 get the keys 3, 1 and 2, so the order of adding differs from both sorted
    // orders.
    for (int key : {3, 1, 2}) {
        Handle& h = list->AddElementWithIndex(1);
        // The name carries the key, which lets the child order be read back as text.
        h.OnCreate([key](SceneObject* o) { o->name("k" + std::to_string(key)); });
        keys[&h] = key;
    }
    // Spelled out as a std::function because Sort deduces its key type from it, which it could not
    // do from a bare lambda.
    const std::function<int(const Handle&)> byKey = [&](const Handle& h) { return keys.at(&h); };
    list->Sort(byKey);
    EXPECT_EQ(ActiveChildNames(), (std::vector<std::string>{"k1", "k2", "k3"}));
    EXPECT_EQ((*list)[0].SceneObject()->name(), "k3");  // the order of adding is kept
    EXPECT_EQ((*list)[2].SceneObject()->name(), "k2");

    list->Sort(byKey, true);
    EXPECT_EQ(ActiveChildNames(), (std::vector<std::string>{"k3", "k2", "k1"}));
    (*list)[1].ToFront();
    // Index 1 is the second row added, k1, although it was last on screen after the descending
    // sort.
    EXPECT_EQ(ActiveChildNames(), (std::vector<std::string>{"k1", "k3", "k2"}));

    // Equal keys keep their order of adding.
    const std::function<int(const Handle&)> same = [](const Handle&) { return 0; };
    // The screen shows k1, k3, k2 before this call, but Sort starts from currentList, so equal
    // keys give the order of adding: k3, k1, k2.
    list->Sort(same, true);
    EXPECT_EQ(ActiveChildNames(), (std::vector<std::string>{"k3", "k1", "k2"}));
    EXPECT_EQ(list->Length(), 3);
}

TEST_F(ListControllerTest, RowsAreReusedPerTemplateLastRemovedFirst) {
    SceneObject* first = list->AddElement().SceneObject();
    list->AddElement();
    list->AddElement();
    SceneObject* wide = list->AddElementWithIndex(1).SceneObject();
    list->ClearList();  // removes from the end: the first row added is returned last
    EXPECT_EQ(list->Length(), 0);
    EXPECT_EQ(list->AddElement().SceneObject(), first);
    EXPECT_EQ(list->AddElementWithIndex(1).SceneObject(), wide);
    // The only pooled "Wide" row is in use again, so this call has to make a second copy.
    SceneObject* fresh = list->AddElementWithIndex(1).SceneObject();
    EXPECT_NE(fresh, wide);
    EXPECT_EQ(fresh->name(), "Wide");

    // A pooled row that the engine destroyed meanwhile is never handed out again.
    list->RemoveElement((*list)[2]);
    // The row is now the only one in the "Wide" pool, so the next request must discard it and copy
    // the template.
    Destroy(fresh);
    harness.Step();
    SceneObject* replacement = list->AddElementWithIndex(1).SceneObject();
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->name(), "Wide");
    EXPECT_TRUE(replacement->activeSelf());

    // With two templates, 2 is the first index out of range.
    EXPECT_THROW(list->AddElementWithIndex(2), std::out_of_range);
    EXPECT_THROW(list->AddElementWithResource(nullptr), ListTemplateException);
    EXPECT_THROW((*list)[7], std::out_of_range);
    // A handle that was never added: the call logs an error and returns before any tear-down.
    Handle stray;
    list->RemoveElement(stray);
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "not in the list"));
    // The rows are first, wide and replacement; none of the refused calls changed the list.
    EXPECT_EQ(list->Length(), 3);
}

}  // namespace
