#pragma once
// The energy refill offer: the refill's price as currency text and the energy a watched ad gives.
// Refill asks the energy system for a full refill when the price is affordable, else opens the shop.
#include <string>

#include "ui/binding/ViewModelBase.h"

class EnergyViewModel : public ViewModelBase {
public:
    static constexpr const char* SHOP_SOURCE = "refill";

    const std::string& RefillCost() const { return RefillCost_; }
    int AdRewardAmount() const { return AdRewardAmount_; }

    // The argument is ignored. Nothing is raised: the binders read the values when enabled.
    void Initialize(BindingValue arg) override;
    // The button: a full refill for the configured price, or the shop when it is not affordable.
    void Refill();
    // The button of the ad offer; ads are not shown in this build.
    void WatchAd() {}
    // A watched ad grants the configured energy.
    static void OnReward(bool isWatched);

    BindingSource GetBindingMembers() const override;

private:
    std::string RefillCost_;
    int AdRewardAmount_ = 0;
};
