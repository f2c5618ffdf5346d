#pragma once
// A task set's screen: its points and the largest chest threshold, its chests, its tasks (ready
// ones first, completed ones last), whether anything is claimable, and the time left until it is
// replaced, redrawn once per wall-clock second.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ecs/gen/MetaApi.gen.h"
#include "ecs/gen/QuestApi.gen.h"
#include "platform/ecs/EntityRef.h"
#include "platform/engine/DateTime.h"
#include "ui/binding/ViewModelBase.h"

class TaskSetViewModel : public ViewModelBase,
                         public ITaskProgressionListener,
                         public IAnyTaskSetTaskListener,
                         public IAnyTaskSetTaskRemovedListener,
                         public IAnyTaskCompletedListener,
                         public IAnyTaskListener {
public:
    // (task-set id, chest index), as a chest's view model takes it.
    using ChestData = std::pair<std::string, int>;

    // Set in the template: the set shown when no argument is given.
    std::string id;

    // `arg` is the set's meta entity or its id; otherwise the set of `id` when that is set.
    void Initialize(BindingValue arg) override;
    void Initialize(MetaEntity* taskSetEntity);
    void Destroy() override;

    void OnTaskProgression(MetaEntity* entity, int currentPoint,
                           const std::shared_ptr<std::vector<int>>& claimedRewards) override;
    void OnAnyTaskSetTask(QuestEntity* entity, const std::string& setId) override;
    void OnAnyTaskSetTaskRemoved(QuestEntity* entity) override;
    void OnAnyTaskCompleted(QuestEntity* entity) override;
    void OnAnyTask(QuestEntity* entity, double current, double goal) override;

    const std::string& RemainingTime() const { return RemainingTime_; }
    int CurrentPoint() const { return CurrentPoint_; }
    int MaxPoint() const { return MaxPoint_; }
    const std::vector<ChestData>& Rewards() const { return Rewards_; }
    const std::vector<QuestEntity*>& Tasks() const { return Tasks_; }
    bool HasReadyTask() const { return HasReadyTask_; }
    const std::string& currentId() const { return currentId_; }
    MetaEntity* progressionEntity() const { return progressionEntity_.get(); }
    QuestEntity* questListener() const { return questListener_.get(); }

    BindingSource GetBindingMembers() const override;

protected:
    void Update() override;

private:
    void UpdateProgression();
    void UpdateRewards();
    void UpdateTasks();
    void UpdateReadyStatus();
    void UpdateRemainingTime();

    std::string RemainingTime_;
    int CurrentPoint_ = 0;
    int MaxPoint_ = 0;
    std::vector<ChestData> Rewards_;
    std::vector<QuestEntity*> Tasks_;
    bool HasReadyTask_ = false;
    std::string currentId_;
    ecs::EntityRef<MetaEntity> progressionEntity_;
    ecs::EntityRef<QuestEntity> questListener_;
    engine::DateTime lastDate;
};
