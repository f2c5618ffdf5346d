/*
 * Offers an energy refill at a configured price and turns the player's choice into a request. The
 * config is read again at each use, so Refill and OnReward act on the current values while the
 * displayed ones date from Initialize. Neither touches the wallet or the energy itself: they
 * create an entity with an AddEnergy component that carries amount, cost and currency.
 */
#include "screens/gameviewmodels/EnergyViewModel.h"

#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/engine/Log.h"
#include "gameui/shortcuts/UIHelper.h"
#include "gameui/shortcuts/UIViews.h"

namespace {

// The result points into the config context's component, so callers use it within their own call
// and do not keep it. Null means there is no offer, and they return without acting.
const EnergyConfigComponent* Config() {
    ConfigContext& config = Contexts::sharedInstance().config();
    if (!config.hasEnergyConfig()) {
        engine::Log::Warning("EnergyViewModel: no EnergyConfig");
        return nullptr;
    }
    return &config.energyConfig();
}

}  // namespace

void EnergyViewModel::Initialize(BindingValue) {
    const EnergyConfigComponent* e = Config();
    if (e == nullptr) return;
    RefillCost_ = UIHelper::FormatCurrency(e->refillCostCurrency, e->refillCost);
    AdRewardAmount_ = e->adRewardAmount;
}

void EnergyViewModel::Refill() {
    const EnergyConfigComponent* e = Config();
    if (e == nullptr) return;
    MetaContext& meta = Contexts::sharedInstance().meta();
    // This check merely chooses between request and shop; the cost travels in the request. At a
    // price of 30, 10 gold opens the shop and 40 gold creates the request.
    if (CurrencyExtensions::CanAfford(meta, e->refillCostCurrency, e->refillCost)) {
        // An amount of 0 or less asks for the energy cap.
        meta.CreateEntity()->AddAddEnergy(-1, e->refillCost, e->refillCostCurrency);
        return;
    }
    UIViews::Popup::Shop().Show([](std::shared_ptr<ShopPopupProperties> p) {
        p->source = SHOP_SOURCE;
        return p;
    });
}

void EnergyViewModel::OnReward(bool isWatched) {
    if (!isWatched) return;
    const EnergyConfigComponent* e = Config();
    if (e == nullptr) return;
    // The reward is free, hence the cost of 0. Being static, the method needs no live view model
    // when the ad ends.
    Contexts::sharedInstance().meta().CreateEntity()->AddAddEnergy(e->adRewardAmount, 0, std::string());
}

BindingSource EnergyViewModel::GetBindingMembers() const {
    static const BindingTable<EnergyViewModel> table =
        BindingTable<EnergyViewModel>()
            .Property("RefillCost", &EnergyViewModel::RefillCost)
            .Property("AdRewardAmount", &EnergyViewModel::AdRewardAmount);
    return BindingSource::Of(this, table);
}
