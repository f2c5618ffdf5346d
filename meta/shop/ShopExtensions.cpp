/*
 * Answers the shop's questions by joining three sources on the product id: the configuration
 * record, the purchase dates in the shared meta context and the product's meta entity. Nothing is
 * cached here, so an answer reflects the state at the time of the call. The listing queries build
 * on the purchase limit check, and both price queries share one affordability test. The reward
 * preview runs the product's scripts, but with a context marked as a sandbox.
 */
#include "meta/shop/ShopExtensions.h"

#include <algorithm>
#include <iterator>

#include "core/config/ConfigManager.h"
#include "core/script/AbstractOrvelScriptFunction.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/ContextsExtensions.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/shortcuts/UIViews.h"
#include "meta/currency/CurrencyExtensions.h"

namespace {

// The hard currency is ruled out before the balance is looked at, so a diamond option counts as
// not affordable here even when the player holds enough.
bool Affordable(const CurrencyShopProductConfig::CostData& option) {
    return option.currencyId != ShopExtensions::HARD_CURRENCY &&
           CurrencyExtensions::CanAfford(Contexts::sharedInstance().meta(), option.currencyId, option.currencyAmount);
}

// Points into the configuration's own table. An empty option list gives null just like a missing
// unit count, so a non-null result has at least one option and size() - 1 is a valid index.
const std::vector<CurrencyShopProductConfig::CostData>* OptionsOf(const ConfigEntity& product, int amount) {
    if (!product.hasCurrencyShopProductConfig() || !product.currencyShopProductConfig().costMap) return nullptr;
    const auto& costMap = *product.currencyShopProductConfig().costMap;
    const auto it = costMap.find(amount);
    return it != costMap.end() && !it->second.empty() ? &it->second : nullptr;
}

bool HasTriggerFunctions(const ConfigEntity& product) {
    return product.hasShopProductConfig() && product.shopProductConfig().triggerFunctions;
}

}  // namespace

std::string ShopExtensions::IdOf(const ConfigEntity& entity) {
    return entity.hasUniqueId() ? entity.uniqueId().id : std::string();
}

int ShopExtensions::GetPurchaseCount(const std::string& productId) {
    MetaContext& meta = Contexts::sharedInstance().meta();
    if (!meta.hasPurchasedProducts() || !meta.purchasedProducts().products) return 0;
    const auto& products = *meta.purchasedProducts().products;
    const auto it = products.find(productId);
    return it != products.end() ? static_cast<int>(it->second.size()) : 0;
}

MetaEntity* ShopExtensions::GetProductEntity(const std::string& productId) {
    if (productId.empty()) return nullptr;
    return ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), productId);
}

// With a limit of 3 and one recorded date, 2 remain; with a limit of -1 and four dates the result
// is true and the amount -5, so callers must read a negative amount as unlimited. A limit of 0 can
// never be bought.
bool ShopExtensions::CanPurchaseProduct(const ConfigEntity& product, int& remainingAmount) {
    remainingAmount = 0;
    if (!product.hasShopProductConfig()) return false;
    const int limit = product.shopProductConfig().purchaseAmount;
    const int bought = GetPurchaseCount(IdOf(product));
    if (limit >= 0 && bought >= limit) return false;
    remainingAmount = limit - bought;
    return true;
}

bool ShopExtensions::CanPurchaseProduct(const ConfigEntity& product) {
    int remaining = 0;
    return CanPurchaseProduct(product, remaining);
}

// Example: options 0 and 1 cost soft currencies and option 2 costs diamonds. If only option 0 is
// affordable the result is (amount, 0); if neither 0 nor 1 is, it is (amount, 2), whatever the
// diamond balance.
std::pair<int, int> ShopExtensions::GetShopCurrencyCost(const ConfigEntity& product, int amount) {
    const auto* options = OptionsOf(product, amount);
    if (options == nullptr) return {-1, -1};
    for (int i = static_cast<int>(options->size()) - 1; i >= 0; --i)
        if (Affordable((*options)[static_cast<std::size_t>(i)])) return {amount, i};
    return {amount, static_cast<int>(options->size()) - 1};
}

