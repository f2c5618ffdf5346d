/*
 * Fills and refreshes the values that the daily-reward screen, its day rows and its chest rows
 * bind to. Each view model reads the shared meta record, stores what it shows and announces it
 * with OnPropertyChanged. It also keeps a listener entity, so a changed record calls it back to
 * recompute. Claims run the other way: the screen only flags the record's entity, and the outcome
 * returns through that listener. Initialize must come before updates can arrive, and Destroy ends
 * them.
 */
#include "meta/dailyreward/DailyRewardViewModels.h"

#include <memory>
#include <vector>

#include "core/gameservices/ITimeService.h"
#include "core/gameutils/TimeHelper.h"
#include "core/logging/Dbg.h"
#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/FunctionData.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "gameui/rewards/RewardHelper.h"
#include "gameui/shortcuts/UIViews.h"
#include "ui/binding/UIListBinder.h"

namespace {

constexpr const char* CHEST_SOURCE = "daily_reward_chest";
// The remaining time shows days and at most two parts.
constexpr int REMAINING_TIME_PARTS = 2;

using State = DailyRewardExtensions::State;

MetaContext& Meta() { return Contexts::sharedInstance().meta(); }
const DailyRewardConfigComponent& Config() { return Contexts::sharedInstance().config().dailyRewardConfig(); }

// What the entry would grant, run as a dry run with the seed of the claim that grants it.
RewardViewModel::RewardList Preview(const DailyRewardExtensions::Entry* entry, int seed, const char* source) {
    // Entry functions run in order on one context, so their grants add up there. A null entry
    // leaves the context empty, and a null source keeps the default of FunctionData.
    FunctionData context;
    context.seed = seed;
    context.isSandbox = true;
    if (source != nullptr) context.source = source;
    if (entry != nullptr)
        for (const auto& function : *entry)
            if (function) function->Execute(&context);
    return RewardHelper::GetRewardData(&context)->allRewards;
}

// A reward list as the list binder reads it: boxed (id, reward) pairs.
BindingList RewardItems(const RewardViewModel::RewardList& rewards) {
    // A null reward list becomes an empty item list, not a null one.
    auto items = std::make_shared<std::vector<BindingValue>>();
    if (rewards)
        for (const RewardViewModel::RewardPair& pair : *rewards) items->emplace_back(pair);
    return items;
}

// A listener entity holding `listener`, which hears every change of the daily-reward record.
MetaEntity* ListenerEntity(IAnyDailyRewardListener* listener) {
    // The listener is registered as a raw pointer, so the view model has to destroy this entity
    // before it goes away itself; OnDestroy sees to that.
    MetaEntity* entity = Meta().CreateEntity();
    entity->AddAnyDailyRewardListener(listener);
    return entity;
}

// The pointer is read out first because the reference is empty after reset. A second call finds no
// entity and does nothing, so Destroy followed by OnDestroy works.
void DestroyListener(ecs::EntityRef<MetaEntity>& listener) {
    MetaEntity* entity = listener.get();
    listener.reset();
    if (entity != nullptr) entity->Destroy();
}

// The int a list item carries; anything else is logged.
template <class Caller>
bool ReadInt(const BindingValue& arg, int& value) {
    if (const int* number = arg.As<int>()) {
        value = *number;
        return true;
    }
    Dbg::LogError<Caller>("Initialised without a number");
    return false;
}

}  // namespace

// --- The screen ----------------------------------------------------------------------------------

void DailyRewardsViewModel::Initialize(BindingValue) {
    DestroyListener(listener_);
    // Values no real week, set or second can match: a reused screen rebuilds and announces both
    // lists even when the week is the one it showed before.
    week_ = INT_MIN;
    chestSet_ = INT_MIN;
    second_ = INT64_MIN;
    if (Meta().hasDailyReward()) {
        UpdateLists();
        UpdateRemainingTime();
        UpdateCurrentDay();
    }
    IsUnlocked_ = Meta().hasDailyReward();
    OnPropertyChanged("IsUnlocked");
    listener_ = ListenerEntity(this);
}

void DailyRewardsViewModel::Destroy() { DestroyListener(listener_); }

// The event's arguments are ignored and the record is read again from the context. Without a
// record the lists keep their last content and only the lock changes. The remaining time is left
// to Update.
void DailyRewardsViewModel::OnAnyDailyReward(MetaEntity*, int, int, const engine::DateTime&, int) {
    IsUnlocked_ = Meta().hasDailyReward();
    OnPropertyChanged("IsUnlocked");
    if (!IsUnlocked_) return;
    UpdateLists();
    UpdateCurrentDay();
}

void DailyRewardsViewModel::Update() {
    // The listener doubles as the "initialised" flag: nothing runs before Initialize or after
    // Destroy.
    if (!listener_ || !Meta().hasDailyReward()) return;
    if (GameServices::Time()->Now().ToUnixSeconds() != second_) UpdateRemainingTime();
}

