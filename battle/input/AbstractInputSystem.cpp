/*
 * Subclasses hook in through the On... methods. Initialize builds the collector before
 * OnInitialize runs, Execute drains it and then calls OnExecute, and TearDown deactivates it.
 */
#include "battle/input/AbstractInputSystem.h"

#include "ecs/events/Contexts.h"
#include "ecs/gen/InputApi.gen.h"

AbstractInputSystem::AbstractInputSystem(Contexts& contexts) : inputContext_(contexts.input()) {}

void AbstractInputSystem::Initialize() {
    collector_ = inputContext_.CreateCollector(
        InputMatcher::AnyOf(InputMatcher::InputDown(), InputMatcher::InputUpdate(), InputMatcher::InputUp()),
        ecs::GroupEvent::Added);
    OnInitialize();
}

void AbstractInputSystem::Execute() {
    if (collector_ && collector_->count() > 0) {
        for (InputEntity* entity : *collector_) {
            // An entity with several of the flags is handed on once, down before update before up.
            if (entity->isInputDown())
                OnDown(*entity);
            else if (entity->isInputUpdate())
                OnUpdate(*entity);
            else if (entity->isInputUp())
                OnUp(*entity);
        }
        // Without this clear the next pass would hand out the same touches again.
        collector_->ClearCollectedEntities();
    }
    OnExecute();
}

void AbstractInputSystem::TearDown() {
    if (collector_) collector_->Deactivate();
}
