#pragma once
// An enemy's health bar model, on the widget that follows the enemy: Health is the enemy's health
// as a fraction of what it had when the model was initialised. A widget shown again for another
// enemy is initialised again, and news from an enemy it served before is ignored.
#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/EntityRef.h"
#include "ui/binding/ViewModelBase.h"

class EnemyViewModel : public ViewModelBase, public IHealthListener {
public:
    using ViewModelBase::Initialize;

    // The reference health: the enemy's health when initialised.
    float health = 0.0f;
    float fireDuration = 0.0f;

    float Health() const { return health_; }
    GameEntity* enemyEntity() const { return enemyEntity_.get(); }

    // Serves `entity`: listens to its health, takes its current health as the reference and
    // raises "Health" (1 unless the reference is 0 or less, when it is 0).
    void Initialize(GameEntity& entity);
    // Stops listening.
    void Destroy() override;
    void OnHealth(GameEntity* entity, double value) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnDestroy() override { Destroy(); }

private:
    void SetHealth(double current);

    ecs::EntityRef<GameEntity> enemyEntity_;
    float health_ = 0.0f;
};
