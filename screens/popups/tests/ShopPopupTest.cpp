// The shop popup as a player meets it: the shipped catalogue with the shop's list running, each
// product with the price on its button, and a click at the button's screen point that buys it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/game/Game.h"
#include "core/config/ConfigManager.h"
#include "ecs/events/ContextsExtensions.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/shop/ShopSystems.h"
#include "meta/shop/ShopViewModels.h"
#include "platform/engine/Clock.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/RectTransformUtility.h"
#include "platform/render/Renderer.h"
#include "screens/popups/ShopConfirmationPopup.h"
#include "screens/popups/ShopPopup.h"
#include "screens/popups/tests/PopupsFixture.h"
#include "ui/layers/UIPopupLayer.h"

namespace popups_testing {
namespace {

class ShopPopupTest : public PopupsTest {
protected:
    ShopPopupTest() {
        harness.SetUtcNow(engine::DateTime(2026, 12, 29, 22, 0, 0, engine::DateTimeKind::Utc));
        LoadShippedShop();
        meta().SetPurchasedProducts(std::make_shared<OrderedMap<std::string, std::vector<engine::DateTime>>>());
        meta().SetPlayerLevel(2);
        Game::CreateSystems(events, Contexts::sharedInstance(), {"MetaEventSystems"});
        events.Initialize();
        shop = std::make_unique<ShopSystems>(Contexts::sharedInstance());
        shop->Initialize();
        Pass();
    }
    ~ShopPopupTest() override { shop.reset(); }

    // One pass of the shop's list and the meta events, as in a frame that runs them.
    void Pass() {
        shop->Execute();
        events.Execute();
    }
    double Held(const std::string& currency) { return CurrencyExtensions::GetCurrency(meta(), currency); }
    // The rows of the open shop by product id.
    std::map<std::string, engine::SceneObject*> Rows() {
        std::map<std::string, engine::SceneObject*> rows;
        for (ShopProductViewModel* product :
             Popup<ShopPopup>().sceneObject().GetBehavioursInChildren<ShopProductViewModel>(false))
            rows[product->Id()] = &product->sceneObject();
        return rows;
    }
    // A click through the event system at the middle of the object on screen.
    void ClickOn(engine::SceneObject& o) {
        auto* system = root->GetBehavioursInChildren<engine::EventSystem>(false).at(0);
        system->Click(engine::RectTransformUtility::GetScreenRect(*engine::RectTransform::Of(o)).center());
    }
    static const std::string& Shown(engine::SceneObject& row, const std::string& path) {
        engine::SceneObject* o = row.Find(path);
        EXPECT_NE(o, nullptr) << path;
        static const std::string none = "(hidden)";
        if (o == nullptr || !o->activeInHierarchy()) return none;
        return o->GetBehaviour<engine::Text>()->text;
    }

    // The names of the currency icons shown on a row's price button.
    static std::vector<std::string> ActiveIcons(engine::SceneObject& row) {
        std::vector<std::string> names;
        engine::SceneObject* icons = row.Find("Price/Button/Cost/Icon");
        if (icons == nullptr) return names;
        for (int i = 0; i < icons->childCount(); ++i)
            if (icons->GetChild(i)->activeInHierarchy()) names.push_back(icons->GetChild(i)->name());
        return names;
    }
    // The frame's pixel at the middle of the object on screen (pixels count from the top left).
    static engine::Color32 PixelAt(const render::Pixels& pixels, engine::SceneObject& o) {
        const engine::Vector2 at = engine::RectTransformUtility::GetScreenRect(*engine::RectTransform::Of(o)).center();
        return pixels.At(static_cast<int>(at.x), pixels.height - 1 - static_cast<int>(at.y));
    }

