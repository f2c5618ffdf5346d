/*
 * Turns game actions into named analytics events and hands them to the analytics service. Most
 * senders fill a parameter map and pass it through TrackEvent, while completed levels take the
 * separate TrackMMPEvent route. SetPayloads registers callbacks that read the meta context later,
 * when their values are asked for. Popup openings arrive through a static event, which the
 * constructor joins and both OnDestroy and the destructor leave, and they are reported as
 * first-session events.
 */
#include "core/handlers/AnalyticsHandlerService.h"

#include <algorithm>
#include <utility>

#include "core/constants/Constants.h"
#include "core/logging/Dbg.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/ContextsExtensions.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/json/Json.h"

namespace {

// A payload value whose entity is missing is sent as 0 rather than failing the event it joins.
AnalyticsValue MissingPayload(const char* key, AnalyticsValue zero = int32_t{0}) {
    // Logging happens on each read of a missing value, so a state that stays absent repeats the
    // error with every event that asks for it.
    Dbg::LogError<AnalyticsHandlerService>(fmt::format("The payload value {} has no entity to read; sent as 0", key));
    return zero;
}

}  // namespace

AnalyticsHandlerService::AnalyticsHandlerService(std::shared_ptr<IAnalyticsService> analytics)
    : analyticsService(std::move(analytics)),
      metaContext(Contexts::sharedInstance().meta()),
      gameContext(Contexts::sharedInstance().game()) {
    // The static event now refers to this object by address, so the object must be taken off it
    // before its memory goes.
    UIPopupLayerEvents::OnPopupOpen.Add(PopupListener());
}

// A service dropped without OnDestroy must not stay on the static event.
AnalyticsHandlerService::~AnalyticsHandlerService() { UIPopupLayerEvents::OnPopupOpen.Remove(PopupListener()); }

// The destructor removes the listener again after this, so Remove has to accept a listener that is
// no longer there.
void AnalyticsHandlerService::OnDestroy() {
    UIPopupLayerEvents::OnPopupOpen.Remove(PopupListener());
    Status = ServiceStatus::DESTROYED;
}

// Builds a new listener on each call; removal works because the same method bound to the same
// object compares equal to the one added. Adding and removing should both go through here to keep
// them matching.
UIPopupLayerEvents::PopupEvent::Listener AnalyticsHandlerService::PopupListener() {
    return UIPopupLayerEvents::PopupEvent::Listener::Bind<&AnalyticsHandlerService::OnPopupOpen>(this);
}

void AnalyticsHandlerService::SetPayloads() {
    // The callbacks capture the context rather than this, so they depend on the context's lifetime
    // and not on the service's.
    MetaContext& meta = metaContext;
    analyticsService->AddToPayload("gold_amt", [&meta]() -> AnalyticsValue {
        MetaEntity* gold = ContextsExtensions::GetEntityWithUniqueId(meta, Constants::Currency::GOLD);
        // The fallback is 0.0 so that a missing amount is still sent as a floating value; the
        // other keys fall back to an int32_t zero.
        if (gold == nullptr || !gold->hasCurrency()) return MissingPayload("gold_amt", 0.0);
        return gold->currency().amount;
    });
    analyticsService->AddToPayload("p_level", [&meta]() -> AnalyticsValue {
        if (!meta.hasPlayerLevel()) return MissingPayload("p_level");
        // The braces pick the integer form of the value and refuse to compile if the field is ever
        // widened beyond 32 bits.
        return int32_t{meta.playerLevel().currentLevel};
    });
    analyticsService->AddToPayload("current_wave", [&meta]() -> AnalyticsValue {
        if (!meta.hasWave()) return MissingPayload("current_wave");
        return int32_t{meta.wave().waveNumber};
    });
    analyticsService->AddToPayload("max_player_level", [&meta]() -> AnalyticsValue {
        if (!meta.hasLevelStats()) return MissingPayload("max_player_level");
        return int32_t{meta.levelStats().maxPlayerLevel};
    });
    analyticsService->AddToPayload("max_wave", [&meta]() -> AnalyticsValue {
        if (!meta.hasLevelStats()) return MissingPayload("max_wave");
        return int32_t{meta.levelStats().maxWaveNumber};
    });
}

void AnalyticsHandlerService::TrackEvent(const std::string& key, AnalyticsEventData eventData) {
    // The pointer refers to this call's own parameter and is valid only until TrackEvent returns.
    analyticsService->TrackCustomEvent(key, &eventData);
}

// Shared body of the earn and spend events, which differ only in name. The amount goes out with
// the sign the caller gave it.
void AnalyticsHandlerService::SendEconEvent(const char* eventName, const std::string& currency, const std::string& type,
                                            int amount, const std::string& itemId) {
    AnalyticsEventData data;
    data["currency"] = currency;
    data["type"] = type;
    data["item_id"] = itemId;
    data["amount"] = int32_t{amount};
    TrackEvent(eventName, std::move(data));
}

void AnalyticsHandlerService::SendEconEarnEvent(const std::string& currency, const std::string& type, int amount,
                                                const std::string& itemId) {
    SendEconEvent(Constants::Analytics::ECON_EARN, currency, type, amount, itemId);
}

void AnalyticsHandlerService::SendEconSpendEvent(const std::string& currency, const std::string& type, int amount,
                                                 const std::string& itemId) {
    SendEconEvent(Constants::Analytics::ECON_SPEND, currency, type, amount, itemId);
}

