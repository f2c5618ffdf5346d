#pragma once
// The frame loop of the game, on the scene object "_Game" that start-up creates once the game
// services are up. Waking builds the root list "_Systems" in its fixed order (the entries that
// exist so far; the battle's systems take their places as they come). The first frame runs the
// initialise pass, then starts the music; every frame runs the execute and cleanup passes in one
// guarded block, then the developer key. An exception that escapes the passes ends that frame's
// passes: the first four go on to the engine, later ones are logged as errors. Destroying "_Game"
// tears the list down, deactivates and clears its reactive systems, saves everything and shuts
// the game services, then the application services, down.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/events/Feature.h"
#include "platform/engine/Behaviour.h"

class Contexts;

class Game : public engine::Behaviour {
public:
    static constexpr const char* SYSTEMS_NAME = "_Systems";
    static constexpr int RETHROWN_EXCEPTIONS = 4;
    static constexpr const char* MUSIC = "Sounds/Music/FunnyMusic";
    static constexpr float MUSIC_VOLUME = 0.15f;
    static constexpr const char* DEVELOPER_KEY = "c";
    static constexpr const char* DEVELOPER_CHEST = "chest_1";

    // The engine's global time scale (the console variable "timescale").
    static float Timescale();
    static void Timescale(float value);

    // The root list, none before waking.
    Feature* updateSystems() const { return updateSystems_.get(); }
    // Exceptions that escaped the passes since the object was made; never reset.
    int numberOfExceptions() const { return numberOfExceptions_; }

    // One entry of the root list: its class name and how to build it over the contexts.
    struct SystemEntry {
        std::string_view name;
        std::unique_ptr<ecs::ISystem> (*create)(Contexts& contexts);
    };
    // The root list's entries in their order.
    static const std::vector<SystemEntry>& SystemEntries();

    // Fills `systems` with the root list's entries in their order, built over `contexts`.
    static void CreateSystems(Feature& systems, Contexts& contexts);
    // Fills `systems` with the entries named, in the root list's order whatever the order of
    // `names`; only those are built. A name that no entry has throws UnknownSystemException and
    // adds nothing.
    static void CreateSystems(Feature& systems, Contexts& contexts, const std::vector<std::string_view>& names);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RunPasses();
    void RunDeveloperKey();

    std::unique_ptr<Feature> updateSystems_;
    int numberOfExceptions_ = 0;
};
