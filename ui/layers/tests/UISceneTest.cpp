// The shipped UI scene and base-panel set load and wire themselves without a logged line (but for
// the behaviour types of the game's popups, which the game registers above this library; the
// shipped-templates test builds them with every type).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "ui/binding/BindingBehaviours.h"
#include "ui/flying/FlyingBehaviours.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UICameraModule.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIFrameworkBehaviours.h"
#include "ui/framework/UIManager.h"
#include "ui/layers/UIBasePanels.h"
#include "ui/layers/UILayerBehaviours.h"
#include "ui/layers/UIPanelLayer.h"
#include "ui/layers/UIPopupBackground.h"
#include "ui/layers/UIPopupLayer.h"
#include "ui/layers/UIPopupQueueModule.h"
#include "ui/transitions/TransitionBehaviours.h"

namespace {

TEST(UISceneTest, TheUISceneLoadsWithItsModulesLayersAndBackground) {
    engine::testing::HeadlessEngine harness;
    RegisterUIFrameworkBehaviours();
    RegisterUILayerBehaviours();
    RegisterFlyingBehaviours();
    RegisterTransitionBehaviours();
    RegisterBindingBehaviours();
    RegisterUIScene();
    auto load = engine::SceneManager::LoadSceneAsync(UI_SCENE_NAME);
    harness.Step();
    ASSERT_TRUE(load->isDone());

    ASSERT_NE(UIManager::instance(), nullptr);
    auto* control = UIManager::GetModule<UIControlModule>();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->IsInitialized());
    auto* camera = UIManager::GetModule<UICameraModule>();
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->Camera(), nullptr);
    EXPECT_NE(UIManager::GetModule<UIPopupQueueModule>(), nullptr);
    auto* flying = UIManager::GetModule<FlyingObjectModule>();
    ASSERT_NE(flying, nullptr);
    EXPECT_TRUE(flying->targetRoot.alive());
    EXPECT_TRUE(flying->uiCamera.alive());

    auto* panels = dynamic_cast<UIPanelLayer*>(control->panelLayer);
    auto* popups = dynamic_cast<UIPopupLayer*>(control->popupLayer);
    ASSERT_NE(panels, nullptr);
    ASSERT_NE(popups, nullptr);
    for (auto priority : {UIPanelPriority::Default, UIPanelPriority::Top})
        EXPECT_NE(panels->ParentOf(priority), nullptr);
    for (auto priority : {UIPopupPriority::Default, UIPopupPriority::Top})
        EXPECT_NE(popups->ParentOf(priority), nullptr);
    ASSERT_NE(popups->background, nullptr);
    EXPECT_FALSE(popups->background->sceneObject().activeSelf());
    EXPECT_FALSE(popups->HasActivePopup());

    auto level = UIBasePanels::Load("PanelBases/Level");
    ASSERT_NE(level, nullptr);
    std::vector<std::string> ids;
    for (const auto& p : level->panels) ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"currency_panel", "level_top_panel", "level_centre_panel",
                                             "level_bottom_panel"}));
    level->LoadBasePanels(true);  // no such panels in the bare scene: stored, none shown
    EXPECT_EQ(panels->BasePanelIds().Ids(), ids);
    EXPECT_TRUE(panels->ActiveList().empty());
    // A type of the game's (its names do not begin with "UI", but for the tutorial's highlighter) is
    // registered above this library, and so are the game's modules; ShippedTemplatesTest builds the
    // scene with them.
    const std::string unknownType = "\": no behaviour type \"";
    for (const auto& line : harness.log().Lines()) {
        const auto at = line.text.find(unknownType);
        const bool gameType = at != std::string::npos &&
                              (line.text.compare(at + unknownType.size(), 2, "UI") != 0 ||
                               line.text.compare(at + unknownType.size(), 14, "UIHighlighter\"") == 0);
        if (!gameType && line.text.find("no module at") == std::string::npos) ADD_FAILURE() << line.text;
    }
}

TEST(UISceneTest, ABasePanelSetThatDoesNotReadIsLoggedAndGivesNone) {
    engine::testing::HeadlessEngine harness;
    harness.UseTemporaryResources();
    harness.WriteResource("PanelBases/Broken.json", R"({"panels": [{"id": 3}]})");
    EXPECT_EQ(UIBasePanels::Load("PanelBases/Broken"), nullptr);
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "PanelBases/Broken"));
    EXPECT_EQ(UIBasePanels::Load("PanelBases/Missing"), nullptr);
}

}  // namespace
