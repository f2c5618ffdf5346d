#pragma once
// Tells a board tile's binders whether a special war runs: it listens to SpecialWar being set
// (every frame of a war, as its clock runs) and removed anywhere in the game context, through
// listeners held on its board entity.
#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/EntityRef.h"
#include "ui/binding/ViewModelBase.h"

class BoardViewModel : public ViewModelBase, public IAnySpecialWarListener, public IAnySpecialWarRemovedListener {
public:
    using ViewModelBase::Initialize;

    bool IsSpecialWar() const { return isSpecialWar_; }

    // Keeps the board entity and the game context, listens through the entity and updates.
    void Initialize(GameEntity& entity);
    // Stops listening.
    void Destroy() override;

    void OnAnySpecialWar(GameEntity* entity, float timer) override;
    void OnAnySpecialWarRemoved(GameEntity* entity) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnDestroy() override { Destroy(); }

private:
    // IsSpecialWar = the game context has SpecialWar; raises "IsSpecialWar".
    void UpdateState();

    ecs::EntityRef<GameEntity> board_;
    GameContext* game_ = nullptr;
    bool isSpecialWar_ = false;
};
