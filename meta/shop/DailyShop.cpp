/*
 * Prices the daily offers and presents them to the UI. The list view model rebuilds its products
 * whenever an offer appears or goes, and each product view model shows one offer's reward, cost
 * and purchased state. Buying only raises a request flag on the offer's entity; the purchased
 * state comes back later through a listener. Views and popups can outlive an offer, so entities
 * are held by reference and checked again before use.
 */
#include "meta/shop/DailyShop.h"

#include <memory>

#include "core/config/ConfigManager.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "gameui/shortcuts/UIHelper.h"
#include "gameui/shortcuts/UIViews.h"
#include "platform/engine/Log.h"

std::pair<std::string, double> DailyShopExtensions::GetProductCost(const MetaEntity& entity) {
    const std::string id = entity.hasDailyShopProduct() ? entity.dailyShopProduct().id : std::string();
    const double amount = entity.hasDailyShopProduct() ? entity.dailyShopProduct().amount : 0.0;
    const ConfigEntity* config = ConfigManager::HasConfig(id) ? ConfigManager::GetConfig(id) : nullptr;
    if (config == nullptr || !config->hasShopCostConfig()) {
        engine::Log::Error(id + " doesnt have cost definition.");
        // The fallback is a flat price and is not multiplied by the amount. A configured unit
        // price is: 20 for an amount of 3 costs 60.
        return {"gold", 1.0};
    }
    return {config->shopCostConfig().currencyId, config->shopCostConfig().currencyAmount * amount};
}

// --- DailyShopViewModel ----------------------------------------------------------------------------

void DailyShopViewModel::Initialize(BindingValue) {
    Rebuild();
    // The listeners sit on an entity of their own, since they watch offers in general and not one
    // of them. The reference is kept so that Destroy can remove that entity.
    MetaEntity* listeners = Contexts::sharedInstance().meta().CreateEntity();
    listeners->AddAnyDailyShopProductListener(static_cast<IAnyDailyShopProductListener*>(this));
    listeners->AddAnyDailyShopProductRemovedListener(static_cast<IAnyDailyShopProductRemovedListener*>(this));
    listeners_ = listeners;
}

// Makes a new list each time instead of editing the old one, and leaves out offers whose entity is
// disabled.
void DailyShopViewModel::Rebuild() {
    Products_ = std::make_shared<std::vector<BindingValue>>();
    for (MetaEntity* offer : Contexts::sharedInstance().meta().GetEntities(MetaMatcher::DailyShopProduct()))
        if (offer->isEnabled()) Products_->push_back(offer);
    OnPropertyChanged("Products");
}

void DailyShopViewModel::OnAnyDailyShopProduct(MetaEntity*, const std::string&, double) { Rebuild(); }
void DailyShopViewModel::OnAnyDailyShopProductRemoved(MetaEntity*) { Rebuild(); }

// Destroying the listener entity ends the callbacks into this object, so it has to happen before
// the view model goes away. OnDestroy leads here as well; a second run finds the reference already
// reset.
void DailyShopViewModel::Destroy() {
    if (Products_) Products_->clear();
    if (MetaEntity* listeners = listeners_.get()) listeners->Destroy();
    listeners_.reset();
}

BindingSource DailyShopViewModel::GetBindingMembers() const {
    // Built once and shared by all instances, as it holds member pointers and no object.
    static const BindingTable<DailyShopViewModel> table =
        BindingTable<DailyShopViewModel>().Property("Products", &DailyShopViewModel::Products);
    return BindingSource::Of(this, table);
}

// --- DailyShopProductViewModel ---------------------------------------------------------------------

void DailyShopProductViewModel::Initialize(BindingValue arg) {
    MetaEntity* const* offer = arg.As<MetaEntity*>();
    if (offer == nullptr || *offer == nullptr || !(*offer)->hasDailyShopProduct()) return;
    MetaEntity* entity = *offer;
    entity_ = entity;
    RewardData_ = {entity->dailyShopProduct().id,
                   std::make_shared<RewardViewModel::RewardData>(entity->dailyShopProduct().amount, nullptr)};
    const auto [currency, price] = DailyShopExtensions::GetProductCost(*entity);
    Cost_ = UIHelper::FormatCurrency(currency, price);
    IsPurchased_ = entity->isDailyShopProductPurchased();
    entity->AddDailyShopProductPurchasedListener(static_cast<IDailyShopProductPurchasedListener*>(this));
    OnPropertyChanged("RewardData");
    OnPropertyChanged("Cost");
    OnPropertyChanged("IsPurchased");
}

// The state is read from the entity instead of assumed true, so the same callback can also show an
// offer as not purchased.
void DailyShopProductViewModel::OnDailyShopProductPurchased(MetaEntity* entity) {
    IsPurchased_ = entity != nullptr && entity->isDailyShopProductPurchased();
    OnPropertyChanged("IsPurchased");
}

// Raises the request without asking the player. IsPurchased does not change here but when the
// listener is called.
void DailyShopProductViewModel::Purchase() {
    if (MetaEntity* entity = entity_.get()) entity->isPurchaseDailyShopProduct(true);
}

// Gathers all the popup needs into local values first. The lambdas capture those copies and not
// this view model, so the popup keeps working if the view model is destroyed while it is open.
void DailyShopProductViewModel::PurchaseWithConfirmation() {
    MetaEntity* entity = entity_.get();
    if (entity == nullptr || !entity->hasDailyShopProduct()) return;
    const std::string id = entity->dailyShopProduct().id;
    const ConfigEntity* config = ConfigManager::HasConfig(id) ? ConfigManager::GetConfig(id) : nullptr;
    const std::string name = config != nullptr && config->hasInfo() ? config->info().name : std::string();
    // Plain names, not structured bindings: clang does not capture those in a lambda.
    const std::pair<std::string, double> cost = DailyShopExtensions::GetProductCost(*entity);
    const std::string currency = cost.first;
    const double price = cost.second;
    auto rewards = std::make_shared<std::vector<RewardViewModel::RewardPair>>();
    rewards->push_back(RewardData_);
    ecs::EntityRef<MetaEntity> ref = entity;
    UIViews::Popup::ShopConfirmation().Show([=](std::shared_ptr<ShopConfirmationPopupProperties> p) {
        p->name = name;
        p->rewards = rewards;
        p->costCurrency = currency;
        p->costAmount = price;
        p->purchase = [ref, id] {
            MetaEntity* offer = ref.get();
            // By the time the player confirms, the entity may be gone or carry another offer.
            // Comparing the id keeps a confirmation given for one product from buying a different
            // one.
            if (offer != nullptr && offer->hasDailyShopProduct() && offer->dailyShopProduct().id == id)
                offer->isPurchaseDailyShopProduct(true);
        };
        return p;
    });
}

void DailyShopProductViewModel::Destroy() {
    // The offer may have gone, or lost its listener component, before this view model, so both are
    // checked before removal.
    if (MetaEntity* entity = entity_.get(); entity != nullptr && entity->hasDailyShopProductPurchasedListener())
        entity->RemoveDailyShopProductPurchasedListener(static_cast<IDailyShopProductPurchasedListener*>(this));
    entity_.reset();
}

BindingSource DailyShopProductViewModel::GetBindingMembers() const {
    static const BindingTable<DailyShopProductViewModel> table =
        BindingTable<DailyShopProductViewModel>()
            .Property("RewardData", &DailyShopProductViewModel::RewardData)
            .Property("Cost", &DailyShopProductViewModel::Cost)
            .Property("IsPurchased", &DailyShopProductViewModel::IsPurchased);
    return BindingSource::Of(this, table);
}
