#include "battle/timers/SkipTimerSystem.h"

#include "core/logging/Dbg.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/currency/CurrencyExtensions.h"

SkipTimerSystem::SkipTimerSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game(), ecs::Added(GameMatcher::SkipTimer())),
      metaContext_(contexts.meta()) {}

bool SkipTimerSystem::Filter(GameEntity& entity) {
    return entity.hasSkipTimer() && entity.hasTimer() &&
           entity.timer().activeTimers->contains(entity.skipTimer().timerId);
}

void SkipTimerSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        const std::string& id = entity->skipTimer().timerId;
        TimerData& timer = *entity->timer().activeTimers->at(id);
        if (!timer.skipData) {
            Dbg::LogWarning<SkipTimerSystem>("The timer " + id + " of " + entity->ToString() + " has no skip price");
            continue;
        }
        const TimerSkipData& price = *timer.skipData;
        if (!CurrencyExtensions::CanAfford(metaContext_, price.currencyId, price.currencyAmount)) continue;
        CurrencyExtensions::SpendCurrency(metaContext_, price.currencyId, price.currencyAmount);
        timer.current = timer.duration;
    }
}
