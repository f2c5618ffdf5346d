#pragma once
// The shop's state as a value record for saving: the listed products with their countdowns,
// schedules and free purchases, the daily shop's offers, and the purchase record. The saved
// player record keeps only the purchase record; this one exists for keeping the rest.
#include <memory>
#include <string>
#include <vector>

#include "core/serialization/EntitySerializationExtensions.h"
#include "core/utils/OrderedMap.h"
#include "platform/engine/DateTime.h"

class ShopData {
public:
    using Products = OrderedMap<std::string, std::vector<engine::DateTime>>;

    // One map per listed product: ShopProduct, UniqueId, TimedShopProduct, RefreshingShopProduct
    // and FreePurchaseCounter where present.
    std::vector<ComponentMap> shopProducts;
    // The offers; Create leaves it empty.
    std::vector<ComponentMap> dailyShop;
    std::shared_ptr<Products> purchasedProducts;

    // The record of the shared meta context.
    static ShopData Create();
    // Restores the listed products (destroying those whose id has no configuration record) and
    // makes the purchase record from `purchasedProducts` (empty when absent).
    void Load() const;
};
