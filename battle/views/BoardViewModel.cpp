/*
 * Feeds the bindable flag IsSpecialWar from the game context. Both listener callbacks ignore their
 * arguments and lead to UpdateState, which reads the context afresh. Initialize has to run first,
 * since it sets the context pointer; until then UpdateState yields false.
 */
#include "battle/views/BoardViewModel.h"

#include "ecs/events/Contexts.h"

void BoardViewModel::Initialize(GameEntity& entity) {
    // Ends an earlier registration, so a model initialised again does not stay listening on its
    // former board entity.
    Destroy();
    board_ = &entity;
    game_ = &Contexts::sharedInstance().game();
    entity.AddAnySpecialWarListener(static_cast<IAnySpecialWarListener*>(this));
    entity.AddAnySpecialWarRemovedListener(static_cast<IAnySpecialWarRemovedListener*>(this));
    // Takes the present state at once instead of waiting for the next event.
    UpdateState();
}

void BoardViewModel::Destroy() {
    if (GameEntity* entity = board_.get()) {
        if (entity->hasAnySpecialWarListener())
            entity->RemoveAnySpecialWarListener(static_cast<IAnySpecialWarListener*>(this));
        if (entity->hasAnySpecialWarRemovedListener())
            entity->RemoveAnySpecialWarRemovedListener(static_cast<IAnySpecialWarRemovedListener*>(this));
    }
    board_.reset();
}

void BoardViewModel::OnAnySpecialWar(GameEntity* /*entity*/, float /*timer*/) { UpdateState(); }

void BoardViewModel::OnAnySpecialWarRemoved(GameEntity* /*entity*/) { UpdateState(); }

void BoardViewModel::UpdateState() {
    isSpecialWar_ = game_ != nullptr && game_->hasSpecialWar();
    OnPropertyChanged("IsSpecialWar");
}

BindingSource BoardViewModel::GetBindingMembers() const {
    static const BindingTable<BoardViewModel> table =
        BindingTable<BoardViewModel>().Property("IsSpecialWar", &BoardViewModel::IsSpecialWar);
    return BindingSource::Of(this, table);
}
