#pragma once
// The shop's system list: products at start and their set-up once listed, triggers, time limits,
// scheduled refreshes, the currency and daily-shop purchases, the daily shop's refresh and the
// refill of free purchases, in that order. The main loop does not run it; it is complete for when
// it does.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/MetaFwd.gen.h"
#include "platform/ecs/Collector.h"
#include "platform/ecs/Systems.h"

class Contexts;
class ConfigContext;

class ShopSystems : public NamedSystem<ShopSystems, Feature> {
public:
    explicit ShopSystems(Contexts& contexts);
};

// At start, lists (or triggers) every product that has no entity yet and can be bought; each pass,
// gives newly listed products their countdown, refresh schedule and free-purchase counter.
class InitializeShopProductsSystem : public ecs::IInitializeSystem,
                                     public ecs::IExecuteSystem,
                                     public NamedSystem<InitializeShopProductsSystem> {
public:
    explicit InitializeShopProductsSystem(Contexts& contexts);
    void Initialize() override;
    void Execute() override;

private:
    MetaContext& meta_;
    ConfigContext& config_;
    std::unique_ptr<ecs::Collector<MetaEntity>> listed_;
    std::vector<MetaEntity*> buffer_;
};

// A triggered entity becomes a listed product.
class ShopTriggerSystem : public ecs::ReactiveSystem<MetaEntity>, public NamedSystem<ShopTriggerSystem> {
public:
    using ecs::ReactiveSystem<MetaEntity>::Execute;
    explicit ShopTriggerSystem(Contexts& contexts);

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::vector<MetaEntity*>& entities) override;
};

// Counts timed products down in scaled time (listeners hear once per second); below 0 the
// product's entity goes, and with it the product from the shop.
class TimedShopProductTimeSystem : public ecs::IInitializeSystem,
                                   public ecs::IExecuteSystem,
                                   public NamedSystem<TimedShopProductTimeSystem> {
public:
    explicit TimedShopProductTimeSystem(Contexts& contexts);
    void Initialize() override;
    void Execute() override;

private:
    MetaContext& meta_;
    ecs::Group<MetaEntity>* group_ = nullptr;
    std::vector<MetaEntity*> buffer_;
};

// Counts down to each refreshing product's next scheduled date and, once the wall clock (UTC) has
// passed it, moves it to the next occurrence and marks the refresh done. After the schedule's last
// occurrence the product stops refreshing.
class RefreshingShopProductSystem : public ecs::IInitializeSystem,
                                    public ecs::IExecuteSystem,
                                    public NamedSystem<RefreshingShopProductSystem> {
public:
    explicit RefreshingShopProductSystem(Contexts& contexts);
    void Initialize() override;
    void Execute() override;

private:
    MetaContext& meta_;
    ecs::Group<MetaEntity>* group_ = nullptr;
    std::unique_ptr<ecs::Collector<MetaEntity>> refresh_;
    std::vector<MetaEntity*> buffer_;
};

// Consumes currency purchase requests: a free purchase or the price, the contents run once per
// unit with one dated record each, the reward popup, "box_open" for boxes, and the product's
// entity removed once its limit is reached.
class PurchaseCurrencyShopProductSystem : public ecs::ReactiveSystem<MetaEntity>,
                                          public NamedSystem<PurchaseCurrencyShopProductSystem> {
public:
    using ecs::ReactiveSystem<MetaEntity>::Execute;
    static constexpr const char* SOURCE = "shop";
    static constexpr const char* BOX_TAG = "box";

    explicit PurchaseCurrencyShopProductSystem(Contexts& contexts);

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    MetaContext& meta_;
};

// Buys a daily-shop offer once: pays its cost, adds its currency, shows what it gave.
class PurchaseDailyShopProductSystem : public ecs::ReactiveSystem<MetaEntity>,
                                       public NamedSystem<PurchaseDailyShopProductSystem> {
public:
    using ecs::ReactiveSystem<MetaEntity>::Execute;
    explicit PurchaseDailyShopProductSystem(Contexts& contexts);

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    MetaContext& meta_;
};

// Makes the daily shop's offers when "kx_shop_daily" is listed and renews them at its refresh.
class RefreshDailyShopSystem : public ecs::IInitializeSystem,
                               public ecs::IExecuteSystem,
                               public NamedSystem<RefreshDailyShopSystem> {
public:
    static constexpr const char* DAILY_SHOP_ID = "kx_shop_daily";
    static constexpr int MAX_OFFERS = 6;

    explicit RefreshDailyShopSystem(Contexts& contexts);
    void Initialize() override;
    void Execute() override;

    // (id, amount) pairs the offers are drawn from. Nothing fills it yet, so no offer is made.
    std::vector<std::pair<std::string, double>> candidates;

private:
    void CreateOffers();

    MetaContext& meta_;
    ecs::Group<MetaEntity>* dailyShopProducts_ = nullptr;
    std::unique_ptr<ecs::Collector<MetaEntity>> listed_;
    std::unique_ptr<ecs::Collector<MetaEntity>> refreshed_;
    std::vector<MetaEntity*> buffer_;
};

// Refills a product's free purchases at each of its refreshes.
class RefreshFreePurchaseSystem : public ecs::IInitializeSystem,
                                  public ecs::IExecuteSystem,
                                  public NamedSystem<RefreshFreePurchaseSystem> {
public:
    explicit RefreshFreePurchaseSystem(Contexts& contexts);
    void Initialize() override;
    void Execute() override;

private:
    MetaContext& meta_;
    std::unique_ptr<ecs::Collector<MetaEntity>> refreshed_;
    std::vector<MetaEntity*> buffer_;
};
