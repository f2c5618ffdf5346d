#pragma once
// The shop's rules over its catalogue: what may be bought (the purchase limit against the dates
// recorded per product), which price option is the default one for what the player holds, what a
// product would grant, which products are listed, and the offline time of the timed products.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ecs/gen/ConfigFwd.gen.h"
#include "ecs/gen/MetaFwd.gen.h"
#include "gameui/rewards/RewardHelper.h"

class ShopExtensions {
public:
    ShopExtensions() = delete;

    // The currency that the default price never picks while another option is affordable.
    static constexpr const char* HARD_CURRENCY = "diamond";

    // Bought = the dates recorded for the product's id. True when the limit is negative or bought is
    // below it; `remainingAmount` is then limit - bought (negative when unlimited), else 0.
    static bool CanPurchaseProduct(const ConfigEntity& product, int& remainingAmount);
    static bool CanPurchaseProduct(const ConfigEntity& product);

    // The default option for `amount` units: from the last option back, the first that is not in
    // diamonds and is affordable, else the last one; (amount, index), or (-1, -1) without a price
    // table (or without options for that unit count).
    static std::pair<int, int> GetShopCurrencyCost(const ConfigEntity& product, int amount);
    // The default over every unit count, the largest first; when nothing is affordable the
    // smallest unit count with its last option; (-1, -1) with an empty table.
    static std::pair<int, int> GetShopCurrencyCost(const ConfigEntity& product);

    // What the contents would grant, run in a sandbox; none without content functions.
    static std::shared_ptr<RewardHelper::RewardData> GetProductRewards(const ConfigEntity& product);

    // The products with `tag` that can be bought and have no trigger or a listed meta entity.
    static std::vector<ConfigEntity*> GetActiveProducts(const std::string& tag);

    // Opens "shop_popup" at the shop category of `currency`.
    static void OpenShopPopupByCurrency(const std::string& source, const std::string& currency);

    // Takes `offlineTime` seconds off every timed product and asks every refreshing product to
    // check its schedule.
    static void AddOfflineTime(float offlineTime);

    // A product is listed when it can be bought and either has neither trigger nor time
    // configuration, or its meta entity carries the ShopProduct flag.
    static bool IsProductListed(const ConfigEntity& product);
    // The number of dates recorded for `productId` (0 without a purchase record).
    static int GetPurchaseCount(const std::string& productId);
    // The product's meta entity (unique id = product id), or none; never logs.
    static MetaEntity* GetProductEntity(const std::string& productId);
    // The unique id of a record, or empty.
    static std::string IdOf(const ConfigEntity& entity);
};
