#pragma once
// The daily rewards' systems, run in this order as the list DailyRewardSystems: the record is
// created once the player reaches the configured level; a refresh request moves the current day
// on by one once today's reward is claimed and a later UTC date has come; a day claim grants every
// unclaimed day up to the current one, a chest claim every chest earned since the last claim,
// each through its seeded pool entry, with the reward popup and analytics. The main loop does not
// add this list.
#include <memory>
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/MetaFwd.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;
class ConfigContext;

// Creates the record (day 0, nothing claimed, the earliest date, no chest) when the player level
// reaches the configured unlock level and there is no record yet.
class UnlockDailyRewardSystem : public ecs::ReactiveSystem<MetaEntity>, public NamedSystem<UnlockDailyRewardSystem> {
public:
    using ecs::ReactiveSystem<MetaEntity>::Execute;
    explicit UnlockDailyRewardSystem(Contexts& contexts);

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    MetaContext& meta_;
    ConfigContext& config_;
};

// On RefreshDailyRewardDay: when today's reward is claimed and the UTC date of now is at least a
// day after that of the last claim, the current day moves on by one, however many days passed.
// The request is cleared either way.
class DailyRewardSystem : public ecs::ReactiveSystem<MetaEntity>, public NamedSystem<DailyRewardSystem> {
public:
    using ecs::ReactiveSystem<MetaEntity>::Execute;
    explicit DailyRewardSystem(Contexts& contexts);

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::vector<MetaEntity*>& entities) override;
};

// On ClaimDailyReward: records the current day as claimed now, then grants every day after the
// one claimed before up to it ("daily_reward" for each), and shows what they gave in one reward
// popup. The request is cleared in every case.
class ClaimDailyRewardSystem : public ecs::ReactiveSystem<MetaEntity>, public NamedSystem<ClaimDailyRewardSystem> {
public:
    using ecs::ReactiveSystem<MetaEntity>::Execute;
    explicit ClaimDailyRewardSystem(Contexts& contexts);

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    ConfigContext& config_;
};

// On ClaimDailyRewardChest: records the chests earned as claimed now, then grants every chest
// after those claimed before ("box_open" for each), and shows what they gave in one reward popup.
// The request is cleared in every case.
class ClaimDailyRewardChestSystem : public ecs::ReactiveSystem<MetaEntity>,
                                    public NamedSystem<ClaimDailyRewardChestSystem> {
public:
    using ecs::ReactiveSystem<MetaEntity>::Execute;
    explicit ClaimDailyRewardChestSystem(Contexts& contexts);

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    ConfigContext& config_;
};

class DailyRewardSystems : public NamedSystem<DailyRewardSystems, Feature> {
public:
    explicit DailyRewardSystems(Contexts& contexts);
};