std::pair<int, int> ShopExtensions::GetShopCurrencyCost(const ConfigEntity& product) {
    if (!product.hasCurrencyShopProductConfig() || !product.currencyShopProductConfig().costMap) return {-1, -1};
    // Holds only unit counts that have options, which is why the OptionsOf results below are
    // dereferenced without a null check.
    std::vector<int> units;
    for (const auto& entry : *product.currencyShopProductConfig().costMap)
        if (!entry.second.empty()) units.push_back(entry.first);
    if (units.empty()) return {-1, -1};
    // Descending order makes the first hit the largest affordable pack and leaves the smallest
    // count at the back for the fallback.
    std::sort(units.begin(), units.end(), std::greater<>());
    for (int amount : units) {
        const auto& options = *OptionsOf(product, amount);
        for (int i = static_cast<int>(options.size()) - 1; i >= 0; --i)
            if (Affordable(options[static_cast<std::size_t>(i)])) return {amount, i};
    }
    const int smallest = units.back();
    return {smallest, static_cast<int>(OptionsOf(product, smallest)->size()) - 1};
}

// The functions run in order on one context, so what they grant adds up there before RewardHelper
// reads it. The item is the product id, as in a real purchase.
std::shared_ptr<RewardHelper::RewardData> ShopExtensions::GetProductRewards(const ConfigEntity& product) {
    if (!product.hasShopProductConfig() || !product.shopProductConfig().contentFunctions) return nullptr;
    FunctionData context;
    context.isSandbox = true;
    context.item = IdOf(product);
    for (const auto& function : *product.shopProductConfig().contentFunctions)
        if (function) function->Execute(&context);
    return RewardHelper::GetRewardData(&context);
}

bool ShopExtensions::IsProductListed(const ConfigEntity& product) {
    if (!CanPurchaseProduct(product)) return false;
    if (!HasTriggerFunctions(product) && !product.hasTimedShopProductConfig()) return true;
    // An entity alone is not enough: one that still waits on its trigger has the product's id but
    // not yet the ShopProduct flag.
    const MetaEntity* entity = GetProductEntity(IdOf(product));
    return entity != nullptr && entity->isShopProduct();
}

std::vector<ConfigEntity*> ShopExtensions::GetActiveProducts(const std::string& tag) {
    std::vector<ConfigEntity*> products;
    for (ConfigEntity* product : ContextsExtensions::GetEntitiesWithTag(Contexts::sharedInstance(), tag)) {
        if (!product->hasShopProductConfig() || !CanPurchaseProduct(*product)) continue;
        if (HasTriggerFunctions(*product)) {
            const MetaEntity* entity = GetProductEntity(IdOf(*product));
            if (entity == nullptr || !entity->isShopProduct()) continue;
        }
        products.push_back(product);
    }
    return products;
}

void ShopExtensions::OpenShopPopupByCurrency(const std::string& source, const std::string& currency) {
    const ConfigEntity* config = ConfigManager::GetConfig(currency);
    // An unknown currency, or a record without currency configuration, still opens the popup, with
    // an empty category.
    const std::string category =
        config != nullptr && config->hasCurrencyConfig() ? config->currencyConfig().shopCategory : std::string();
    UIViews::Popup::Shop().Show([source, category](std::shared_ptr<ShopPopupProperties> p) {
        p->source = source;
        p->category = category;
        return p;
    });
}

// The countdown is changed in place, without a Replace. A product pushed below 0 keeps its entity
// until TimedShopProductTimeSystem next runs.
void ShopExtensions::AddOfflineTime(float offlineTime) {
    MetaContext& meta = Contexts::sharedInstance().meta();
    for (MetaEntity* entity : meta.GetEntities(MetaMatcher::TimedShopProduct()))
        entity->timedShopProduct().remainingTime -= offlineTime;
    // No time is subtracted here because the schedule holds an absolute date; the flag makes
    // RefreshingShopProductSystem compare that date with the clock.
    for (MetaEntity* entity : meta.GetEntities(MetaMatcher::RefreshingShopProduct()))
        entity->isRefreshShopProduct(true);
}
