/*
 * Moves task progress forward when the player changes level, earns or spends currency, or enters
 * the level state. Four trackers are reactive systems, whose Filter checks an entity again before
 * Execute sees it. The reach-level and login trackers each have two triggers, so they own two
 * collectors, which they must clear themselves and deactivate in TearDown. Tasks are found by
 * their kind component together with Task, so progress can be read without a further check.
 */
#include "meta/task/TaskTrackerSystems.h"

#include <algorithm>
#include <string>

#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "ecs/gen/QuestApi.gen.h"
#include "platform/engine/Clock.h"

namespace {

void Advance(QuestEntity& task, double by) {
    const TaskComponent& progress = task.task();
    // With current 4, goal 5 and a gain of 3 this writes 5. A task already at its goal is still
    // replaced, with the same numbers, so its listeners hear of it again.
    task.ReplaceTask(std::min(progress.current + by, progress.goal), progress.goal);
}

void AdvanceEach(QuestContext& quest, const ecs::Matcher<QuestEntity>& kind, double by) {
    for (QuestEntity* task : quest.GetGroup(ecs::AllOf(kind, QuestMatcher::Task())).GetEntities()) Advance(*task, by);
}

const ecs::Matcher<GameEntity>& LevelEntered() {
    // Both flags must be on the same entity. The open-game and login trackers share this matcher,
    // so they react to the same moment.
    static const ecs::Matcher<GameEntity> matcher =
        ecs::AllOf(GameMatcher::OnEnteredGameState(), GameMatcher::LevelGameState());
    return matcher;
}

}  // namespace

// --- Level-up -----------------------------------------------------------------------------------

LevelUpTaskTrackerSystem::LevelUpTaskTrackerSystem(Contexts& contexts)
    : ecs::ReactiveSystem<MetaEntity>(contexts.meta(), ecs::Added(MetaMatcher::PlayerLevel())),
      quest_(contexts.quest()) {}

bool LevelUpTaskTrackerSystem::Filter(MetaEntity& entity) { return entity.hasPlayerLevel(); }

void LevelUpTaskTrackerSystem::Execute(std::vector<MetaEntity*>& entities) {
    // Counts collected entities, not levels gained: one jump from level 1 to level 5 adds 1.
    AdvanceEach(quest_, QuestMatcher::LevelUpTask(), static_cast<double>(entities.size()));
}

// --- Reach level --------------------------------------------------------------------------------

ReachLevelTaskTrackerSystem::ReachLevelTaskTrackerSystem(Contexts& contexts)
    : meta_(contexts.meta()),
      quest_(contexts.quest()),
      levels_(contexts.meta().CreateCollector(MetaMatcher::PlayerLevel())),
      newTasks_(contexts.quest().CreateCollector(QuestMatcher::ReachLevelTask())) {}

void ReachLevelTaskTrackerSystem::Execute() {
    if (levels_->count() == 0 && newTasks_->count() == 0) return;
    // Cleared before the level check, so triggers are used up even when there is no player level
    // yet. Nothing is lost by that, because setting the level later fills levels_ again.
    levels_->ClearCollectedEntities();
    newTasks_->ClearCollectedEntities();
    if (!meta_.hasPlayerLevel()) return;
    const double level = meta_.playerLevel().currentLevel;
    for (QuestEntity* task :
         quest_.GetGroup(ecs::AllOf(QuestMatcher::ReachLevelTask(), QuestMatcher::Task())).GetEntities()) {
        const double goal = task->task().goal;
        // Sets the progress instead of adding to it, so repeating a pass changes nothing. With
        // goal 10, level 7 writes 7 and level 12 writes 10; a lower level would bring the progress
        // down.
        task->ReplaceTask(std::min(level, goal), goal);
    }
}

void ReachLevelTaskTrackerSystem::TearDown() {
    levels_->Deactivate();
    newTasks_->Deactivate();
}

// --- Earn and spend -----------------------------------------------------------------------------

EarnCurrencyTaskTrackerSystem::EarnCurrencyTaskTrackerSystem(Contexts& contexts)
    : ecs::ReactiveSystem<MetaEntity>(contexts.meta(), ecs::Added(MetaMatcher::CurrencyAdded())),
      quest_(contexts.quest()) {}

bool EarnCurrencyTaskTrackerSystem::Filter(MetaEntity& entity) {
    // The id is required because Execute matches tasks to the currency by it.
    return entity.hasCurrencyAdded() && entity.hasUniqueId();
}

