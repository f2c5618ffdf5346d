// The counted input blocker built from a template: the blocking object is active exactly while
// more blocks than unblocks were asked for, and the count is not clamped at 0.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Template.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "tutorial/InputBlockerUIModule.h"
#include "tutorial/TutorialUIBehaviours.h"

namespace {

TEST(InputBlockerUIModuleTest, TheBlockerShowsWhileTheCountIsAboveZeroAndTheCountIsNotClamped) {
    engine::testing::HeadlessEngine harness;
    RegisterTutorialUIBehaviours();
    auto tpl = engine::Template::Parse("InputBlocker", R"({
      "name": "InputBlocker",
      "components": [{"type": "InputBlockerUIModule", "inputBlocker": "Blocker"}],
      "children": [{"name": "Blocker", "active": false}]
    })");
    engine::SceneObject* root = tpl->Instantiate();
    root->SetActive(true);
    auto* module = root->GetBehaviour<InputBlockerUIModule>();
    ASSERT_NE(module, nullptr);
    module->Initialize();
    engine::SceneObject* blocker = root->Find("Blocker");
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(module->inputBlocker.get(), blocker);

    struct Step {
        bool block;
        int count;
        bool active;
    };
    const std::vector<Step> steps{
        {true, 1, true},   {true, 2, true},    {false, 1, true},
        {false, 0, false}, {false, -1, false},  // an unblock without a block
        {true, 0, false},  // only brings the count back to 0
        {true, 1, true},
    };
    for (const Step& s : steps) {
        module->SetInputBlocked(s.block);
        EXPECT_EQ(module->InputBlock(), s.count);
        EXPECT_EQ(blocker->activeSelf(), s.active) << "at count " << s.count;
    }
}

}  // namespace
