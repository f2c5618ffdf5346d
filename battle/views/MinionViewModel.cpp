/*
 * Feeds a minion's health bar from its health events: Initialize subscribes and stores the
 * reference health, OnHealth hands later values to Refresh, and Destroy unsubscribes.
 */
#include "battle/views/MinionViewModel.h"

#include "ecs/events/Contexts.h"

void MinionViewModel::Initialize(GameEntity& minion) {
    // Leaves the minion served before, so a bar initialised again keeps no listener on it.
    Destroy();
    gameContext_ = &Contexts::sharedInstance().game();
    minionEntity_ = &minion;
    minion.AddHealthListener(static_cast<IHealthListener*>(this));
    maxHealth = minion.hasHealth() ? minion.health().health : 0.0;
    Refresh(maxHealth);
}

void MinionViewModel::OnHealth(GameEntity* entity, double health) {
    if (entity == nullptr || entity != minionEntity_.get()) return;
    Refresh(health);
}

void MinionViewModel::Refresh(double health) {
    const float max = static_cast<float>(maxHealth);
    // With a reference of 40, health 10 gives 0.25; a reference of zero gives an empty bar instead
    // of a division by zero.
    Health_ = max > 0.0f ? static_cast<float>(health) / max : 0.0f;
    OnPropertyChanged("Health");
}

void MinionViewModel::Destroy() {
    if (GameEntity* minion = minionEntity_.get(); minion != nullptr && minion->hasHealthListener())
        minion->RemoveHealthListener(static_cast<IHealthListener*>(this));
    minionEntity_.reset();
}

BindingSource MinionViewModel::GetBindingMembers() const {
    static const BindingTable<MinionViewModel> table =
        BindingTable<MinionViewModel>().Property("Health", &MinionViewModel::Health);
    return BindingSource::Of(this, table);
}
