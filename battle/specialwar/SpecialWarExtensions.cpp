#include "battle/specialwar/SpecialWarExtensions.h"

#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"

SpecialWarExtensions::Phase SpecialWarExtensions::GetPhase(const Contexts& contexts) {
    const int phase = contexts.specialWarPhase();
    return phase >= static_cast<int>(Phase::None) && phase <= static_cast<int>(Phase::Exiting)
               ? static_cast<Phase>(phase)
               : Phase::None;
}

void SpecialWarExtensions::SetPhase(Contexts& contexts, Phase phase) {
    contexts.specialWarPhase(static_cast<int>(phase));
}

bool SpecialWarExtensions::IsRunning(GameContext& game) {
    GameEntity* war = game.specialWarEntity();
    return war != nullptr && !war->isDestroyed();
}

bool SpecialWarExtensions::IsBusy(Contexts& contexts) {
    return IsRunning(contexts.game()) || GetPhase(contexts) != Phase::None;
}
