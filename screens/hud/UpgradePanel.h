#pragma once
// The hero's stat upgrades during a run: strength, a health refill and maximum health, each with
// what it adds, its gold price and whether it can be bought now (a refill also needs the hero
// below full health). The buttons only ask for an upgrade; the stat-upgrade system pays for it.
#include <string>

#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/ecs/EntityRef.h"
#include "ui/binding/BindingTable.h"
#include "ui/framework/UIPanel.h"

class UpgradePanel : public UIPanel<>,
                     public IBindingSource,
                     public IAnyHeroStatsListener,
                     public IAnyHealthListener,
                     public IAnyCurrencyListener {
public:
    const std::string& HitChange() const { return HitChange_; }
    const std::string& HitCost() const { return HitCost_; }
    const std::string& CurrentHit() const { return CurrentHit_; }
    const std::string& HealthChange() const { return HealthChange_; }
    const std::string& HealthCost() const { return HealthCost_; }
    const std::string& CurrentHealth() const { return CurrentHealth_; }
    const std::string& MaxHealthChange() const { return MaxHealthChange_; }
    const std::string& MaxHealthCost() const { return MaxHealthCost_; }
    const std::string& CurrentMaxHealth() const { return CurrentMaxHealth_; }
    bool HealthButtonDisabled() const { return HealthButtonDisabled_; }
    bool MaxHealthButtonDisabled() const { return MaxHealthButtonDisabled_; }
    bool StrengthButtonDisabled() const { return StrengthButtonDisabled_; }

    // Buttons.
    void UpgradeHit();
    void UpgradeHealth();
    void UpgradeMaxHealth();
    void Close();

    void OnAnyHeroStats(GameEntity* entity, double maxHealth, double damage) override;
    void OnAnyHealth(GameEntity* entity, double health) override;
    void OnAnyCurrency(MetaEntity* entity, double amount) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnBeforeAppear() override;
    void OnAfterDisappear() override;

private:
    void Refresh();

    GameContext* gameContext = nullptr;
    ConfigContext* configContext = nullptr;
    MetaContext* metaContext = nullptr;
    // Holds the panel's "any" hero listeners while it is shown.
    ecs::EntityRef<GameEntity> listener;
    ecs::EntityRef<MetaEntity> levelEntity_;

    std::string HitChange_, HitCost_, CurrentHit_;
    std::string HealthChange_, HealthCost_, CurrentHealth_;
    std::string MaxHealthChange_, MaxHealthCost_, CurrentMaxHealth_;
    bool HealthButtonDisabled_ = false, MaxHealthButtonDisabled_ = false, StrengthButtonDisabled_ = false;
};
