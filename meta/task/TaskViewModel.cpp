/*
 * Keeps a card in step with one quest task and turns a press on it into a claim request.
 * Initialize fills the card and then subscribes to the task; after that the two listener callbacks
 * refresh progress and status, while the description and reward preview stay as Initialize left
 * them. The task holds a pointer to the card as its listener, so Destroy has to run before the
 * card goes away.
 */
#include "meta/task/TaskViewModel.h"

#include <vector>

#include "core/config/ConfigManager.h"
#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/FunctionData.h"
#include "core/utils/NumberExtensions.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "gameui/rewards/RewardHelper.h"
#include "meta/taskset/TaskExtensions.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Fingers.h"
#include "platform/engine/Screen.h"
#include "ui/framework/UICameraModule.h"
#include "ui/framework/UIManager.h"

BindingSource TaskViewModel::GetBindingMembers() const {
    // Built once and shared by all cards. The names must match the strings passed to
    // OnPropertyChanged, or a change would be announced for a member the table does not hold.
    static const BindingTable<TaskViewModel> table =
        BindingTable<TaskViewModel>()
            .Property("CurrentStatus", &TaskViewModel::CurrentStatus)
            .Field("Description", &TaskViewModel::Description_)
            .Property("ProgressionNormalized", &TaskViewModel::ProgressionNormalized)
            .Property("CurrentAmount", &TaskViewModel::CurrentAmount)
            .Property("GoalAmount", &TaskViewModel::GoalAmount)
            .Field("CurrentAmountFormatted", &TaskViewModel::CurrentAmountFormatted_)
            .Field("GoalAmountFormatted", &TaskViewModel::GoalAmountFormatted_)
            .Property("Rewards", [](const TaskViewModel& card) {
                // A new list is built on each read, and a null Rewards_ gives an empty list.
                auto items = std::make_shared<std::vector<BindingValue>>();
                if (card.Rewards_)
                    for (const RewardViewModel::RewardPair& pair : *card.Rewards_) items->emplace_back(pair);
                return BindingList(items);
            });
    return BindingSource::Of(this, table);
}

void TaskViewModel::Initialize(BindingValue arg) {
    if (QuestEntity* const* task = arg.As<QuestEntity*>()) Initialize(*task);
}

void TaskViewModel::Initialize(QuestEntity* task) {
    if (task == nullptr) return;
    // Takes a reused card off its previous task first; otherwise that task's changes would go on
    // refreshing this card. A null task returns before this, which leaves the current binding in
    // place.
    Destroy();
    questEntity_ = task;
    Description_ = TaskExtensions::GetTaskDescription(*task);
    OnPropertyChanged("Description");
    UpdateProgress();
    UpdateRewards();
    task->AddTaskListener(this);
    task->AddTaskCompletedListener(this);
}

void TaskViewModel::UpdateProgress() {
    QuestEntity* task = questEntity_.get();
    if (task == nullptr || !task->hasTask()) return;
    CurrentAmount_ = task->task().current;
    GoalAmount_ = task->task().goal;
    // A goal of 0 (or less) shows no progress.
    ProgressionNormalized_ = GoalAmount_ > 0.0 ? CurrentAmount_ / GoalAmount_ : 0.0;
    CurrentAmountFormatted_ = NumberExtensions::FormatString(CurrentAmount_, false);
    GoalAmountFormatted_ = NumberExtensions::FormatString(GoalAmount_, false);
    OnPropertyChanged("ProgressionNormalized");
    OnPropertyChanged("CurrentAmount");
    OnPropertyChanged("GoalAmount");
    OnPropertyChanged("CurrentAmountFormatted");
    OnPropertyChanged("GoalAmountFormatted");
    // Has to follow the new amounts, since the status compares them: 3 of 5 is Active at 0.6, 5 of
    // 5 is Ready at 1.
    UpdateStatus();
}

void TaskViewModel::UpdateStatus() {
    QuestEntity* task = questEntity_.get();
    if (task == nullptr) return;
    // The completed flag wins over the amounts. Without it, a goal of 0 is Ready at once, although
    // its normalised progress stays 0.
    if (task->isTaskCompleted())
        CurrentStatus_ = Status::Completed;
    else
        CurrentStatus_ = CurrentAmount_ >= GoalAmount_ ? Status::Ready : Status::Active;
    OnPropertyChanged("CurrentStatus");
}

void TaskViewModel::UpdateRewards() {
    Rewards_ = nullptr;
    QuestEntity* task = questEntity_.get();
    if (task == nullptr || !task->hasConfigId()) return;
    FunctionData preview;
    // Marks a dry run, the same flag that stops MakeTask from creating entities. One preview
    // object passes through all the reward functions, so GetRewardData can read their results
    // together.
    preview.isSandbox = true;
    preview.source = task->configId().id;
    const ConfigEntity* config = ConfigManager::GetConfig(task->configId().id);
    if (config != nullptr && config->hasTaskConfig() && config->taskConfig().rewardFunctions) {
        // The loop walks its own copy, so a change to the config's list during a call cannot upset
        // the iteration.
        const std::vector<OrvelScriptFunctionPtr> run = *config->taskConfig().rewardFunctions;
        for (const OrvelScriptFunctionPtr& function : run)
            if (function) function->Execute(&preview);
    }
    Rewards_ = RewardHelper::GetRewardData(&preview)->allRewards;
    OnPropertyChanged("Rewards");
}

// The arguments are ignored because UpdateProgress reads the task itself, and it refreshes the
// status as well.
void TaskViewModel::OnTask(QuestEntity*, double, double) { UpdateProgress(); }

void TaskViewModel::OnTaskCompleted(QuestEntity*) { UpdateStatus(); }

// Only leaves a request on the task, whatever the card's status; whether the progress is enough is
// judged when the task list handles the claim.
void TaskViewModel::CompleteTask() {
    QuestEntity* task = questEntity_.get();
    if (task == nullptr || task->hasCompleteTask()) return;
    const auto& fingers = engine::TouchInput::fingers();
    // Takes the last finger in the list, or the middle of the screen when there is none: (540,
    // 960) on a 1080 × 1920 screen.
    const engine::Vector2 pointer =
        fingers.empty() ? engine::Vector2{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f}
                        : fingers.back().screenPosition;
    UICameraModule* cameraModule = UIManager::instance() == nullptr ? nullptr : UIManager::GetModule<UICameraModule>();
    engine::Camera* camera = cameraModule == nullptr ? nullptr : cameraModule->Camera();
    // The viewport's centre stands in when there is no UI manager, camera module or camera.
    engine::Vector2 viewport{0.5f, 0.5f};
    if (camera != nullptr) {
        const engine::Vector3 point = camera->ScreenToViewportPoint({pointer.x, pointer.y, 0.0f});
        viewport = {point.x, point.y};
    }
    task->AddCompleteTask(viewport);
}

void TaskViewModel::Destroy() {
    QuestEntity* task = questEntity_.get();
    if (task != nullptr) {
        if (task->hasTaskListener()) task->RemoveTaskListener(this);
        if (task->hasTaskCompletedListener()) task->RemoveTaskCompletedListener(this);
    }
    // With the reference cleared, a second Destroy does nothing and the update methods return
    // early.
    questEntity_ = nullptr;
}
