#pragma once
// The wallet's systems of the main loop, in their order there: the start and stop of a recharge
// when a rechargeable amount changes, the recharge itself, the energy refills and the countdown
// of infinite currencies. All run on the meta context with the time service's scaled frame time.
#include <string_view>
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/MetaFwd.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;

// A rechargeable currency below its cap gets a recharge (a running one keeps its progress); at or
// above the cap it loses it.
class StartCurrencyRechargeSystem : public ecs::ReactiveSystem<MetaEntity>,
                                    public NamedSystem<StartCurrencyRechargeSystem> {
public:
    using ecs::ReactiveSystem<MetaEntity>::Execute;
    explicit StartCurrencyRechargeSystem(Contexts& contexts);

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::vector<MetaEntity*>& entities) override;
};

// Accumulates frame time towards the next unit and credits whole units up to the cap, keeping the
// time beyond the last one. Listeners hear of the recharge once per whole second.
class CurrencyRechargeSystem : public ecs::IInitializeSystem,
                               public ecs::IExecuteSystem,
                               public NamedSystem<CurrencyRechargeSystem> {
public:
    explicit CurrencyRechargeSystem(Contexts& contexts);
    void Initialize() override;
    void Execute() override;

private:
    MetaContext& meta_;
    ecs::Group<MetaEntity>* group_ = nullptr;
    std::vector<MetaEntity*> buffer_;
};

// Consumes the energy-refill requests: adds the amount (the whole cap when it is 0 or less),
// paying its cost when it has one and can be afforded, sends the flyers, and destroys the request.
class AddEnergySystem : public ecs::ReactiveSystem<MetaEntity>, public NamedSystem<AddEnergySystem> {
public:
    using ecs::ReactiveSystem<MetaEntity>::Execute;
    static constexpr const char* EVENT_TYPE = "energy_refill";
    static constexpr int MAX_FLYERS = 20;

    explicit AddEnergySystem(Contexts& contexts);

    // The flyers of a refill of `amount`: how many, and the amount each carries.
    struct Flyers {
        int count = 0;
        double amountEach = 0.0;
    };
    static Flyers FlyersOf(double amount);

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    MetaContext& meta_;
};

// Counts infinite currencies down; listeners hear once per whole second, and at 0 or below the
// currency is limited again with the amount it held before.
class InfiniteCurrencyTimerSystem : public ecs::IInitializeSystem,
                                    public ecs::IExecuteSystem,
                                    public NamedSystem<InfiniteCurrencyTimerSystem> {
public:
    explicit InfiniteCurrencyTimerSystem(Contexts& contexts);
    void Initialize() override;
    void Execute() override;

private:
    MetaContext& meta_;
    ecs::Group<MetaEntity>* group_ = nullptr;
    std::vector<MetaEntity*> buffer_;
};