void EarnCurrencyTaskTrackerSystem::Execute(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* currency : entities) {
        const std::string& id = currency->uniqueId().id;
        // Each matching task gets the full amount, not a share: earning 50 moves two tasks for
        // that currency by 50 each.
        for (QuestEntity* task :
             quest_.GetGroup(ecs::AllOf(QuestMatcher::EarnCurrencyTask(), QuestMatcher::Task())).GetEntities())
            if (task->earnCurrencyTask().currencyId == id) Advance(*task, currency->currencyAdded().amount);
    }
}

SpendCurrencyTaskTrackerSystem::SpendCurrencyTaskTrackerSystem(Contexts& contexts)
    : ecs::ReactiveSystem<MetaEntity>(contexts.meta(), ecs::Added(MetaMatcher::CurrencyRemoved())),
      quest_(contexts.quest()) {}

bool SpendCurrencyTaskTrackerSystem::Filter(MetaEntity& entity) {
    return entity.hasCurrencyRemoved() && entity.hasUniqueId();
}

void SpendCurrencyTaskTrackerSystem::Execute(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* currency : entities) {
        const std::string& id = currency->uniqueId().id;
        // The removed amount is added with its sign as stored, so a spend has to be recorded as a
        // positive number to raise progress.
        for (QuestEntity* task :
             quest_.GetGroup(ecs::AllOf(QuestMatcher::SpendCurrencyTask(), QuestMatcher::Task())).GetEntities())
            if (task->spendCurrencyTask().currencyId == id) Advance(*task, currency->currencyRemoved().amount);
    }
}

// --- Entering the game --------------------------------------------------------------------------

OpenGameTaskTrackerSystem::OpenGameTaskTrackerSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game(), ecs::Added(LevelEntered())), quest_(contexts.quest()) {}

bool OpenGameTaskTrackerSystem::Filter(GameEntity& entity) {
    return entity.isOnEnteredGameState() && entity.isLevelGameState();
}

void OpenGameTaskTrackerSystem::Execute(std::vector<GameEntity*>&) {
    // The step is a fixed 1, unlike the level-up tracker's, so the number of entities collected
    // does not matter.
    AdvanceEach(quest_, QuestMatcher::OpenGameTask(), 1.0);
}

LoginTaskTrackerSystem::LoginTaskTrackerSystem(Contexts& contexts)
    : quest_(contexts.quest()),
      entries_(contexts.game().CreateCollector(LevelEntered())),
      updates_(contexts.quest().CreateCollector(QuestMatcher::UpdateLoginTaskTracker())) {}

void LoginTaskTrackerSystem::Execute() {
    // Either an entry into the level state or a raised UpdateLoginTaskTracker flag starts a check.
    if (entries_->count() == 0 && updates_->count() == 0) return;
    entries_->ClearCollectedEntities();
    updates_->ClearCollectedEntities();
    // Read once, so all tasks in the pass are judged against the same day.
    const engine::DateTime now = engine::Clock::UtcNow();
    const std::vector<QuestEntity*> tasks =
        quest_.GetGroup(ecs::AllOf(QuestMatcher::LoginTask(), QuestMatcher::Task())).GetEntities();
    for (QuestEntity* task : tasks) {
        // Compares calendar dates, not elapsed hours: 23:50 to 00:10 the next day counts, 00:05 to
        // 23:55 on one day does not. A gap of several days still adds only 1, and a clock set back
        // gives a negative difference and is skipped.
        if ((now.Date() - task->loginTask().lastLoginDate.Date()).Days() <= 0) continue;
        Advance(*task, 1.0);
        task->loginTask().lastLoginDate = now;
    }
    // Lowers the flag on tasks that were skipped too, so that raising it later is a new change the
    // collector can pick up.
    for (QuestEntity* task : tasks) task->isUpdateLoginTaskTracker(false);
    // Drops whatever updates_ gathered while this pass ran, so the pass cannot trigger the next
    // one by itself.
    updates_->ClearCollectedEntities();
}

void LoginTaskTrackerSystem::TearDown() {
    entries_->Deactivate();
    updates_->Deactivate();
}

TaskTrackerSystems::TaskTrackerSystems(Contexts& contexts) {
    // Each tracker selects tasks by its own kind, and the script functions give a task one kind,
    // so for those tasks the order here does not affect progress.
    Add(std::make_unique<LevelUpTaskTrackerSystem>(contexts));
    Add(std::make_unique<ReachLevelTaskTrackerSystem>(contexts));
    Add(std::make_unique<EarnCurrencyTaskTrackerSystem>(contexts));
    Add(std::make_unique<SpendCurrencyTaskTrackerSystem>(contexts));
    Add(std::make_unique<OpenGameTaskTrackerSystem>(contexts));
    Add(std::make_unique<LoginTaskTrackerSystem>(contexts));
}
