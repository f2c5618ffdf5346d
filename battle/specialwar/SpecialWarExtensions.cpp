/*
 * Keeps a single phase record, tied to the address of the game context that set it, and combines
 * it with the SpecialWar entity to tell whether a war runs or is still busy. Setting a phase for
 * another context replaces the record.
 */
#include "battle/specialwar/SpecialWarExtensions.h"

#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/ResetRegistry.h"

namespace {

struct WarProgress {
    const GameContext* game = nullptr;
    SpecialWarExtensions::Phase phase = SpecialWarExtensions::Phase::None;
};

WarProgress& Progress() {
    static WarProgress progress = [] {
        engine::ResetRegistry::Register("SpecialWarExtensions.progress", [] { Progress() = WarProgress{}; });
        return WarProgress{};
    }();
    return progress;
}

}  // namespace

SpecialWarExtensions::Phase SpecialWarExtensions::GetPhase(const GameContext& game) {
    const WarProgress& progress = Progress();
    return progress.game == &game ? progress.phase : Phase::None;
}

void SpecialWarExtensions::SetPhase(const GameContext& game, Phase phase) { Progress() = WarProgress{&game, phase}; }

bool SpecialWarExtensions::IsRunning(GameContext& game) {
    GameEntity* war = game.specialWarEntity();
    return war != nullptr && !war->isDestroyed();
}

// Both tests count: in Starting no SpecialWar exists yet, and in Exiting it may already be
// flagged.
bool SpecialWarExtensions::IsBusy(GameContext& game) { return IsRunning(game) || GetPhase(game) != Phase::None; }
