#pragma once
// The hero's health bar: Health is the hero's health as a fraction of its maximum, refreshed on
// every change of either; a stat upgrade plays the upgrade's effect on the bar for two seconds.
#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/EntityRef.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "ui/binding/ViewModelBase.h"

class HeroViewModel : public ViewModelBase,
                      public IHealthListener,
                      public IAnyHeroStatsListener,
                      public IAnyHeroStatUpdatedListener {
public:
    // How long an upgrade's effect plays, in seconds of scaled time.
    static constexpr float PARTICLE_SECONDS = 2.0f;

    engine::ObjectRef<engine::ParticleSystem> HitParticle;
    engine::ObjectRef<engine::ParticleSystem> HealthParticle;
    engine::ObjectRef<engine::ParticleSystem> MaxHealthParticle;

    float Health() const { return Health_; }

    // The argument is ignored: the bar serves the game context's hero.
    void Initialize(BindingValue arg) override;
    void Destroy() override;
    void OnHealth(GameEntity* entity, double health) override;
    void OnAnyHeroStats(GameEntity* entity, double maxHealth, double damage) override;
    void OnAnyHeroStatUpdated(GameEntity* entity, StatType type) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnDestroy() override { Destroy(); }

private:
    void Refresh();
    engine::Routine PlayFor(engine::ObjectRef<engine::ParticleSystem> effect);

    GameContext* gameContext_ = nullptr;
    ecs::EntityRef<GameEntity> hero_;
    float Health_ = 0.0f;
};
