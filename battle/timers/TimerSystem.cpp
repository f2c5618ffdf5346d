#include "battle/timers/TimerSystem.h"

#include "core/gameservices/ITimeService.h"
#include "core/gameutils/TimeHelper.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"

namespace {

ecs::Matcher<GameEntity> TimersNotBlocked() {
    auto matcher = GameMatcher::AllOf(GameMatcher::Timer());
    matcher.NoneOf(GameMatcher::Blocked());
    return matcher;
}

// Raises the timer event: the same maps, replaced.
void Notify(GameEntity& entity) {
    const auto active = entity.timer().activeTimers;
    const auto expired = entity.timer().expiredTimers;
    entity.ReplaceTimer(active, expired);
}

}  // namespace

TimerSystem::TimerSystem(Contexts& contexts)
    : group_(contexts.game().GetGroup(TimersNotBlocked())), timeService_(GameServices::Time()) {}

void TimerSystem::Execute() {
    if (group_.count() == 0) return;
    const float dt = timeService_->DeltaTime();
    for (GameEntity* entity : group_.GetEntities(entities_)) {
        keys_.clear();
        values_.clear();
        for (const auto& [id, timer] : *entity->timer().activeTimers) {
            keys_.push_back(id);
            values_.push_back(timer);
        }
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            // A listener may have removed the component or taken the entity off the group.
            if (!entity->hasTimer()) break;
            TimerData& timer = *values_[i];
            const float old = timer.current;
            timer.current = old + dt;
            if (TimeHelper::IsSecondChanged(old, timer.current)) Notify(*entity);
            if (timer.current > timer.duration && entity->hasTimer()) {
                auto& component = entity->timer();
                component.activeTimers->erase(keys_[i]);
                component.expiredTimers->insert_or_assign(keys_[i], values_[i]);
                Notify(*entity);
            }
        }
    }
}

void TimerSystem::Cleanup() {
    if (group_.count() == 0) return;
    for (GameEntity* entity : group_.GetEntities(entities_)) {
        entity->timer().expiredTimers->clear();
        if (entity->timer().activeTimers->empty()) entity->RemoveTimer();
    }
}
