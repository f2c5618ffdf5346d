#pragma once
// A board tile's view: it follows its entity and starts the tile's BoardViewModel (on the same
// object) with the entity when linked.
#include "battle/world/GameElementViewController.h"

class BoardViewController : public GameElementViewController {
public:
    void RegisterListeners(GameEntity& entity) override;
};
