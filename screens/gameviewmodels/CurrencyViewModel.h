#pragma once
// One currency counter: the wallet's amount less the coins of that currency still flying to it,
// so the counter grows as each coin arrives; for a rechargeable currency the time to the next unit
// ("Full" when none is due) and its unlimited-use state.
#include <cstdint>
#include <string>

#include "ecs/gen/MetaApi.gen.h"
#include "platform/ecs/EntityRef.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/flying/FlyingObjectModule.h"

class CurrencyViewModel : public ViewModelBase,
                          public ICurrencyListener,
                          public ICurrencyRechargeListener,
                          public ICurrencyRechargeRemovedListener,
                          public IInfiniteCurrencyListener,
                          public IInfiniteCurrencyRemovedListener {
public:
    static constexpr const char* FULL = "Full";
    static constexpr const char* SHOP_SOURCE = "currency_icon";

    // Set in the template.
    std::string currencyId;

    int64_t Amount() const { return Amount_; }
    const std::string& Time() const { return Time_; }
    bool IsInfinite() const { return IsInfinite_; }
    const std::string& InfiniteRemainingTime() const { return InfiniteRemainingTime_; }

    // The argument is ignored: the counter serves `currencyId`.
    void Initialize(BindingValue arg) override;
    void Destroy() override;
    // The button: opens the shop.
    void OpenShop();

    void OnCurrency(MetaEntity* entity, double amount) override;
    void OnCurrencyRecharge(MetaEntity* entity, float current, float duration) override;
    void OnCurrencyRechargeRemoved(MetaEntity* entity) override;
    void OnInfiniteCurrency(MetaEntity* entity, double remainingTime) override;
    void OnInfiniteCurrencyRemoved(MetaEntity* entity) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnDestroy() override { Destroy(); }

private:
    void OnFlyingObjectChanged(FlyingObjectModule* sender, const FlyingObjectEventArgs& e);
    FlyingObjectModule::FlyingObjectEvent::Listener FlyingListener();
    // The share of the currency still in flight to its counter.
    float InFlight(const MetaEntity& entity) const;

    ecs::EntityRef<MetaEntity> entity_;
    engine::ObjectRef<FlyingObjectModule> module_;
    int64_t Amount_ = 0;
    std::string Time_;
    bool IsInfinite_ = false;
    std::string InfiniteRemainingTime_;
};
