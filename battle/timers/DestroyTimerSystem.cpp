#include "battle/timers/DestroyTimerSystem.h"

#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/Time.h"

DestroyTimerSystem::DestroyTimerSystem(Contexts& contexts)
    : group_(contexts.game().GetGroup(GameMatcher::DestroyTimer())) {}

void DestroyTimerSystem::Execute() {
    if (group_.count() == 0) return;
    const float dt = engine::Time::deltaTime();
    for (GameEntity* entity : group_.GetEntities(buffer_)) {
        const float left = entity->destroyTimer().timer - dt;
        if (left <= 0.0f)
            entity->isDestroyed(true);
        else
            entity->ReplaceDestroyTimer(left);
    }
}
