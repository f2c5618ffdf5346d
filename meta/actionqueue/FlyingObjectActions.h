#pragma once
// Queued actions that let flyers go and wait for them: flyers are built paused when the action is
// pushed, released when it starts, and the action completes once every one of them has arrived
// (reached its target, or ended its flight, as each action says). An action that built no flyer,
// or whose flyers all arrived before it started, completes inside its Start.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/actionqueue/AbstractAction.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"

// The flyers an action keeps and the module event it waits on for each of them.
class FlyingObjectsAction : public AbstractAction {
public:
    ~FlyingObjectsAction() override;
    void End() override { Unsubscribe(); }
    void Update() override {}

    // The kept flyers that have not arrived yet (as far as this action has heard).
    const std::vector<std::shared_ptr<FlyingObjectData>>& SpawnedObjects() const { return spawnedObjects; }

protected:
    enum class Arrival {
        Reached,
        Destroyed
    };
    explicit FlyingObjectsAction(Arrival arrival) : arrival_(arrival) {}

    // The module, looked up once (its lookup logs a miss); null when there is none.
    FlyingObjectModule* Module();
    // Creates the flyer paused and keeps it.
    void Keep(std::shared_ptr<FlyingObjectData> data);
    // Forgets the flyers that have arrived already, listens to the module and resumes the rest.
    void Release();
    // Completes when no kept flyer is left.
    void CompleteWhenNoneLeft();

    std::vector<std::shared_ptr<FlyingObjectData>> spawnedObjects;

private:
    bool Arrived(const FlyingObjectData& data) const;
    FlyingObjectModule::FlyingObjectEvent* Awaited(FlyingObjectModule& module) const;
    void OnArrived(FlyingObjectModule* sender, const FlyingObjectEventArgs& args);
    void Unsubscribe();

    Arrival arrival_;
    bool lookedUp_ = false;
    engine::ObjectRef<FlyingObjectModule> module_;
    bool subscribed_ = false;
};

// Up to 20 flyers, each from a new call of `data`; complete when every one has reached its target.
class CreateFlyingObjectAction : public FlyingObjectsAction {
public:
    static constexpr int MAX_FLYERS = 20;

    CreateFlyingObjectAction(std::function<std::shared_ptr<FlyingObjectData>()> data, int amount)
        : FlyingObjectsAction(Arrival::Reached), data_(std::move(data)), amount_(amount) {}
    void Create() override;
    void Start() override;

private:
    std::function<std::shared_ptr<FlyingObjectData>()> data_;
    int amount_;
};

// Up to 10 coins of `currencyId` sharing `amount`, spread around a viewport point and flying to
// `targetId` (the currency's own target when empty), then the text "+amount" rising from the
// point; complete when every coin has ended its flight.
class CreateCurrencyFlyingObjectAction : public FlyingObjectsAction {
public:
    static constexpr int MAX_FLYERS = 10;
    static constexpr float SPREAD_X = 0.095f;
    static constexpr float SPREAD_Y = 0.015f;
    static constexpr const char* AMOUNT_TEXT = "<size=96>+{0}";

    CreateCurrencyFlyingObjectAction(std::string currencyId, int amount, engine::Vector2 viewportPosition,
                                     std::string targetId)
        : FlyingObjectsAction(Arrival::Destroyed),
          currencyId_(std::move(currencyId)),
          amount_(amount),
          viewportPosition_(viewportPosition),
          targetId_(std::move(targetId)) {}
    void Create() override;
    void Start() override;

private:
    std::string currencyId_;
    int amount_;
    engine::Vector2 viewportPosition_;
    std::string targetId_;
};

// One star flying from low in the middle of the screen to the star counter; complete when it has
// reached it.
class CreateStarFlyingObjectAction : public FlyingObjectsAction {
public:
    static constexpr const char* STAR = "star";

    CreateStarFlyingObjectAction() : FlyingObjectsAction(Arrival::Reached) {}
    void Create() override;
    void Start() override;
};