void DailyRewardsViewModel::UpdateCurrentDay() {
    CurrentDay_ = Meta().dailyReward().dayIndex + 1;
    OnPropertyChanged("CurrentDay");
}

void DailyRewardsViewModel::UpdateLists() {
    const DailyRewardComponent& record = Meta().dailyReward();
    constexpr int DAYS = DailyRewardExtensions::DAYS_IN_WEEK;
    constexpr int CHESTS = DailyRewardExtensions::CHESTS_IN_SET;

    // The oldest unclaimed day, or the last claimed one when all are claimed. With day 6 claimed
    // on day 6 this is 6, so week 0 stays; once the record moves to day 7 it is 7 and week 1
    // appears. A new record (day 0, last claimed -1) gives 0.
    const int shownDay =
        record.dayIndex != record.lastClaimedDayIndex ? record.lastClaimedDayIndex + 1 : record.lastClaimedDayIndex;
    const int week = shownDay / DAYS;
    if (week != week_) {
        week_ = week;
        auto days = std::make_shared<std::vector<BindingValue>>();
        for (int day = week * DAYS; day < week * DAYS + DAYS; ++day)
            days->emplace_back(UIListBinder::ListBindingIndexData{day, day % DAYS == DAYS - 1 ? 1 : 0});
        Rewards_ = days;
        OnPropertyChanged("Rewards");
    }

    // A chest claimed on the day that completes the set still shows with its set.
    const int interval = Config().chestDayInterval;
    // Claimed chests / 5 picks the set, so a fifth claim would switch to the next set at once. The
    // step back prevents that while the newest earned chest is the last one claimed. With interval
    // 1, day index 4 and 5 claimed, (4 + 1) / 1 = 5 matches, so 4 / 5 = set 0; on day index 5 the
    // quotient is 6 and 5 / 5 = set 1. The quotient is at least 1 for a day index from 0, so a
    // count of 0 is never lowered. The check for a positive interval also guards the division.
    int claimed = record.lastClaimedChestIndex;
    if (interval > 0 && claimed == (static_cast<int64_t>(record.dayIndex) + interval) / interval) --claimed;
    const int set = claimed / CHESTS;
    if (set != chestSet_) {
        chestSet_ = set;
        auto chests = std::make_shared<std::vector<BindingValue>>();
        for (int chest = set * CHESTS + 1; chest <= set * CHESTS + CHESTS; ++chest) chests->emplace_back(chest);
        Chests_ = chests;
        OnPropertyChanged("Chests");
    }

    // Two chests earned in set 0 give 2 / 5 = 0.4; six earned with set 1 shown give (6 - 5) / 5 =
    // 0.2.
    const int earned = DailyRewardExtensions::GetEarnedChests(record.dayIndex, interval);
    ChestProgression_ = static_cast<float>(earned - set * CHESTS) / static_cast<float>(CHESTS);
    OnPropertyChanged("ChestProgression");
}

void DailyRewardsViewModel::UpdateRemainingTime() {
    const engine::DateTime now = GameServices::Time()->Now();
    second_ = now.ToUnixSeconds();
    // At 10:47:30 UTC this is 13 h 12 min 30 s, shown as "13h 12m". The text stays the same for
    // most seconds, so it is compared below and bindings are notified only when it differs.
    const double seconds = (now.Date().AddDays(1) - now).TotalSeconds();
    std::string text = TimeHelper::FormatTimeChars(seconds, true, REMAINING_TIME_PARTS);
    if (text == RemainingTime_) return;
    RemainingTime_ = std::move(text);
    OnPropertyChanged("RemainingTime");
}

void DailyRewardsViewModel::ClaimDayRewards() {
    // Only a flag: the claim happens when the daily-reward systems next run, and repeated presses
    // before then remain one request.
    if (MetaEntity* record = Meta().dailyRewardEntity()) record->isClaimDailyReward(true);
}

void DailyRewardsViewModel::ClaimChestRewards() {
    if (MetaEntity* record = Meta().dailyRewardEntity()) record->isClaimDailyRewardChest(true);
}

void DailyRewardsViewModel::OpenPopup() { UIViews::Popup::DailyReward().Show(); }

BindingSource DailyRewardsViewModel::GetBindingMembers() const {
    // Built on the first call and shared by all instances. The names must equal those passed to
    // OnPropertyChanged.
    static const BindingTable<DailyRewardsViewModel> table =
        BindingTable<DailyRewardsViewModel>()
            .Property("IsUnlocked", &DailyRewardsViewModel::IsUnlocked)
            .Property("CurrentDay", &DailyRewardsViewModel::CurrentDay)
            .Property("Rewards", &DailyRewardsViewModel::Rewards)
            .Property("Chests", &DailyRewardsViewModel::Chests)
            .Property("RemainingTime", &DailyRewardsViewModel::RemainingTime)
            .Property("ChestProgression", &DailyRewardsViewModel::ChestProgression);
    return BindingSource::Of(this, table);
}

