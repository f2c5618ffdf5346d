/*
 * Keeps the hero's health bar and stat effects up to date. Health and HeroStats events both lead
 * to Refresh, which recomputes the fraction from the live components, while stat updates start a
 * routine that plays a particle effect for a fixed time. Initialize has to run before either, as
 * it stores the context and registers on the hero.
 */
#include "battle/views/HeroViewModel.h"

#include "ecs/events/Contexts.h"
#include "platform/engine/Time.h"

namespace {

void StopWithChildren(engine::ParticleSystem* effect) {
    if (effect != nullptr) effect->Stop(true);
}

}  // namespace

void HeroViewModel::Initialize(BindingValue) {
    gameContext_ = &Contexts::sharedInstance().game();
    GameEntity* hero = gameContext_->heroEntity();
    // Remembers the hero registered on, so Destroy works on that entity even if the context has
    // another hero by then.
    hero_ = hero;
    if (hero != nullptr) {
        hero->AddHealthListener(static_cast<IHealthListener*>(this));
        hero->AddAnyHeroStatsListener(static_cast<IAnyHeroStatsListener*>(this));
        hero->AddAnyHeroStatUpdatedListener(static_cast<IAnyHeroStatUpdatedListener*>(this));
    }
    // The effects are stopped at the start, so they show only when a stat update plays them.
    StopWithChildren(HitParticle.get());
    StopWithChildren(HealthParticle.get());
    StopWithChildren(MaxHealthParticle.get());
    Refresh();
}

void HeroViewModel::Refresh() {
    if (gameContext_ == nullptr) return;
    GameEntity* hero = gameContext_->heroEntity();
    // If any part is missing, the last fraction stays and no change is raised; a later event tries
    // again.
    if (hero == nullptr || !hero->hasHealth() || !gameContext_->hasHeroStats()) return;
    // Health 50 of a maximum of 200 gives 0.25.
    const float maxHealth = static_cast<float>(gameContext_->heroStats().maxHealth);
    // A maximum of 0 or less shows an empty bar rather than a division by zero.
    Health_ = maxHealth > 0.0f ? static_cast<float>(hero->health().health) / maxHealth : 0.0f;
    OnPropertyChanged("Health");
}

// The event's value is ignored because the fraction also needs the maximum from HeroStats.
void HeroViewModel::OnHealth(GameEntity*, double) { Refresh(); }

void HeroViewModel::OnAnyHeroStats(GameEntity*, double, double) { Refresh(); }

void HeroViewModel::OnAnyHeroStatUpdated(GameEntity*, StatType type) {
    switch (type) {
        case StatType::MaxHealth:
            StartRoutine(PlayFor(MaxHealthParticle));
            break;
        case StatType::Health:
            StartRoutine(PlayFor(HealthParticle));
            break;
        default:
            // Every stat type other than the two above plays the hit effect.
            StartRoutine(PlayFor(HitParticle));
            break;
    }
}

// The reference is taken by value, so the coroutine keeps its own copy across the wait.
engine::Routine HeroViewModel::PlayFor(engine::ObjectRef<engine::ParticleSystem> effect) {
    if (engine::ParticleSystem* e = effect.get()) e->Play(true);
    co_await engine::WaitSeconds{PARTICLE_SECONDS};
    // Looked up again after the wait, since the effect may have been destroyed in the meantime.
    StopWithChildren(effect.get());
}

void HeroViewModel::Destroy() {
    // A null context means Initialize never ran, so no listener was added.
    if (gameContext_ == nullptr) return;
    // The listeners are taken off the hero the bar registered on, while it lives.
    if (GameEntity* hero = hero_.get()) {
        if (hero->hasHealthListener()) hero->RemoveHealthListener(static_cast<IHealthListener*>(this));
        if (hero->hasAnyHeroStatsListener())
            hero->RemoveAnyHeroStatsListener(static_cast<IAnyHeroStatsListener*>(this));
        if (hero->hasAnyHeroStatUpdatedListener())
            hero->RemoveAnyHeroStatUpdatedListener(static_cast<IAnyHeroStatUpdatedListener*>(this));
    }
    hero_.reset();
}

BindingSource HeroViewModel::GetBindingMembers() const {
    static const BindingTable<HeroViewModel> table =
        BindingTable<HeroViewModel>().Property("Health", &HeroViewModel::Health);
    return BindingSource::Of(this, table);
}