// Must run after the stored level has been raised, since the completed level is taken as the
// current one minus 1: on reaching level 5, level 4 is reported. The level-up event goes out first
// and does not depend on the level being present.
void AnalyticsHandlerService::SendLevelUp() {
    TrackEvent(Constants::Analytics::LEVEL_UP, {});
    if (!metaContext.hasPlayerLevel()) {
        Dbg::LogError<AnalyticsHandlerService>("SendLevelUp found no player level; no level-completed event is sent");
        return;
    }
    SendLevelCompleteEvent(metaContext.playerLevel().currentLevel - 1);
}

void AnalyticsHandlerService::SendLevelCompleteEvent(int level) {
    const auto& levels = Constants::Analytics::LEVEL_COMPLETED_EVENT_LIST();
    // Levels outside the list end here silently; that is the normal case, not an error.
    if (std::find(levels.begin(), levels.end(), level) == levels.end()) return;
    analyticsService->TrackMMPEvent(Constants::Analytics::LEVEL_COMPLETED + std::to_string(level));
}

void AnalyticsHandlerService::SendFTUEEvent(const std::string& screen) {
    // The filter sits here, so each caller, popup openings included, can report without checking
    // the session itself.
    if (analyticsService->GetSessionIndex() != 1) return;
    AnalyticsEventData data;
    data["type"] = screen;
    TrackEvent(Constants::Analytics::FTUE, std::move(data));
}

void AnalyticsHandlerService::SendBoxOpenEvent(const std::string& boxId, const std::string& type,
                                               const RewardMap& rewards) {
    AnalyticsEventData data;
    data["box_id"] = boxId;
    data["type"] = type;
    // The whole map travels as one JSON text value under a single key.
    data["rewards"] = json::ToText(rewards);
    TrackEvent(Constants::Analytics::BOX_OPEN, std::move(data));
}

void AnalyticsHandlerService::SendBoxOpenEvent(const std::string& boxId, const std::string& type,
                                               const RewardResult* result) {
    RewardMap rewards;
    // A null result still sends the event, with an empty reward map.
    if (result != nullptr) rewards = result->currencies;
    SendBoxOpenEvent(boxId, type, rewards);
}

void AnalyticsHandlerService::SendDailyRewardEvent(int day) {
    AnalyticsEventData data;
    data["reward_id"] = int32_t{day};
    TrackEvent(Constants::Analytics::DAILY_REWARD, std::move(data));
}

// Not to be confused with SendTaskCompletedEvent below: this one carries the task set, under
// "type", and the rewards, while the other carries the chapter and uses a different event name.
void AnalyticsHandlerService::SendTaskCompleteEvent(const std::string& taskId, const std::string& taskSet,
                                                    const RewardMap& rewards) {
    AnalyticsEventData data;
    data["task_id"] = taskId;
    data["type"] = taskSet;
    data["rewards"] = json::ToText(rewards);
    TrackEvent(Constants::Analytics::TASK_COMPLETE, std::move(data));
}

void AnalyticsHandlerService::SendTaskCompletedEvent(const std::string& chapterId, const std::string& taskId) {
    AnalyticsEventData data;
    data["chapter_id"] = chapterId;
    data["task_id"] = taskId;
    TrackEvent(Constants::Analytics::TASK_COMPLETED, std::move(data));
}

void AnalyticsHandlerService::SendUIClickEvent(const std::string& type) {
    AnalyticsEventData data;
    data["type"] = type;
    TrackEvent(Constants::Analytics::UI_CLICK, std::move(data));
}

void AnalyticsHandlerService::SendIAPFunnelEvent(const std::string& step) {
    const PlayerMetricsData* metrics = nullptr;
    // The component can exist while its data pointer is null; both cases end in the same null
    // check.
    if (metaContext.hasPlayerMetrics()) metrics = metaContext.playerMetrics().data.get();
    if (metrics == nullptr)
        Dbg::LogError<AnalyticsHandlerService>("SendIAPFunnelEvent found no player metrics; sent with empty metrics");
    const PlayerMetricsData none;
    // Binds a reference without copying, so the empty fallback has to be a named local that lives
    // until the end of the function.
    const PlayerMetricsData& m = metrics != nullptr ? *metrics : none;
    AnalyticsEventData data;
    data["shop_index"] = int32_t{m.shopOpenIndex};
    data["source"] = m.shopSource;
    data["step"] = step;
    data["item_id"] = m.shopLastSelectedItem;
    data["items_pl"] = m.shopPurchasedPayloads;
    data["duration"] = m.shopDuration;
    TrackEvent(Constants::Analytics::IAP_SHOP_FUNNEL, std::move(data));
}

void AnalyticsHandlerService::OnPopupOpen(UIPopupLayer* sender, const PopupEventArgs& e) {
    (void)sender;
    // A popup with the id "shop" is reported as "shop_open".
    SendFTUEEvent(e.popupId + "_open");
}

float AnalyticsHandlerService::GetRemainingTimerForNewLife() {
    MetaEntity* energy = ContextsExtensions::GetEntityWithUniqueId(metaContext, Constants::Currency::ENERGY);
    if (energy == nullptr) {
        Dbg::LogError<AnalyticsHandlerService>("GetRemainingTimerForNewLife found no energy currency");
        return 0;
    }
    // No recharge running is an ordinary state and returns 0 without a log, unlike the missing
    // entity above.
    if (!energy->hasCurrencyRecharge()) return 0;
    // With a duration of 300 and 120 already elapsed, 180 remain.
    return energy->currencyRecharge().duration - energy->currencyRecharge().current;
}
