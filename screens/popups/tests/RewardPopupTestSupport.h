/*
 * Builds a fresh UI scene around the reward popup for each test, so a test can drive the popup and
 * look at what it shows. SetUp copies the shipped JSON templates into temporary resources, adds
 * the test coin, registers the behaviours, replaces the shared contexts and only then instantiates
 * the root. It then collects plain pointers to the popup, its layer, the flying module and the
 * chests, which the small query helpers read. A failed assertion ends SetUp early, and gtest then
 * skips the test body.
 */
#pragma once
// The shipped UI root with the shipped reward popup, chests and entry, read from a temporary
// resources folder that adds a coin flyer counting its flights; a currency ("gold") and an item
// ("sword") configured; a game context with its game state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/config/ConfigManager.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "screens/popups/PopupBehaviours.h"
#include "screens/popups/RewardPopup.h"
#include "ui/flying/FlyingObject.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"
#include "ui/layers/UILayerBehaviours.h"
#include "ui/layers/UIPopupLayer.h"

namespace reward_testing {

// A coin that counts its flights and arrives in the frame after it starts.
class TestCoin : public FlyingObject<FlyingObjectData> {
public:
    // Static, so it sums the flights of all coins and outlives a test; SetUp sets it back to 0.
    static inline int flights = 0;

protected:
    // The count rises when the routine runs, a frame before onReached, so a test can tell a
    // started flight from a landed one.
    engine::Routine Fly(std::shared_ptr<FlyingObjectData>, std::function<void()> onReached) override {
        ++flights;
        co_await engine::WaitNextFrame();
        onReached();
    }
};

// The asset path is the one SetUp writes the coin template to, without the .json ending. Only gold
// has a currency part; sword is a plain item.
inline const char* const CONFIG = R"json({
  "gold": {"CurrencyConfig": {"textSprite": "Gold", "floatingImageAsset": "Prefabs/Test/Coin",
                              "floatingImageTarget": "gold"},
           "Info": {"name": "Gold"}},
  "sword": {"Info": {"name": "Sword"}}
})json";

class RewardPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the harness switches to temporary resources, because the loop below still
        // copies from the shipped folder.
        const std::filesystem::path shipped = engine::Resources::root();
        harness.UseTemporaryResources();
        // The shipped UI root with every popup it names.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(shipped / "Prefabs/UI")) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            ASSERT_TRUE(in) << entry.path();
            std::stringstream text;
            text << in.rdbuf();
            // The path is kept relative to the shipped root, so <root>/Prefabs/UI/A.json is
            // written as Prefabs/UI/A.json and template paths stay valid.
            harness.WriteResource(std::filesystem::relative(entry.path(), shipped).generic_string(), text.str());
        }
        harness.WriteResource("Prefabs/Test/Coin.json",
                              R"({"name": "Coin", "rect": {}, "components": [{"type": "TestCoin"}]})");
        TestCoin::flights = 0;
        RegisterUISceneBehaviours();
        // The name must equal the component type in the coin's JSON above.
        engine::BehaviourRegistry::Register<TestCoin>("TestCoin");

        // New contexts for each test keep entities of an earlier test out of this one.
        Contexts::sharedInstance(std::make_unique<Contexts>());
        ASSERT_TRUE(ConfigManager::LoadJsonData(CONFIG));
        Contexts::sharedInstance().game().SetGameState(false);

        auto tpl = engine::Template::Load(UI_ROOT_TEMPLATE);
        ASSERT_NE(tpl, nullptr);
        root = tpl->Instantiate();
        root->SetActive(true);
        control = UIManager::GetModule<UIControlModule>();
        ASSERT_NE(control, nullptr);
        layer = dynamic_cast<UIPopupLayer*>(control->popupLayer);
        ASSERT_NE(layer, nullptr);
        module = UIManager::GetModule<FlyingObjectModule>();
        ASSERT_NE(module, nullptr);
        engine::SceneObject* popupObject = root->Find("Canvas/Modules/Control/Popups/Default/RewardPopup");
        ASSERT_NE(popupObject, nullptr);
        popup = popupObject->GetBehaviour<RewardPopup>();
        ASSERT_NE(popup, nullptr);
        // Keyed by ID, so two chests with the same ID would leave one entry and fail the size
        // check below.
        for (const auto& chest : popup->chests) chests[chest->ID()] = chest.get();
        ASSERT_EQ(chests.size(), 2u);
    }

    bool Paused() { return Contexts::sharedInstance().game().gameState().isPause; }
    bool Shown() const { return layer->IsActive("reward_popup"); }
    engine::Vector2 ListPosition() const {
        return engine::RectTransform::Ensure(popup->listController->sceneObject()).anchoredPosition();
    }
    // The visible content of entry i.
    engine::SceneObject* Content(int i) const { return (*popup->listController)[i].SceneObject()->children().front(); }
    RewardViewModel* Entry(int i) const {
        return (*popup->listController)[i].SceneObject()->GetBehaviour<RewardViewModel>();
    }

    engine::testing::HeadlessEngine harness;
    engine::SceneObject* root = nullptr;
    UIControlModule* control = nullptr;
    UIPopupLayer* layer = nullptr;
    FlyingObjectModule* module = nullptr;
    RewardPopup* popup = nullptr;
    std::map<std::string, RewardChestAnimation*> chests;
};

}  // namespace reward_testing
