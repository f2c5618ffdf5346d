#pragma once
// One task's card: its text, progress (raw, normalised and in the short number format), status
// (active, ready to claim, completed) and a preview of its reward. The claim button asks for the
// claim from where the pointer is.
#include <memory>
#include <string>

#include "ecs/gen/QuestApi.gen.h"
#include "gameui/rewards/RewardViewModel.h"
#include "platform/ecs/EntityRef.h"
#include "ui/binding/ViewModelBase.h"

class TaskViewModel : public ViewModelBase, public ITaskListener, public ITaskCompletedListener {
public:
    enum class Status {
        Active = 0,
        Ready = 1,
        Completed = 2
    };

    // `arg` is the task's quest entity; anything else is ignored.
    void Initialize(BindingValue arg) override;
    void Initialize(QuestEntity* task);
    void Destroy() override;
    // Asks for the claim, unless one is pending, at the pointer's viewport position.
    void CompleteTask();

    void OnTask(QuestEntity* entity, double current, double goal) override;
    void OnTaskCompleted(QuestEntity* entity) override;

    Status CurrentStatus() const { return CurrentStatus_; }
    const std::string& Description() const { return Description_; }
    double ProgressionNormalized() const { return ProgressionNormalized_; }
    double CurrentAmount() const { return CurrentAmount_; }
    double GoalAmount() const { return GoalAmount_; }
    const std::string& CurrentAmountFormatted() const { return CurrentAmountFormatted_; }
    const std::string& GoalAmountFormatted() const { return GoalAmountFormatted_; }
    const RewardViewModel::RewardList& Rewards() const { return Rewards_; }
    QuestEntity* questEntity() const { return questEntity_.get(); }

    BindingSource GetBindingMembers() const override;

private:
    void UpdateProgress();
    void UpdateStatus();
    void UpdateRewards();

    Status CurrentStatus_ = Status::Active;
    std::string Description_;
    double ProgressionNormalized_ = 0.0;
    double CurrentAmount_ = 0.0;
    double GoalAmount_ = 0.0;
    std::string CurrentAmountFormatted_;
    std::string GoalAmountFormatted_;
    RewardViewModel::RewardList Rewards_;
    ecs::EntityRef<QuestEntity> questEntity_;
};
