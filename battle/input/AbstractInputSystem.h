#pragma once
// The base of the battle's input systems: each execute pass hands every input entity gathered since
// the last one to OnDown, OnUpdate or OnUp (by its flag), then calls OnExecute every frame.
#include <memory>

#include "ecs/gen/InputFwd.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;

class AbstractInputSystem : public ecs::IInitializeSystem, public ecs::IExecuteSystem, public ecs::ITearDownSystem {
public:
    explicit AbstractInputSystem(Contexts& contexts);

    // Makes the collector of input entities that gain InputDown, InputUpdate or InputUp.
    void Initialize() override;
    void Execute() override;
    // Stops collecting.
    void TearDown() override;

protected:
    virtual void OnInitialize() {}
    virtual void OnDown(InputEntity& /*inputEntity*/) {}
    virtual void OnUpdate(InputEntity& /*inputEntity*/) {}
    virtual void OnUp(InputEntity& /*inputEntity*/) {}
    virtual void OnExecute() {}

    InputContext& inputContext_;
    std::unique_ptr<ecs::Collector<InputEntity>> collector_;
};
