#include "battle/timers/TimerExtensions.h"

#include <memory>

#include "core/utils/UtilsErrors.h"
#include "ecs/gen/GameApi.gen.h"

namespace {
using TimerMap = OrderedMap<std::string, std::shared_ptr<TimerData>>;
}

void TimerExtensions::AddTimer(GameEntity& entity, const std::string& id, float duration, bool offline,
                               const std::optional<TimerSkipData>& skipData, float startingDuration) {
    if (entity.hasTimer() && entity.timer().activeTimers->contains(id)) throw DuplicateKeyException(id);
    auto timer = std::make_shared<TimerData>();
    timer->current = startingDuration;
    timer->duration = duration;
    timer->offline = offline;
    timer->skipData = skipData;
    if (!entity.hasTimer()) entity.AddTimer(std::make_shared<TimerMap>(), std::make_shared<TimerMap>());
    entity.timer().activeTimers->emplace(id, std::move(timer));
}

bool TimerExtensions::HasTimer(const GameEntity& entity, const std::string& id) {
    return entity.hasTimer() && entity.timer().activeTimers->contains(id);
}

void TimerExtensions::RemoveTimer(GameEntity& entity, const std::string& id) {
    if (entity.hasTimer()) entity.timer().activeTimers->erase(id);
}
