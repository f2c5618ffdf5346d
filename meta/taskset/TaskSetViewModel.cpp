/*
 * Mirrors one task set into bindable properties and keeps them current through entity listeners.
 * Initialize resolves the set, fills every property and then subscribes: to progression on the set
 * itself, and to task events through a quest entity made for that purpose. The event handlers
 * ignore their arguments and recompute from the entities, so an event about another set's task
 * costs work but changes nothing wrongly. The countdown alone is driven by Update. Destroy undoes
 * the subscriptions and also runs at the start of each new binding.
 */
#include "meta/taskset/TaskSetViewModel.h"

#include <algorithm>

#include "core/gameutils/TimeHelper.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/gen/ContextsExtensions.gen.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "meta/taskset/TaskExtensions.h"
#include "meta/taskset/TaskSetExtensions.h"
#include "platform/engine/Clock.h"

namespace {

// Countdown parts shown: two days and five hours read "2d 5h".
constexpr int REMAINING_TIME_PARTS = 2;

}  // namespace

BindingSource TaskSetViewModel::GetBindingMembers() const {
    // Built once and shared by all instances, which is why the getters receive the view model as
    // an argument and capture nothing.
    static const BindingTable<TaskSetViewModel> table =
        BindingTable<TaskSetViewModel>()
            .Property("RemainingTime", &TaskSetViewModel::RemainingTime)
            .Property("CurrentPoint", &TaskSetViewModel::CurrentPoint)
            .Property("MaxPoint", &TaskSetViewModel::MaxPoint)
            .Property("HasReadyTask", &TaskSetViewModel::HasReadyTask)
            .Property("Rewards",
                      [](const TaskSetViewModel& set) {
                          // Each read builds a new list, so one already handed out does not follow
                          // later changes; the view sees them after OnPropertyChanged makes it
                          // read again.
                          auto items = std::make_shared<std::vector<BindingValue>>();
                          for (const ChestData& chest : set.Rewards_) items->emplace_back(chest);
                          return BindingList(items);
                      })
            .Property("Tasks", [](const TaskSetViewModel& set) {
                auto items = std::make_shared<std::vector<BindingValue>>();
                for (QuestEntity* task : set.Tasks_) items->emplace_back(task);
                return BindingList(items);
            });
    return BindingSource::Of(this, table);
}

void TaskSetViewModel::Initialize(BindingValue arg) {
    MetaContext& meta = Contexts::sharedInstance().meta();
    if (MetaEntity* const* entity = arg.As<MetaEntity*>())
        Initialize(*entity);
    else if (const std::string* setId = arg.As<std::string>())
        Initialize(ContextsExtensions::GetEntityWithUniqueId(meta, *setId));
    else if (!id.empty())
        Initialize(ContextsExtensions::GetEntityWithUniqueId(meta, id));
}

void TaskSetViewModel::Initialize(MetaEntity* taskSetEntity) {
    // Checked before Destroy: a missing set leaves the one now shown in place.
    if (taskSetEntity == nullptr || !taskSetEntity->hasUniqueId()) return;
    // Drops the earlier binding first; otherwise its listeners would remain and the old set would
    // go on updating this screen.
    Destroy();
    progressionEntity_ = taskSetEntity;
    // Must be set before the updates below, which look up the chests and tasks by this id.
    currentId_ = taskSetEntity->uniqueId().id;
    UpdateProgression();
    UpdateRewards();
    UpdateTasks();
    UpdateReadyStatus();
    UpdateRemainingTime();
    taskSetEntity->AddTaskProgressionListener(this);
    // The task listeners need an entity to sit on. With one of their own, destroying it in Destroy
    // ends all four subscriptions at once.
    QuestEntity* listener = Contexts::sharedInstance().quest().CreateEntity();
    listener->AddAnyTaskSetTaskListener(this);
    listener->AddAnyTaskSetTaskRemovedListener(this);
    listener->AddAnyTaskCompletedListener(this);
    listener->AddAnyTaskListener(this);
    questListener_ = listener;
}

void TaskSetViewModel::UpdateProgression() {
    MetaEntity* set = progressionEntity_.get();
    if (set == nullptr || !set->hasTaskProgression()) return;
    CurrentPoint_ = set->taskProgression().currentPoint;
    OnPropertyChanged("CurrentPoint");
    // Starts again from zero so that a threshold of an earlier set cannot survive. Thresholds 10,
    // 50 and 30 give 50, whatever their order.
    MaxPoint_ = 0;
    if (const ConfigEntity* config = TaskSetExtensions::GetTaskSetConfig(currentId_))
        if (const auto& chests = config->tasksConfig().rewards)
            for (const auto& chest : *chests) MaxPoint_ = std::max(MaxPoint_, chest.requiredPoint);
    OnPropertyChanged("MaxPoint");
}

