#pragma once
// Runs the named timers of every entity that is not blocked on by scaled frame time. A timer event
// (a replace of Timer with the same maps) follows each whole-second change and each expiry; a timer
// expires in the first frame its elapsed time exceeds its duration and moves to the expired map,
// where it stays until this system's cleanup step empties that map (removing Timer when no timer
// is left active).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/timers/types/TimerData.h"
#include "ecs/events/Feature.h"
#include "ecs/gen/GameFwd.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;
class ITimeService;

class TimerSystem : public EmptyInitializeSystem,
                    public ecs::IExecuteSystem,
                    public ecs::ICleanupSystem,
                    public NamedSystem<TimerSystem> {
public:
    explicit TimerSystem(Contexts& contexts);

    void Execute() override;
    void Cleanup() override;

private:
    ecs::Group<GameEntity>& group_;
    std::shared_ptr<ITimeService> timeService_;
    std::vector<GameEntity*> entities_;
    std::vector<std::string> keys_;
    std::vector<std::shared_ptr<TimerData>> values_;
};
