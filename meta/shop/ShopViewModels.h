#pragma once
// The view models of the shop's screens: the shop itself (its categories, lock and badge), one
// product, a product's price options and one option's price, and the countdowns of timed and
// refreshing products. Property names are what the templates bind to.
#include <string>
#include <utility>
#include <vector>

#include "ecs/gen/ConfigFwd.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/rewards/RewardViewModel.h"
#include "platform/ecs/EntityRef.h"
#include "ui/binding/ViewModelBase.h"

enum class PurchaseType {
    None = 0,
    Currency = 2,
};

enum class FreeStatus {
    Free = 0,
    Recharging = 1,
    NotFree = 2,
};

// A product with a number of units: one price option row of a currency product.
using ShopProductOption = std::pair<ConfigEntity*, int>;

class ShopViewModel : public ViewModelBase,
                      public IPurchasedProductsListener,
                      public IAnyShopProductRemovedListener,
                      public IAnyCurrencyListener,
                      public IAnyFreePurchaseCounterListener,
                      public IAnyPlayerLevelListener {
public:
    static constexpr const char* NORMAL_KEY = "normal_key";
    static constexpr const char* GOLDEN_KEY = "golden_key";

    // Off on a screen that shows only the badge and the lock.
    bool populateElements = true;

    bool HasNotification() const { return HasNotification_; }
    bool IsUnlocked() const { return IsUnlocked_; }
    int UnlockLevel() const { return UnlockLevel_; }
    const BindingList& Elements() const { return Elements_; }

    void Initialize(BindingValue arg) override;
    void Destroy() override;
    // Opens "shop_popup" from `source`.
    void OpenShopPopup(const std::string& source);

    // The categories with at least one listed product, each with its template, in config order.
    static BindingList BuildElements();

    void OnPurchasedProducts(
        MetaEntity* entity,
        const std::shared_ptr<OrderedMap<std::string, std::vector<engine::DateTime>>>& products) override;
    void OnAnyShopProductRemoved(MetaEntity* entity) override;
    void OnAnyCurrency(MetaEntity* entity, double amount) override;
    void OnAnyFreePurchaseCounter(MetaEntity* entity, int value) override;
    void OnAnyPlayerLevel(MetaEntity* entity, int currentLevel) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnDestroy() override { Destroy(); }

private:
    void UpdateElements();
    void UpdateLock();
    void UpdateNotification();

    ecs::EntityRef<MetaEntity> listeners_;
    ecs::EntityRef<MetaEntity> removedListener_;
    ecs::EntityRef<MetaEntity> purchases_;
    bool HasNotification_ = false;
    bool IsUnlocked_ = false;
    int UnlockLevel_ = 0;
    BindingList Elements_;
};

class ShopProductViewModel : public ViewModelBase {
public:
    // Reward ids left out of "Rewards" (set on the screen).
    std::vector<std::string> filterOutRewards;

    const std::string& Id() const { return Id_; }
    const std::string& Name() const { return Name_; }
    const std::string& Description() const { return Description_; }
    PurchaseType Type() const { return Type_; }
    bool IsTimed() const { return IsTimed_; }
    const RewardViewModel::RewardList& Rewards() const { return Rewards_; }
    const RewardViewModel::RewardPair& FirstReward() const { return FirstReward_; }

    // With the product's config entity or its listed meta entity.
    void Initialize(BindingValue arg) override;

    BindingSource GetBindingMembers() const override;

private:
    std::string Id_;
    std::string Name_;
    std::string Description_;
    PurchaseType Type_ = PurchaseType::None;
    bool IsTimed_ = false;
    RewardViewModel::RewardList Rewards_;
    RewardViewModel::RewardPair FirstReward_;
};

class CurrencyShopProductViewModel : public ViewModelBase, public IFreePurchaseCounterListener {
public:
    const ShopProductOption& CurrentOption() const { return CurrentOption_; }
    const BindingList& CurrencyOptions() const { return CurrencyOptions_; }
    FreeStatus FreeState() const { return FreeState_; }

    // With the product id as text.
    void Initialize(BindingValue arg) override;
    void Destroy() override;

    void OnFreePurchaseCounter(MetaEntity* entity, int value) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnDestroy() override { Destroy(); }

private:
    ecs::EntityRef<MetaEntity> entity_;
    ShopProductOption CurrentOption_{nullptr, 0};
    BindingList CurrencyOptions_;
    FreeStatus FreeState_ = FreeStatus::NotFree;
};

class CurrencyShopProductElementViewModel : public ViewModelBase, public IAnyCurrencyListener {
public:
    // The offset of the flying text of a price the player cannot pay.
    static constexpr float NOT_ENOUGH_OFFSET_Y = 1.0f;

    bool IsHardCurrency() const { return IsHardCurrency_; }
    const std::string& CurrentCost() const { return CurrentCost_; }
    const std::string& CostCurrency() const { return CostCurrency_; }
    const std::string& CurrentAmount() const { return CurrentAmount_; }
    int OpenAmount() const { return OpenAmount_; }
    bool CanAfford() const { return CanAfford_; }

    // With a ShopProductOption.
    void Initialize(BindingValue arg) override;
    void Destroy() override;
    // Buys the option: free while the product's counter is above 0; otherwise refused with a
    // flying text when unaffordable, or confirmed first when it costs diamonds and asked to.
    void Purchase(bool confirmIfHardCurrency);

    void OnAnyCurrency(MetaEntity* entity, double amount) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnDestroy() override { Destroy(); }

private:
    void Update();
    void CreateRequest() const;
    void OpenConfirmation();

    ConfigEntity* product_ = nullptr;
    int units_ = 0;
    int index_ = -1;
    std::string currencyId_;
    double price_ = 0.0;
    ecs::EntityRef<MetaEntity> listener_;
    bool IsHardCurrency_ = false;
    std::string CurrentCost_;
    std::string CostCurrency_;
    std::string CurrentAmount_;
    int OpenAmount_ = 0;
    bool CanAfford_ = false;
};

class TimedShopProductViewModel : public ViewModelBase, public ITimedShopProductListener {
public:
    const std::string& RemainingTime() const { return RemainingTime_; }

    // With the product id as text.
    void Initialize(BindingValue arg) override;
    void Destroy() override;
    void OnTimedShopProduct(MetaEntity* entity, float remainingTime) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnDestroy() override { Destroy(); }

private:
    ecs::EntityRef<MetaEntity> entity_;
    std::string RemainingTime_;
};

class RefreshingShopProductViewModel : public ViewModelBase, public IRefreshingShopProductListener {
public:
    const std::string& RemainingTime() const { return RemainingTime_; }

    // With the product id as text.
    void Initialize(BindingValue arg) override;
    void Destroy() override;
    void OnRefreshingShopProduct(MetaEntity* entity, double checkTimer,
                                 const engine::DateTime& nextRefreshDate) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnDestroy() override { Destroy(); }

private:
    ecs::EntityRef<MetaEntity> entity_;
    std::string RemainingTime_;
};