void TaskSetViewModel::UpdateRewards() {
    Rewards_.clear();
    if (const ConfigEntity* config = TaskSetExtensions::GetTaskSetConfig(currentId_))
        if (const auto& chests = config->tasksConfig().rewards)
            for (std::size_t i = 0; i < chests->size(); ++i) Rewards_.emplace_back(currentId_, static_cast<int>(i));
    OnPropertyChanged("Rewards");
}

void TaskSetViewModel::UpdateTasks() {
    Tasks_ = ContextsExtensions::GetEntitiesWithTaskSetTask(Contexts::sharedInstance().quest(), currentId_).entities();
    // Ready tasks first, completed ones last, each group in the index's order.
    const auto rank = [](const QuestEntity* task) {
        if (TaskExtensions::IsReady(*task)) return 0;
        return task->isTaskCompleted() ? 2 : 1;
    };
    // The sort has to be stable to keep the index's order inside a group: ranks 2, 1, 0, 1 become
    // 0, 1, 1, 2, with the two middle tasks in their former order.
    std::stable_sort(Tasks_.begin(), Tasks_.end(),
                     [&rank](const QuestEntity* a, const QuestEntity* b) { return rank(a) < rank(b); });
    OnPropertyChanged("Tasks");
}

void TaskSetViewModel::UpdateReadyStatus() {
    MetaEntity* set = progressionEntity_.get();
    HasReadyTask_ = set != nullptr && TaskExtensions::HasReadyTask(*set);
    OnPropertyChanged("HasReadyTask");
}

void TaskSetViewModel::UpdateRemainingTime() {
    MetaEntity* set = progressionEntity_.get();
    if (set == nullptr || !set->hasTaskSet() || !set->taskSet().expireTime) {
        RemainingTime_.clear();
        OnPropertyChanged("RemainingTime");
        return;
    }
    const double seconds = (*set->taskSet().expireTime - engine::Clock::UtcNow()).TotalSeconds();
    std::string text = TimeHelper::FormatTimeChars(seconds, true, REMAINING_TIME_PARTS);
    // The shown parts often stay the same from one second to the next, as in "2d 5h", and then the
    // view is not notified.
    if (text == RemainingTime_) return;
    RemainingTime_ = std::move(text);
    OnPropertyChanged("RemainingTime");
}

void TaskSetViewModel::Update() {
    MetaEntity* set = progressionEntity_.get();
    if (set == nullptr || !set->hasTaskSet() || !set->taskSet().expireTime) return;
    const engine::DateTime now = engine::Clock::UtcNow();
    // Whole seconds are compared, not elapsed time: 13.1 and 13.8 count as the same second, while
    // 12.9 and 13.1 differ and refresh the text.
    if (now.Ticks() / engine::TimeSpan::TicksPerSecond == lastDate.Ticks() / engine::TimeSpan::TicksPerSecond) return;
    lastDate = now;
    UpdateRemainingTime();
}

void TaskSetViewModel::OnTaskProgression(MetaEntity*, int, const std::shared_ptr<std::vector<int>>&) {
    UpdateProgression();
    UpdateReadyStatus();
}

void TaskSetViewModel::OnAnyTaskSetTask(QuestEntity*, const std::string&) { UpdateTasks(); }

void TaskSetViewModel::OnAnyTaskSetTaskRemoved(QuestEntity*) { UpdateTasks(); }

// Completion changes both a task's rank in the list and whether anything is left to claim, so both
// are recomputed.
void TaskSetViewModel::OnAnyTaskCompleted(QuestEntity*) {
    UpdateTasks();
    UpdateReadyStatus();
}

void TaskSetViewModel::OnAnyTask(QuestEntity*, double, double) { UpdateReadyStatus(); }

void TaskSetViewModel::Destroy() {
    // With nothing bound there is nothing to undo, so a repeated call or the first Initialize
    // sends no notifications.
    if (!progressionEntity_ && !questListener_) return;
    Tasks_.clear();
    Rewards_.clear();
    // The list holds plain entity pointers, so the view is told to drop them along with the
    // binding.
    OnPropertyChanged("Tasks");
    OnPropertyChanged("Rewards");
    MetaEntity* set = progressionEntity_.get();
    if (set != nullptr && set->hasTaskProgressionListener()) set->RemoveTaskProgressionListener(this);
    progressionEntity_ = nullptr;
    if (QuestEntity* listener = questListener_.get()) listener->Destroy();
    questListener_ = nullptr;
}
