/*
 * Finds the chest by running the product's content functions on a sandbox context and reading the
 * id they leave in its return data. The chest's first two table keys and the purchase count then
 * give the two numbers shown. Initialize does this for a non-empty product id and subscribes to
 * the purchase record, whose events run the same update again until Destroy unsubscribes.
 */
#include "meta/itemchest/ItemChestViewModel.h"

#include "core/config/ConfigManager.h"
#include "core/script/AbstractOrvelScriptFunction.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "meta/itemchest/GetItemChestRarityOSF.h"
#include "meta/shop/ShopExtensions.h"

void ItemChestViewModel::Initialize(BindingValue arg) {
    const std::string* id = arg.As<std::string>();
    productId_ = id != nullptr ? *id : std::string();
    if (!productId_.empty()) Update();
    // The listener is added for an empty product id too; Update then returns at once on each
    // event.
    if (MetaEntity* purchases = Contexts::sharedInstance().meta().purchasedProductsEntity()) {
        purchases->AddPurchasedProductsListener(static_cast<IPurchasedProductsListener*>(this));
        purchases_ = purchases;
    }
}

void ItemChestViewModel::Update() {
    if (productId_.empty()) return;
    const ConfigEntity* product = ConfigManager::GetConfig(productId_);
    if (product == nullptr || !product->hasShopProductConfig() || !product->shopProductConfig().contentFunctions)
        return;
    FunctionData context;
    context.isSandbox = true;
    context.item = productId_;
    for (const auto& function : *product->shopProductConfig().contentFunctions)
        if (function) function->Execute(&context);
    std::string chestId;
    if (!context.GetReturnData(GetItemChestRarityOSF::CHEST_DEFINITION, chestId)) return;
    const ConfigEntity* chest = ConfigManager::GetConfig(chestId);
    if (chest != nullptr && chest->hasItemChestConfig() && chest->itemChestConfig().weightMap) {
        int found = 0;
        for (const auto& entry : *chest->itemChestConfig().weightMap) {
            // Key 0 takes one of the two places here, although GetTableKey skips it: keys 0, 1 and
            // 5 give 0 and 1.
            if (entry.first < 0) continue;
            if (found == 0)
                RemainingUnlocksToGetSpecial_ = entry.first;
            else
                RemainingUnlocksToGetSpecial2_ = entry.first;
            if (++found == 2) break;
        }
    }
    const int bought = ShopExtensions::GetPurchaseCount(productId_);
    // With 13 bought, key 10 gives 10 - 3 = 7. The result runs from 1 to the key, so right after
    // the tenth purchase it is 10 again, not 0. The check keeps a key of 0 out of the modulo.
    for (int* value : {&RemainingUnlocksToGetSpecial_, &RemainingUnlocksToGetSpecial2_})
        if (*value > 0) *value -= bought % *value;
    OnPropertyChanged("RemainingUnlocksToGetSpecial");
    OnPropertyChanged("RemainingUnlocksToGetSpecial2");
}

void ItemChestViewModel::OnPurchasedProducts(
    MetaEntity*, const std::shared_ptr<OrderedMap<std::string, std::vector<engine::DateTime>>>&) {
    Update();
}

void ItemChestViewModel::Destroy() {
    if (MetaEntity* purchases = purchases_.get(); purchases != nullptr && purchases->hasPurchasedProductsListener())
        purchases->RemovePurchasedProductsListener(static_cast<IPurchasedProductsListener*>(this));
    // With the reference dropped, a repeated call, such as OnDestroy after an explicit Destroy,
    // finds no entity to unsubscribe from.
    purchases_.reset();
}

BindingSource ItemChestViewModel::GetBindingMembers() const {
    // Built on the first call and shared by all instances: it holds member pointers, and the
    // instance is passed separately.
    static const BindingTable<ItemChestViewModel> table =
        BindingTable<ItemChestViewModel>()
            .Property("RemainingUnlocksToGetSpecial", &ItemChestViewModel::RemainingUnlocksToGetSpecial)
            .Property("RemainingUnlocksToGetSpecial2", &ItemChestViewModel::RemainingUnlocksToGetSpecial2);
    return BindingSource::Of(this, table);
}
