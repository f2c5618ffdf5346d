#pragma once
// Requests of a new game state. A request is a game entity with the ChangeGameState flag; the
// pipeline of GameStateSystems carries it through the exit of the active state and its own entry
// until it becomes the active state.
class GameContext;
class GameEntity;

class GameStateContextExtensions {
public:
    // A new game entity carrying only the ChangeGameState flag: the request. The caller may add
    // flags to it. Requesters make none while one is pending (IsChangePending).
    static GameEntity* ChangeGameState(GameContext& game);
    // A change shown behind the transition curtain: creates the next state N (no components) and
    // the request R with ChangeGameState, GameStateTransition and TransitionGameState pointing to
    // N. Returns N.
    static GameEntity* ChangeGameStateWithTransition(GameContext& game);
    // True while an entity holds the ChangeGameState flag.
    static bool IsChangePending(GameContext& game);
};
