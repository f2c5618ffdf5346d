#pragma once
// The daily shop: a few rotating offers (a currency or product id with an amount), each priced by
// the ShopCostConfig of its id, bought once until the next refresh.
#include <string>
#include <utility>

#include "ecs/gen/MetaApi.gen.h"
#include "gameui/rewards/RewardViewModel.h"
#include "platform/ecs/EntityRef.h"
#include "ui/binding/ViewModelBase.h"

class DailyShopExtensions {
public:
    DailyShopExtensions() = delete;

    // (currency, unit price x the offer's amount) from the offer id's ShopCostConfig; without one,
    // logs "<id> doesnt have cost definition." as an error and gives ("gold", 1).
    static std::pair<std::string, double> GetProductCost(const MetaEntity& entity);
};

class DailyShopViewModel : public ViewModelBase,
                           public IAnyDailyShopProductListener,
                           public IAnyDailyShopProductRemovedListener {
public:
    const BindingList& Products() const { return Products_; }

    void Initialize(BindingValue arg) override;
    void Destroy() override;
    void OnAnyDailyShopProduct(MetaEntity* entity, const std::string& id, double amount) override;
    void OnAnyDailyShopProductRemoved(MetaEntity* entity) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnDestroy() override { Destroy(); }

private:
    void Rebuild();

    ecs::EntityRef<MetaEntity> listeners_;
    BindingList Products_;
};

class DailyShopProductViewModel : public ViewModelBase, public IDailyShopProductPurchasedListener {
public:
    const RewardViewModel::RewardPair& RewardData() const { return RewardData_; }
    const std::string& Cost() const { return Cost_; }
    bool IsPurchased() const { return IsPurchased_; }

    // With the offer entity (a MetaEntity*).
    void Initialize(BindingValue arg) override;
    void Destroy() override;
    void Purchase();
    void PurchaseWithConfirmation();
    void OnDailyShopProductPurchased(MetaEntity* entity) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnDestroy() override { Destroy(); }

private:
    ecs::EntityRef<MetaEntity> entity_;
    RewardViewModel::RewardPair RewardData_;
    std::string Cost_;
    bool IsPurchased_ = false;
};
