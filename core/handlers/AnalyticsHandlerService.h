#pragma once
// The game's analytics vocabulary: builds its named events with their parameters, registers the
// global payload values and reports popups opening during the first session.
#include <memory>
#include <string>

#include "core/services/AbstractService.h"
#include "core/utils/OrderedMap.h"
#include "core/utils/RewardResult.h"
#include "services/analytics/AnalyticsValue.h"
#include "services/analytics/IAnalyticsService.h"
#include "ui/events/PopupEvents.h"

class GameContext;
class MetaContext;

class AnalyticsHandlerService : public AbstractService {
public:
    // Reward amounts by currency id, written as a JSON object into "rewards".
    using RewardMap = OrderedMap<std::string, double>;

    // Keeps the service and the meta and game contexts of the shared root, and starts listening
    // to popups opening.
    explicit AnalyticsHandlerService(std::shared_ptr<IAnalyticsService> analytics);
    ~AnalyticsHandlerService() override;
    AnalyticsHandlerService(const AnalyticsHandlerService&) = delete;
    AnalyticsHandlerService& operator=(const AnalyticsHandlerService&) = delete;

    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    // Stops listening to popups opening.
    void OnDestroy() override;

    // Registers "gold_amt", "p_level", "current_wave", "max_player_level" and "max_wave", each
    // read when an event is sent. A value whose entity is missing is logged and sent as 0.
    void SetPayloads();
    void TrackEvent(const std::string& key, AnalyticsEventData eventData);

    void SendEconEarnEvent(const std::string& currency, const std::string& type, int amount, const std::string& itemId);
    void SendEconSpendEvent(const std::string& currency, const std::string& type, int amount,
                            const std::string& itemId);
    // "level_up", then the attribution event of the level just completed.
    void SendLevelUp();
    // The attribution event "level_completed_<level>" for the levels of the reported list only.
    void SendLevelCompleteEvent(int level);
    // Only in the player's first session.
    void SendFTUEEvent(const std::string& screen);
    void SendBoxOpenEvent(const std::string& boxId, const std::string& type, const RewardMap& rewards);
    // The same event with the result's currency amounts (none when it has none).
    void SendBoxOpenEvent(const std::string& boxId, const std::string& type, const RewardResult* result);
    void SendDailyRewardEvent(int day);
    void SendTaskCompleteEvent(const std::string& taskId, const std::string& taskSet, const RewardMap& rewards);
    void SendTaskCompletedEvent(const std::string& chapterId, const std::string& taskId);
    void SendUIClickEvent(const std::string& type);
    // The shop funnel step `step` with the shop metrics of the player.
    void SendIAPFunnelEvent(const std::string& step);

    void OnPopupOpen(UIPopupLayer* sender, const PopupEventArgs& e);
    // Seconds until the next unit of "energy" while it recharges, else 0.
    float GetRemainingTimerForNewLife();

private:
    void SendEconEvent(const char* eventName, const std::string& currency, const std::string& type, int amount,
                       const std::string& itemId);
    UIPopupLayerEvents::PopupEvent::Listener PopupListener();

    std::shared_ptr<IAnalyticsService> analyticsService;
    MetaContext& metaContext;
    GameContext& gameContext;
};
