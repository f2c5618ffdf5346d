/*
 * Turns an enemy's health events into a fraction for the bar, measured against the health read in
 * Initialize.
 */
#include "battle/views/EnemyViewModel.h"

void EnemyViewModel::Initialize(GameEntity& entity) {
    Destroy();
    enemyEntity_ = &entity;
    entity.AddHealthListener(static_cast<IHealthListener*>(this));
    // Has to be set before SetHealth, which divides by it.
    health = entity.hasHealth() ? static_cast<float>(entity.health().health) : 0.0f;
    SetHealth(health);
}

void EnemyViewModel::Destroy() {
    if (GameEntity* entity = enemyEntity_.get(); entity != nullptr && entity->hasHealthListener())
        entity->RemoveHealthListener(static_cast<IHealthListener*>(this));
    enemyEntity_.reset();
}

void EnemyViewModel::OnHealth(GameEntity* entity, double value) {
    // Drops events from any entity other than the one now served, whose health would be measured
    // against the wrong reference.
    if (entity == nullptr || entity != enemyEntity_.get()) return;
    SetHealth(value);
}

// With a reference of 40, a current health of 30 gives 0.75. Nothing is clamped, so 50 would give
// 1.25.
void EnemyViewModel::SetHealth(double current) {
    // A reference of 0 (an enemy initialised dead) would make the fraction infinite or NaN.
    health_ = health > 0.0f ? static_cast<float>(current) / health : 0.0f;
    OnPropertyChanged("Health");
}

BindingSource EnemyViewModel::GetBindingMembers() const {
    static const BindingTable<EnemyViewModel> table =
        BindingTable<EnemyViewModel>().Property("Health", &EnemyViewModel::Health);
    return BindingSource::Of(this, table);
}
