/*
 * Moves the shop's state between the meta context and a saveable record. Create gathers the
 * product entities and the purchased products, and Load puts them back, dropping what the config
 * no longer knows.
 */
#include "meta/shop/ShopData.h"

#include "core/config/ConfigManager.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/MetaApi.gen.h"

ShopData ShopData::Create() {
    MetaContext& meta = Contexts::sharedInstance().meta();
    ShopData data;
    data.shopProducts = EntitySerializationExtensions::ToComponentMapList(
        meta.GetGroup(MetaMatcher::ShopProduct()),
        EntitySerializationExtensions::TypesOf<ShopProductComponent, UniqueIdComponent, TimedShopProductComponent,
                                               RefreshingShopProductComponent, FreePurchaseCounterComponent>());
    if (meta.hasPurchasedProducts()) data.purchasedProducts = meta.purchasedProducts().products;
    return data;
}

void ShopData::Load() const {
    MetaContext& meta = Contexts::sharedInstance().meta();
    for (MetaEntity* entity : EntitySerializationExtensions::DeserializeGroup(meta, shopProducts)) {
        if (entity == nullptr) continue;
        if (!entity->hasUniqueId() || !ConfigManager::HasConfig(entity->uniqueId().id)) entity->Destroy();
    }
    // A record without purchased products loads as an empty set, so the component is present after
    // each load.
    const auto products = purchasedProducts ? purchasedProducts : std::make_shared<Products>();
    if (meta.hasPurchasedProducts())
        meta.ReplacePurchasedProducts(products);
    else
        meta.SetPurchasedProducts(products);
}
