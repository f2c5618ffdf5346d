#pragma once
// The trackers that raise tasks' progress as the player acts, each capped at the task's goal and
// written with a replace, which tells the task's listeners.
#include <memory>
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/GameFwd.gen.h"
#include "ecs/gen/MetaFwd.gen.h"
#include "ecs/gen/QuestFwd.gen.h"
#include "platform/ecs/Collector.h"
#include "platform/ecs/Systems.h"

class Contexts;

// Every level-up task gains one per player-level change.
class LevelUpTaskTrackerSystem : public ecs::ReactiveSystem<MetaEntity>, public NamedSystem<LevelUpTaskTrackerSystem> {
public:
    using ecs::ReactiveSystem<MetaEntity>::Execute;
    explicit LevelUpTaskTrackerSystem(Contexts& contexts);

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    QuestContext& quest_;
};

// Every reach-level task shows the player's level, when the level changes or such a task appears.
class ReachLevelTaskTrackerSystem : public ecs::IExecuteSystem,
                                    public ecs::ITearDownSystem,
                                    public NamedSystem<ReachLevelTaskTrackerSystem> {
public:
    explicit ReachLevelTaskTrackerSystem(Contexts& contexts);
    void Execute() override;
    void TearDown() override;

private:
    MetaContext& meta_;
    QuestContext& quest_;
    std::unique_ptr<ecs::Collector<MetaEntity>> levels_;
    std::unique_ptr<ecs::Collector<QuestEntity>> newTasks_;
};

// Earn tasks of a currency gain what the currency earned since the meta cleanup list last ran.
class EarnCurrencyTaskTrackerSystem : public ecs::ReactiveSystem<MetaEntity>,
                                      public NamedSystem<EarnCurrencyTaskTrackerSystem> {
public:
    using ecs::ReactiveSystem<MetaEntity>::Execute;
    explicit EarnCurrencyTaskTrackerSystem(Contexts& contexts);

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    QuestContext& quest_;
};

// Spend tasks of a currency gain what the currency spent since the meta cleanup list last ran.
class SpendCurrencyTaskTrackerSystem : public ecs::ReactiveSystem<MetaEntity>,
                                       public NamedSystem<SpendCurrencyTaskTrackerSystem> {
public:
    using ecs::ReactiveSystem<MetaEntity>::Execute;
    explicit SpendCurrencyTaskTrackerSystem(Contexts& contexts);

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    QuestContext& quest_;
};

// Every open-game task gains one per pass in which the game enters the level state.
class OpenGameTaskTrackerSystem : public ecs::ReactiveSystem<GameEntity>,
                                  public NamedSystem<OpenGameTaskTrackerSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;
    explicit OpenGameTaskTrackerSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    QuestContext& quest_;
};

// Login tasks gain one on the first entry into the level state of each new UTC day.
class LoginTaskTrackerSystem : public ecs::IExecuteSystem,
                               public ecs::ITearDownSystem,
                               public NamedSystem<LoginTaskTrackerSystem> {
public:
    explicit LoginTaskTrackerSystem(Contexts& contexts);
    void Execute() override;
    void TearDown() override;

private:
    QuestContext& quest_;
    std::unique_ptr<ecs::Collector<GameEntity>> entries_;
    std::unique_ptr<ecs::Collector<QuestEntity>> updates_;
};

class TaskTrackerSystems : public NamedSystem<TaskTrackerSystems, Feature> {
public:
    explicit TaskTrackerSystems(Contexts& contexts);
};
