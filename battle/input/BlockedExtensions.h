#pragma once
// Blockers on a game entity: a blocked entity is neither tapped nor dragged and its named timers
// stand still. Each blocker is an id, listed once; the component goes with the last one.
#include <string>

class GameEntity;

class BlockedExtensions {
public:
    static void Block(GameEntity& entity, const std::string& blocker);
    static void Unblock(GameEntity& entity, const std::string& blocker);
};
