#pragma once
// What the benchmarks that boot the game share: the consent an earlier run would have stored, the
// game's first scene stepped through start-up, and a crowd of immortal enemies put around the hero
// in place of the first wave.
#include <cmath>
#include <numbers>

#include "battle/level/LevelExtensions.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "startup/FirstScene.h"
#include "startup/Init.h"
#include "startup/testing/TestServices.h"

namespace bench_game {

inline constexpr float DT = 1.0f / 60.0f;
inline constexpr double IMMORTAL = 1e12;

// An accepted consent in the harness's data folder, as an earlier run would have stored it.
inline void StoreConsent(engine::testing::HeadlessEngine& harness) {
    startup_testing::StoreConsent(harness.dataPath().string());
}

// The game's first scene; steps until start-up is done. False when it never is.
inline bool StartUp(engine::testing::HeadlessEngine& harness) {
    Init* init = CreateFirstScene(harness.engine()).init;
    for (int i = 0; i < 600 && init->machine()->isRunning(); ++i) harness.Step(DT);
    return !init->machine()->isRunning();
}

// Destroys the enemies on the field and puts `enemies` immortal "GreenBlob"s within `ring` of the
// hero, spread over the disc; the hero is made immortal too. Returns the hero, or none.
inline GameEntity* PlaceCrowd(int enemies, float ring) {
    GameContext& game = Contexts::sharedInstance().game();
    GameEntity* hero = nullptr;
    for (GameEntity* entity : game.GetEntities()) {
        if (entity->hasHero()) hero = entity;
        if (entity->hasEnemy()) entity->Destroy();
    }
    if (hero == nullptr) return nullptr;
    hero->ReplaceHealth(IMMORTAL);
    const Vector3 at = hero->position().value;
    for (int i = 0; i < enemies; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(enemies);
        const float r = ring * std::sqrt(static_cast<float>(i % 97 + 1) / 97.0f);
        LevelExtensions::GenerateEnemy({at.x + r * std::cos(angle), at.y + r * std::sin(angle), at.z}, "GreenBlob",
                                       IMMORTAL, 1.0);
    }
    return hero;
}

}  // namespace bench_game
