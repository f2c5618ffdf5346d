#pragma once
// How many purchases of a chest product remain until its special tables apply: the first and
// second table keys k of the chest its contents name, each shown as k - (bought mod k). Updated on
// every change of the purchase record.
#include <string>

#include "ecs/gen/MetaApi.gen.h"
#include "platform/ecs/EntityRef.h"
#include "ui/binding/ViewModelBase.h"

class ItemChestViewModel : public ViewModelBase, public IPurchasedProductsListener {
public:
    int RemainingUnlocksToGetSpecial() const { return RemainingUnlocksToGetSpecial_; }
    int RemainingUnlocksToGetSpecial2() const { return RemainingUnlocksToGetSpecial2_; }

    // With the product id as text.
    void Initialize(BindingValue arg) override;
    void Destroy() override;
    void OnPurchasedProducts(
        MetaEntity* entity,
        const std::shared_ptr<OrderedMap<std::string, std::vector<engine::DateTime>>>& products) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnDestroy() override { Destroy(); }

private:
    void Update();

    std::string productId_;
    ecs::EntityRef<MetaEntity> purchases_;
    int RemainingUnlocksToGetSpecial_ = 0;
    int RemainingUnlocksToGetSpecial2_ = 0;
};