// --- One day -------------------------------------------------------------------------------------

void DailyRewardViewModel::Initialize(BindingValue arg) {
    int dayIndex = 0;
    if (ReadInt<DailyRewardViewModel>(arg, dayIndex)) Initialize(dayIndex);
}

// Dropping the old listener first lets a row be reused for another day without leaving two
// listeners behind.
void DailyRewardViewModel::Initialize(int dayIndex) {
    DestroyListener(listener_);
    dayIndex_ = dayIndex;
    DayInWeek_ = DailyRewardExtensions::GetDayInWeek(dayIndex);
    OnPropertyChanged("DayInWeek");
    UpdateState();
    const auto* pool = DailyRewardExtensions::GetDayPool(Config(), dayIndex);
    // The day index both picks the entry and seeds its random draws, so the preview matches the
    // later claim. It doesn't depend on the record, which is why record changes refresh only the
    // state.
    Rewards_ = Preview(DailyRewardExtensions::PickEntry(pool, dayIndex), dayIndex, nullptr);
    OnPropertyChanged("Rewards");
    listener_ = ListenerEntity(this);
}

void DailyRewardViewModel::Destroy() { DestroyListener(listener_); }

void DailyRewardViewModel::OnAnyDailyReward(MetaEntity*, int, int, const engine::DateTime&, int) { UpdateState(); }

void DailyRewardViewModel::UpdateState() {
    CurrentState_ = Meta().hasDailyReward() ? DailyRewardExtensions::GetDailyRewardDayState(Meta(), dayIndex_)
                                            : State::NonClaimable;
    OnPropertyChanged("CurrentState");
}

BindingSource DailyRewardViewModel::GetBindingMembers() const {
    // Rewards are boxed anew at each read, because the stored list holds typed pairs and the
    // binder needs binding values.
    static const BindingTable<DailyRewardViewModel> table =
        BindingTable<DailyRewardViewModel>()
            .Property("DayInWeek", &DailyRewardViewModel::DayInWeek)
            .Property("CurrentState", &DailyRewardViewModel::CurrentState)
            .Property("Rewards", [](const DailyRewardViewModel& vm) { return RewardItems(vm.Rewards_); });
    return BindingSource::Of(this, table);
}

// --- One chest -----------------------------------------------------------------------------------

void DailyRewardChestViewModel::Initialize(BindingValue arg) {
    int chestNumber = 0;
    if (ReadInt<DailyRewardChestViewModel>(arg, chestNumber)) Initialize(chestNumber);
}

void DailyRewardChestViewModel::Initialize(int chestNumber) {
    DestroyListener(listener_);
    chestNumber_ = chestNumber;
    const DailyRewardConfigComponent& config = Config();
    // Counted from 1: chest 2 with interval 7 gives day 14, which is day index 13. The product is
    // formed in 64 bits before it is narrowed.
    Day_ = static_cast<int>(static_cast<int64_t>(chestNumber) * config.chestDayInterval);
    OnPropertyChanged("Day");
    UpdateState();
    // Chests share one pool, unlike days, and the chest number serves as both pick and seed.
    Rewards_ = Preview(DailyRewardExtensions::PickEntry(config.chestRewardPoolList.get(), chestNumber), chestNumber,
                       CHEST_SOURCE);
    OnPropertyChanged("Rewards");
    listener_ = ListenerEntity(this);
}

void DailyRewardChestViewModel::Destroy() { DestroyListener(listener_); }

void DailyRewardChestViewModel::OnAnyDailyReward(MetaEntity*, int, int, const engine::DateTime&, int) { UpdateState(); }

void DailyRewardChestViewModel::UpdateState() {
    // Without a record there is no progress to judge by, so the chest shows as not claimable.
    CurrentState_ = Meta().hasDailyReward() ? DailyRewardExtensions::GetDailyRewardChestState(Meta(), chestNumber_)
                                            : State::NonClaimable;
    OnPropertyChanged("CurrentState");
}

BindingSource DailyRewardChestViewModel::GetBindingMembers() const {
    static const BindingTable<DailyRewardChestViewModel> table =
        BindingTable<DailyRewardChestViewModel>()
            .Property("Day", &DailyRewardChestViewModel::Day)
            .Property("CurrentState", &DailyRewardChestViewModel::CurrentState)
            .Property("Rewards", [](const DailyRewardChestViewModel& vm) { return RewardItems(vm.Rewards_); });
    return BindingSource::Of(this, table);
}
