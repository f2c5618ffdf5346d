#pragma once
// The game-state pipeline: five reactive systems, run in this order as the list GameStateSystems,
// carry a request (the entity with ChangeGameState) through the exit of the active state and its
// own entry until it becomes the active state. Entering a state starts a run of the battle;
// exiting the active state resets the run. Each system collects on its trigger, checks its
// condition when it runs and acts once when any collected entity is left.
//
//   first state:  F request starts entering, F+1 entered, F+2 active
//   restart:      F active starts exiting, F+1 request starts entering, F+2 old state exited,
//                 F+3 request entered, F+4 old state destroyed and the request active
//
// The two transition systems show the curtain of a change requested with a transition; they run
// later in the root list.
#include <string_view>
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/GameFwd.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;
class MetaContext;

// Makes the request that has entered the active state: the old state is destroyed outright.
class UpdateActiveGameStateSystem : public ecs::ReactiveSystem<GameEntity>,
                                    public NamedSystem<UpdateActiveGameStateSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;
    explicit UpdateActiveGameStateSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    GameContext& game_;
};

// Completes the entry of the request once the active state, if any, has exited.
class CompleteEnteringNewGameStateSystem : public ecs::ReactiveSystem<GameEntity>,
                                           public NamedSystem<CompleteEnteringNewGameStateSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;
    explicit CompleteEnteringNewGameStateSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    GameContext& game_;
};

// Completes the exit of the active state once the request has begun to enter.
class CompleteExitingActiveGameStateSystem : public ecs::ReactiveSystem<GameEntity>,
                                             public NamedSystem<CompleteExitingActiveGameStateSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;
    explicit CompleteExitingActiveGameStateSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    GameContext& game_;
};

// Starts the entry of the request, with no active state or once it has begun to exit, and with it
// a run of the battle: the camera lock, a new hero at (0, 4, 0), a new wave and the level's panels.
class StartEnteringNewGameStateSystem : public ecs::ReactiveSystem<GameEntity>,
                                        public NamedSystem<StartEnteringNewGameStateSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;
    static constexpr const char* LEVEL_PANELS = "PanelBases/Level";

    explicit StartEnteringNewGameStateSystem(Contexts& contexts);

    // True until the first state has been entered; the first hero may take the saved health.
    bool firstStart() const { return firstStart_; }

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    void StartRun();

    GameContext& game_;
    bool firstStart_ = true;
};

// Starts the exit of the active state when a request arrives, and with it the reset of the run.
class StartExitingActiveGameStateSystem : public ecs::ReactiveSystem<GameEntity>,
                                          public NamedSystem<StartExitingActiveGameStateSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;
    explicit StartExitingActiveGameStateSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    // Everything but the run's progress survives: the hero's stats, the other currencies, the
    // tutorial; the marked entities go in the cleanup pass of this frame.
    void ResetRun();

    GameContext& game_;
    MetaContext& meta_;
    std::vector<GameEntity*> buffer_;
};

class GameStateSystems : public NamedSystem<GameStateSystems, Feature> {
public:
    explicit GameStateSystems(Contexts& contexts);
};

// Shows the curtain when a transition request begins to enter; its end lets exit and entry
// complete (GameStateTransition is cleared).
class EnteringTransitionGameStateSystem : public ecs::ReactiveSystem<GameEntity>,
                                          public NamedSystem<EnteringTransitionGameStateSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;
    explicit EnteringTransitionGameStateSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;
};

// When a transition request has entered, makes its next state the request (held behind the
// curtain) and uncovers the screen; the end of that clears the next state's GameStateTransition.
class EnteredTransitionGameStateSystem : public ecs::ReactiveSystem<GameEntity>,
                                         public NamedSystem<EnteredTransitionGameStateSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;
    explicit EnteredTransitionGameStateSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;
};
