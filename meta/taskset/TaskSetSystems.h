#pragma once
// The systems of task sets: unlocking sets at the player's level, watching their expiry once a
// second, replacing expired sets with fresh ones, and granting claimed chests.
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/MetaFwd.gen.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/Systems.h"

class Contexts;
class ConfigContext;
class QuestContext;

// Creates every set the player's level reaches that does not exist yet, when the level is set or changes.
class UnlockTaskSetsSystem : public ecs::ReactiveSystem<MetaEntity>, public NamedSystem<UnlockTaskSetsSystem> {
public:
    using ecs::ReactiveSystem<MetaEntity>::Execute;
    explicit UnlockTaskSetsSystem(Contexts& contexts);

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    MetaContext& meta_;
};

// Once a second of scaled time (the rest of the second dropped), flags the sets whose expiry has come.
class TaskSetTimerSystem : public ecs::IInitializeSystem,
                           public ecs::IExecuteSystem,
                           public NamedSystem<TaskSetTimerSystem> {
public:
    static constexpr float CHECK_SECONDS = 1.0f;

    explicit TaskSetTimerSystem(Contexts& contexts);
    void Initialize() override;
    void Execute() override;

private:
    MetaContext& meta_;
    ecs::Group<MetaEntity>* taskSets_ = nullptr;
    float timer_ = 0.0f;
};

// Replaces each flagged set whose expiry has come by a fresh one (new tasks, no points, no chest
// claimed); an earlier schedule than the stored expiry is adopted in place.
class RefreshTaskSetSystem : public ecs::ReactiveSystem<MetaEntity>, public NamedSystem<RefreshTaskSetSystem> {
public:
    using ecs::ReactiveSystem<MetaEntity>::Execute;
    // A stored expiry later than the schedule's next time by more than this is moved to it.
    static constexpr double ADOPT_EARLIER_MINUTES = 1.0;

    explicit RefreshTaskSetSystem(Contexts& contexts);

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    MetaContext& meta_;
    QuestContext& quest_;
};

// Grants the chests requested on sets with chests: their contents for real with the chest's seed,
// "box_open" per chest, and one reward popup for the whole pass.
class ClaimTaskSetRewardSystem : public ecs::ReactiveSystem<MetaEntity>, public NamedSystem<ClaimTaskSetRewardSystem> {
public:
    using ecs::ReactiveSystem<MetaEntity>::Execute;
    static constexpr const char* BOX_ID_PREFIX = "chest_";

    explicit ClaimTaskSetRewardSystem(Contexts& contexts);

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::vector<MetaEntity*>& entities) override;
};
