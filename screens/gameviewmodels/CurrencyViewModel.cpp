/*
 * Keeps a wallet counter in step with one currency entity. Initialize finds the entity by
 * `currencyId`, subscribes to it and pulls its present values; later changes arrive through the
 * listener callbacks. Wallet changes and coin events both end in OnCurrency, which works the
 * number out afresh from the wallet amount and the coins in flight instead of adding differences
 * up. The callbacks store a value before they raise its name, so whoever reacts reads the new one.
 * The subscriptions hold this object's address, so Destroy has to take them back before it goes.
 */
#include "screens/gameviewmodels/CurrencyViewModel.h"

#include <cmath>

#include "core/config/ConfigManager.h"
#include "core/gameutils/TimeHelper.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/ContextsExtensions.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "gameui/flying/CurrencyFlyingObjectData.h"
#include "gameui/shortcuts/UIViews.h"
#include "ui/framework/UIManager.h"

// Built from the same method and object for adding and for removing, so that Destroy can hand the
// events an equal listener without a stored copy.
FlyingObjectModule::FlyingObjectEvent::Listener CurrencyViewModel::FlyingListener() {
    return FlyingObjectModule::FlyingObjectEvent::Listener::Bind<&CurrencyViewModel::OnFlyingObjectChanged>(this);
}

void CurrencyViewModel::Initialize(BindingValue) {
    // `currencyId` has to be set by now. When no entity has that id, the counter stays
    // unsubscribed with its default values.
    MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), currencyId);
    entity_ = entity;
    if (entity == nullptr) return;
    entity->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
    // The coins in flight are counted from the first amount shown.
    FlyingObjectModule* module = UIManager::GetModule<FlyingObjectModule>();
    // Stored before the first OnCurrency because InFlight reads `module_`; set later, the first
    // number would include coins still on their way.
    module_ = module;
    if (entity->hasCurrency()) OnCurrency(entity, entity->currency().amount);
    if (module != nullptr) {
        module->OnFlyingObjectCreated.Add(FlyingListener());
        module->OnFlyingObjectReached.Add(FlyingListener());
    }
    // Looked at once, here: a currency marked rechargeable after this point gets no recharge or
    // infinite-use callbacks.
    if (entity->isCurrencyRechargable()) {
        if (entity->hasCurrencyRecharge())
            OnCurrencyRecharge(entity, entity->currencyRecharge().current, entity->currencyRecharge().duration);
        else
            OnCurrencyRechargeRemoved(entity);
        entity->AddCurrencyRechargeListener(static_cast<ICurrencyRechargeListener*>(this));
        entity->AddCurrencyRechargeRemovedListener(static_cast<ICurrencyRechargeRemovedListener*>(this));
        entity->AddInfiniteCurrencyListener(static_cast<IInfiniteCurrencyListener*>(this));
        entity->AddInfiniteCurrencyRemovedListener(static_cast<IInfiniteCurrencyRemovedListener*>(this));
    }
}

float CurrencyViewModel::InFlight(const MetaEntity& entity) const {
    const FlyingObjectModule* module = module_.get();
    if (module == nullptr || !entity.hasUniqueId()) return 0.0f;
    // The entity's unique id is also the key of its config, which names the image its coins fly
    // with. Flights are looked up by that image, so a currency's sum is its own as long as its
    // image is.
    const ConfigEntity* config = ConfigManager::GetConfig(entity.uniqueId().id);
    if (config == nullptr || !config->hasCurrencyConfig()) return 0.0f;
    const auto* flights = module->GetFlyingObjectsWithId(config->currencyConfig().floatingImageAsset);
    if (flights == nullptr) return 0.0f;
    float sum = 0.0f;
    // Reached coins may still be in the list, so they are skipped by their flag. With 1000 in the
    // wallet and three coins of 10, the sum is 30, then 20 once the first is reached.
    for (const auto& flight : *flights)
        if (const auto* coin = dynamic_cast<const CurrencyFlyingObjectData*>(flight.get()); coin && !coin->isReached)
            sum += coin->currencyAmount;
    return sum;
}

