/*
 * Shows a reward popup and holds the queue until the coins made for the rewards have reached their
 * targets. Create gathers the rewards into currenciesDict and itemsDict and has flyers made for
 * them; Start passes the same shared dictionaries to the popup, so the popup and the completion
 * check see the same reward objects. Completion comes either inside Start, when no coin is
 * outstanding, or later from OnReached.
 */
#include "meta/actionqueue/RewardsWithPopupAction.h"

#include <memory>
#include <vector>

#include "ecs/gen/MetaApi.gen.h"
#include "gameui/flying/FlyingObjectHelper.h"
#include "gameui/rewards/RewardHelper.h"
#include "gameui/shortcuts/UIViews.h"
#include "ui/framework/UIManager.h"

namespace {

using ReachedHandler = FlyingObjectModule::FlyingObjectEvent::Listener;

// Every coin recorded for the reward has reached its target.
bool Reached(const RewardViewModel::RewardData& reward) {
    // A reward without flyers counts as reached, so it never holds the action back.
    if (!reward.flyingObjects) return true;
    for (const auto& flyer : *reward.flyingObjects)
        if (flyer && !flyer->isReached) return false;
    return true;
}

}  // namespace

RewardsWithPopupAction::~RewardsWithPopupAction() { Unsubscribe(); }

void RewardsWithPopupAction::Create() {
    if (functionData_) {
        const std::shared_ptr<RewardHelper::RewardData> rewards = RewardHelper::GetRewardData(&*functionData_);
        currenciesDict = rewards->currencies;
        itemsDict = rewards->items;
    }
    // Non-empty currencies of the result replace those taken from functionData_, they are not
    // added to them; itemsDict stays as it was.
    if (rewardResult_ && !rewardResult_->currencies.empty()) {
        currenciesDict = std::make_shared<OrderedMap<std::string, std::shared_ptr<RewardViewModel::RewardData>>>();
        for (const auto& [currencyId, amount] : rewardResult_->currencies)
            currenciesDict->insert_or_assign(currencyId,
                                             std::make_shared<RewardViewModel::RewardData>(amount, nullptr));
    }
    auto rewards = std::make_shared<std::vector<RewardViewModel::RewardPair>>();
    if (currenciesDict)
        for (const auto& [id, reward] : *currenciesDict) rewards->emplace_back(id, reward);
    if (itemsDict)
        for (const auto& pair : *itemsDict) rewards->push_back(pair);
    if (!rewards->empty()) FlyingObjectHelper::CreateFlyingObjects(rewards);
}

void RewardsWithPopupAction::Start() {
    // Tests for missing dictionaries, not empty ones: a dictionary that exists but is empty still
    // opens the popup, and the action then completes at the check below.
    if (!currenciesDict && !itemsDict) {
        CompleteAction();
        return;
    }
    // The lambda captures copies of its values and not this, so it stays valid even if it runs
    // after the action is gone.
    UIViews::Popup::Reward().Show([items = itemsDict, currencies = currenciesDict,
                                   chest = chestVisual_](std::shared_ptr<RewardPopupProperties> properties) {
        if (!properties) properties = std::make_shared<RewardPopupProperties>();
        properties->items = items;
        properties->currencies = currencies;
        properties->chestVisual = chest;
        return properties;
    });
    if (EveryFlyerReached()) {
        CompleteAction();  // no coin to wait for
        return;
    }
    module_ = UIManager::GetModule<FlyingObjectModule>();
    if (FlyingObjectModule* module = module_.get()) {
        module->OnFlyingObjectReached.Add(ReachedHandler::Bind<&RewardsWithPopupAction::OnReached>(this));
        subscribed_ = true;
    }
}

bool RewardsWithPopupAction::EveryFlyerReached() const {
    if (currenciesDict)
        for (const auto& entry : *currenciesDict)
            if (entry.second && !Reached(*entry.second)) return false;
    if (itemsDict)
        for (const auto& entry : *itemsDict)
            if (entry.second && !Reached(*entry.second)) return false;
    return true;
}

void RewardsWithPopupAction::OnReached(FlyingObjectModule* /*sender*/, const FlyingObjectEventArgs& /*args*/) {
    // Rescans the flags instead of counting events, so arrivals of other actions' flyers do no
    // harm: with 2 of 3 coins reached the scan fails and the wait goes on. Events after completion
    // are ignored.
    if (!IsCompleted() && EveryFlyerReached()) CompleteAction();
}

void RewardsWithPopupAction::Unsubscribe() {
    // Makes a repeated call harmless, and a call from the destructor when Start never subscribed.
    if (!subscribed_) return;
    subscribed_ = false;
    if (FlyingObjectModule* module = module_.get())
        module->OnFlyingObjectReached.Remove(ReachedHandler::Bind<&RewardsWithPopupAction::OnReached>(this));
}