    Feature events;
    std::unique_ptr<ShopSystems> shop;
};

// Each product's button shows its default price against what the player holds (gold before
// diamonds; the last option when nothing else is affordable) as the currency's icon and the amount;
// the free product shows its free state and the countdown to its next refill, the timed one the time
// left. The off-screen frame draws the icons on the buttons.
TEST_F(ShopPopupTest, ProductsShowTheirPriceTheirFreeStateAndTheirCountdowns) {
    CurrencyExtensions::SetCurrency(meta(), "gold", 100);
    CurrencyExtensions::SetCurrency(meta(), "diamond", 10);
    Pass();
    ShopPopup::Open();
    Settle();
    auto rows = Rows();
    struct Case {
        const char* product;
        const char* icon;  // none: the price is hidden
        const char* amount;
        bool canAfford;
    };
    const Case cases[] = {
        {"gold_free", nullptr, nullptr, true},       {"gold_pack_small", "Diamond", "5", true},
        {"gold_pack_large", "Diamond", "18", false}, {"energy_pack", "Gold", "60", true},
        {"energy_infinite", "Diamond", "12", false}, {"item_chest", "NormalKey", "1", false},
        {"golden_chest", "Diamond", "15", false},    {"starter_pack", "Diamond", "8", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        ASSERT_TRUE(rows.count(c.product));
        engine::SceneObject& row = *rows[c.product];
        EXPECT_EQ(Shown(row, "Price/Button/Free"), c.icon == nullptr ? "FREE" : "(hidden)");
        if (c.icon == nullptr) {
            EXPECT_EQ(Shown(row, "Price/Button/Cost/Amount"), "(hidden)");
            continue;
        }
        EXPECT_EQ(Shown(row, "Price/Button/Cost/Amount"), c.amount);
        EXPECT_EQ(ActiveIcons(row), std::vector<std::string>{c.icon});
        EXPECT_EQ(row.Find("Price/Button/Cost/Dim")->activeInHierarchy(), !c.canAfford) << "dimmed when unaffordable";
    }
    EXPECT_EQ(Shown(*rows["gold_free"], "Price/Countdown"), "(hidden)");
    EXPECT_EQ(Shown(*rows["starter_pack"], "Countdown"), "Ends in 1:00:00:00");

    auto renderer = render::Renderer::CreateOffscreen(1080, 1920);
    renderer->RenderFrame();
    const render::Pixels pixels = renderer->ReadPixels();
    // The coin is yellow, the diamond blue, on the blue button.
    const engine::Color32 coin = PixelAt(pixels, *rows["energy_pack"]->Find("Price/Button/Cost/Icon/Gold"));
    EXPECT_GT(coin.r, coin.b + 60) << "the gold icon is drawn";

    // Diamonds arrive: the prices the player can now pay light up.
    CurrencyExtensions::SetCurrency(meta(), "diamond", 20);
    Pass();
    EXPECT_FALSE(rows["golden_chest"]->Find("Price/Button/Cost/Dim")->activeInHierarchy());

    // The free purchase is used up: the button shows the price again, with the time to the refill.
    ContextsExtensions::GetEntityWithUniqueId(meta(), "gold_free")->ReplaceFreePurchaseCounter(0);
    Pass();
    EXPECT_EQ(Shown(*rows["gold_free"], "Price/Button/Cost/Amount"), "2");
    EXPECT_EQ(ActiveIcons(*rows["gold_free"]), std::vector<std::string>{"Diamond"});
    EXPECT_EQ(Shown(*rows["gold_free"], "Price/Countdown"), "Again in 02:00:00");
}

// A click on a gold price buys at once; a diamond price asks first, and the confirmation's button
// buys. Each purchase spends the price, grants the contents, is stored with its date and shows the
// reward popup over the shop.
TEST_F(ShopPopupTest, AClickOnAPriceButtonBuysTheProduct) {
    CurrencyExtensions::SetCurrency(meta(), "gold", 100);
    CurrencyExtensions::SetCurrency(meta(), "diamond", 20);
    Pass();
    ShopPopup::Open();
    Settle();
    auto* layer = dynamic_cast<UIPopupLayer*>(UIManager::GetModule<UIControlModule>()->popupLayer);
    ASSERT_NE(layer, nullptr);
    const auto& products = *meta().purchasedProducts().products;
    const std::vector<engine::DateTime> now{engine::DateTime(2026, 12, 29, 22, 0, 0, engine::DateTimeKind::Utc)};

    ClickOn(*Rows().at("energy_pack")->Find("Price/Button"));
    Pass();
    EXPECT_EQ(Held("gold"), 40);
    EXPECT_EQ(Held("energy"), 5);
    ASSERT_EQ(products.count("energy_pack"), 1u);
    EXPECT_EQ(products.at("energy_pack"), now);
    Settle();
    EXPECT_TRUE(layer->IsActive("reward_popup"));
    HidePopup("reward_popup");
    Settle();

    ClickOn(*Rows().at("gold_pack_small")->Find("Price/Button"));
    Settle();
    ASSERT_TRUE(layer->IsActive("shop_confirmation_popup")) << "a diamond price asks first";
    EXPECT_EQ(Held("diamond"), 20);
    ClickOn(Node<ShopConfirmationPopup>("Window/BuyButton"));
    Pass();
    EXPECT_EQ(Held("diamond"), 15);
    EXPECT_EQ(Held("gold"), 190);
    ASSERT_EQ(products.count("gold_pack_small"), 1u);
    EXPECT_EQ(products.at("gold_pack_small"), now);
}

}  // namespace
}  // namespace popups_testing
