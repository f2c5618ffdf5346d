/*
 * Links a tile's view to its entity: the base class registers first, then the BoardViewModel is
 * initialized; without one, an error is logged.
 */
#include "battle/views/BoardViewController.h"

#include "battle/views/BoardViewModel.h"
#include "platform/engine/Log.h"

void BoardViewController::RegisterListeners(GameEntity& entity) {
    GameElementViewController::RegisterListeners(entity);
    if (auto* model = GetBehaviour<BoardViewModel>())
        model->Initialize(entity);
    else
        engine::Log::Error("BoardViewController on " + sceneObject().name() + ": no BoardViewModel");
}
