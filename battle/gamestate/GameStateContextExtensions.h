#pragma once
// Requests of a new game state. The pipeline that acts on them comes with the game-state issue;
// the request entity is what every requester makes now.
class GameContext;
class GameEntity;

class GameStateContextExtensions {
public:
    // A new game entity carrying only the ChangeGameState flag: the request. The caller may add
    // flags to it. Requesters make none while one is pending (IsChangePending).
    static GameEntity* ChangeGameState(GameContext& game);
    // True while an entity holds the ChangeGameState flag.
    static bool IsChangePending(GameContext& game);
};
