#pragma once
// A minion's health bar, on the widget that follows the minion: Health is the minion's health as a
// fraction of what it had when the bar was initialised (1 right after). It listens to the minion's
// health from Initialize until Destroy, or until the minion is gone.
#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/EntityRef.h"
#include "ui/binding/ViewModelBase.h"

class MinionViewModel : public ViewModelBase, public IHealthListener {
public:
    using ViewModelBase::Initialize;

    double maxHealth = 0.0;

    float Health() const { return Health_; }
    GameEntity* minionEntity() const { return minionEntity_.get(); }

    void Initialize(GameEntity& minion);
    void Destroy() override;
    void OnHealth(GameEntity* entity, double health) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnDestroy() override { Destroy(); }

private:
    void Refresh(double health);

    GameContext* gameContext_ = nullptr;
    ecs::EntityRef<GameEntity> minionEntity_;
    float Health_ = 0.0f;
};