void CurrencyViewModel::OnCurrency(MetaEntity* entity, double amount) {
    if (entity == nullptr) return;
    const float inFlight = InFlight(*entity);
    if (!entity->hasUniqueId() || entity->uniqueId().id != currencyId) return;
    // Halves go to the even whole number (10.5 shows 10, 11.5 shows 12).
    const double shown = std::nearbyint(std::min(amount, amount - static_cast<double>(inFlight)));
    // Converting NaN or infinity to an integer is undefined in C++, so those show as 0.
    Amount_ = std::isfinite(shown) ? static_cast<int64_t>(shown) : 0;
    OnPropertyChanged("Amount");
}

void CurrencyViewModel::OnCurrencyRecharge(MetaEntity*, float current, float duration) {
    // The arguments are elapsed and total time: 10 of 70 gives the text for 60.
    Time_ = TimeHelper::FormatTime(duration - current);
    OnPropertyChanged("Time");
}

void CurrencyViewModel::OnCurrencyRechargeRemoved(MetaEntity*) {
    Time_ = FULL;
    OnPropertyChanged("Time");
}

void CurrencyViewModel::OnInfiniteCurrency(MetaEntity*, double remainingTime) {
    IsInfinite_ = true;
    InfiniteRemainingTime_ = TimeHelper::FormatTime(remainingTime);
    OnPropertyChanged("IsInfinite");
    OnPropertyChanged("InfiniteRemainingTime");
}

void CurrencyViewModel::OnInfiniteCurrencyRemoved(MetaEntity*) {
    IsInfinite_ = false;
    InfiniteRemainingTime_ = TimeHelper::FormatTime(0);
    OnPropertyChanged("IsInfinite");
    OnPropertyChanged("InfiniteRemainingTime");
}

void CurrencyViewModel::OnFlyingObjectChanged(FlyingObjectModule*, const FlyingObjectEventArgs& e) {
    const auto* coin = dynamic_cast<const CurrencyFlyingObjectData*>(e.data.get());
    if (coin == nullptr || coin->currencyId != currencyId) return;
    // The event brings no wallet amount, so the current one is replayed through OnCurrency, which
    // counts the flights again.
    if (MetaEntity* entity = entity_.get(); entity != nullptr && entity->hasCurrency())
        OnCurrency(entity, entity->currency().amount);
}

void CurrencyViewModel::OpenShop() {
    UIViews::Popup::Shop().Show([](std::shared_ptr<ShopPopupProperties> p) {
        p->source = SHOP_SOURCE;
        return p;
    });
}

void CurrencyViewModel::Destroy() {
    // Both references are cleared along the way, so a second call, such as OnDestroy after an
    // explicit Destroy, finds nothing to undo.
    if (FlyingObjectModule* module = module_.get()) {
        module->OnFlyingObjectCreated.Remove(FlyingListener());
        module->OnFlyingObjectReached.Remove(FlyingListener());
    }
    module_ = {};
    MetaEntity* entity = entity_.get();
    entity_.reset();
    if (entity == nullptr) return;
    // The listener component is checked first because a currency that was not rechargeable at
    // Initialize got the first of these five alone.
    if (entity->hasCurrencyListener()) entity->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
    if (entity->hasCurrencyRechargeListener())
        entity->RemoveCurrencyRechargeListener(static_cast<ICurrencyRechargeListener*>(this));
    if (entity->hasCurrencyRechargeRemovedListener())
        entity->RemoveCurrencyRechargeRemovedListener(static_cast<ICurrencyRechargeRemovedListener*>(this));
    if (entity->hasInfiniteCurrencyListener())
        entity->RemoveInfiniteCurrencyListener(static_cast<IInfiniteCurrencyListener*>(this));
    if (entity->hasInfiniteCurrencyRemovedListener())
        entity->RemoveInfiniteCurrencyRemovedListener(static_cast<IInfiniteCurrencyRemovedListener*>(this));
}

BindingSource CurrencyViewModel::GetBindingMembers() const {
    // Built on the first call and shared by the instances. The names must match those passed to
    // OnPropertyChanged, or a raised change finds no property.
    static const BindingTable<CurrencyViewModel> table =
        BindingTable<CurrencyViewModel>()
            .Property("Amount", &CurrencyViewModel::Amount)
            .Property("Time", &CurrencyViewModel::Time)
            .Property("IsInfinite", &CurrencyViewModel::IsInfinite)
            .Property("InfiniteRemainingTime", &CurrencyViewModel::InfiniteRemainingTime);
    return BindingSource::Of(this, table);
}
