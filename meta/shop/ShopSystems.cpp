/*
 * Runs the shop by passing work between systems through components and flags on meta entities. The
 * ShopProduct flag leads to a product's countdown, schedule and free counter; a due schedule
 * raises ShopProductRefreshCompleted, which the daily-offer and free-purchase systems look for
 * later in the same pass. Purchases arrive as a request entity or as a flag on an offer, and a
 * successful one ends in a reward popup. Groups are fetched in Initialize, which therefore has to
 * run before Execute. A flag must be cleared before it can signal again, because the collectors
 * listen for it being added.
 */
#include "meta/shop/ShopSystems.h"

#include <cmath>
#include <memory>

#include "core/config/ConfigManager.h"
#include "core/gameservices/ITimeService.h"
#include "core/handlers/AnalyticsHandlerService.h"
#include "core/random/RandomUtils.h"
#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/TagEntityIndex.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/flying/FlyingObjectHelper.h"
#include "gameui/shortcuts/UIHelper.h"
#include "gameui/shortcuts/UIViews.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/shop/DailyShop.h"
#include "meta/shop/ShopErrors.h"
#include "meta/shop/ShopExtensions.h"
#include "platform/cron/CronSchedule.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace {

// Null when the entity has no id or its id has no configuration record, so callers can skip
// products that have left the catalogue.
ConfigEntity* ProductConfig(const MetaEntity& entity) {
    if (!entity.hasUniqueId() || !ConfigManager::HasConfig(entity.uniqueId().id)) return nullptr;
    return ConfigManager::GetConfig(entity.uniqueId().id);
}

// An empty result means that no refresh can be planned: there is no schedule, it has no later
// occurrence, or it cannot be read. The last case is logged and caught here, so one bad expression
// does not stop the loop over the other products.
std::optional<engine::DateTime> NextRefresh(const ConfigEntity& product, engine::DateTime now) {
    if (!product.hasTimedShopProductConfig() || !product.timedShopProductConfig().refreshCronExpression)
        return std::nullopt;
    const cron::CronExpression& expression = *product.timedShopProductConfig().refreshCronExpression;
    try {
        return cron::CronSchedule(expression).GetNextOccurrence(now);
    } catch (const cron::CronFormatException& e) {
        engine::Log::Error("The refresh schedule \"" + expression.text() + "\" cannot be read: " + e.what());
        return std::nullopt;
    }
}

bool HasTag(ConfigEntity& product, const std::string& tag) {
    if (!product.hasTag()) return false;
    for (const std::string& t : TagEntityIndex::GetTags(product, nullptr))
        if (t == tag) return true;
    return false;
}

}  // namespace

// The order carries meaning. RefreshingShopProductSystem must precede the two systems at the end
// for them to see a completed refresh in the same pass. ShopTriggerSystem comes after
// InitializeShopProductsSystem, so a triggered product is listed in one pass and gets its
// countdown or schedule in the next.
ShopSystems::ShopSystems(Contexts& contexts) {
    Add(std::make_unique<InitializeShopProductsSystem>(contexts));
    Add(std::make_unique<ShopTriggerSystem>(contexts));
    Add(std::make_unique<TimedShopProductTimeSystem>(contexts));
    Add(std::make_unique<RefreshingShopProductSystem>(contexts));
    Add(std::make_unique<PurchaseCurrencyShopProductSystem>(contexts));
    Add(std::make_unique<PurchaseDailyShopProductSystem>(contexts));
    Add(std::make_unique<RefreshDailyShopSystem>(contexts));
    Add(std::make_unique<RefreshFreePurchaseSystem>(contexts));
}

// --- InitializeShopProductsSystem ------------------------------------------------------------------

InitializeShopProductsSystem::InitializeShopProductsSystem(Contexts& contexts)
    : meta_(contexts.meta()), config_(contexts.config()) {
    // Collecting starts in the constructor so that products listed by Initialize are already
    // waiting at the first Execute.
    listed_ = meta_.CreateCollector(MetaMatcher::ShopProduct(), ecs::GroupEvent::Added);
}

// Products with neither triggers nor time configuration get no entity here; IsProductListed treats
// them as listed without one.
void InitializeShopProductsSystem::Initialize() {
    for (ConfigEntity* product : config_.GetEntities(ConfigMatcher::ShopProductConfig())) {
        const std::string id = ShopExtensions::IdOf(*product);
        // An existing entity, such as a restored one, is kept as it is, so its remaining time and
        // free purchases are not reset by a new start.
        if (id.empty() || ShopExtensions::GetProductEntity(id) != nullptr) continue;
        if (!ShopExtensions::CanPurchaseProduct(*product)) continue;
        const auto& triggers = product->shopProductConfig().triggerFunctions;
        // A trigger function receives the product id and must return the meta entity that stands
        // for the product. That entity gets the id and the ShopTrigger flag; ShopProduct follows
        // once ShopTriggerSystem handles the flag.
        if (triggers) {
            FunctionData context;
            context.args["product_id"] = id;
            for (const auto& trigger : *triggers) {
                if (!trigger) continue;
                const ScriptValue result = trigger->Execute(&context);
                MetaEntity* const* entity = result.TryGet<MetaEntity*>();
                if (entity == nullptr || *entity == nullptr)
                    throw ShopTriggerException("The trigger of " + id + " did not return a meta entity");
                (*entity)->AddUniqueId(id);
                (*entity)->isShopTrigger(true);
            }
            continue;
        }
        if (product->hasTimedShopProductConfig()) {
            MetaEntity* entity = meta_.CreateEntity();
            entity->AddUniqueId(id);
            entity->isShopProduct(true);
        }
    }
}

void InitializeShopProductsSystem::Execute() {
    if (listed_->count() == 0) return;
    const engine::DateTime now = engine::Clock::UtcNow();
    for (MetaEntity* entity : listed_->GetCollectedEntities(buffer_)) {
        // An entity may have been destroyed or delisted between being collected and this pass.
        if (!entity->isEnabled() || !entity->isShopProduct()) continue;
        ConfigEntity* product = ProductConfig(*entity);
        if (product == nullptr) continue;
        if (product->hasTimedShopProductConfig()) {
            const auto& timed = product->timedShopProductConfig();
            // A product with a positive duration and no countdown yet gets the countdown, and no
            // schedule in this pass. The "has" checks here and below keep values that are already
            // on the entity.
            if (timed.duration > 0.0f && !entity->hasTimedShopProduct()) {
                entity->AddTimedShopProduct(timed.duration);
            } else if (timed.refreshCronExpression && !entity->hasRefreshingShopProduct()) {
                // The timer is the distance to the date in seconds: at 10:00 with the next
                // occurrence at 12:00 it starts at 7200. The date is stored as well, since it
                // decides in the end whether the refresh is due.
                if (const auto next = NextRefresh(*product, now))
                    entity->AddRefreshingShopProduct((*next - now).TotalSeconds(), *next);
            }
        }
        if (product->hasFreeShopProductConfig() && !entity->hasFreePurchaseCounter())
            entity->AddFreePurchaseCounter(product->freeShopProductConfig().amount);
    }
    // Without this the same entities would be gone through again on each pass.
    listed_->ClearCollectedEntities();
}

// --- ShopTriggerSystem -----------------------------------------------------------------------------

ShopTriggerSystem::ShopTriggerSystem(Contexts& contexts)
    : ecs::ReactiveSystem<MetaEntity>(contexts.meta(), ecs::Added(MetaMatcher::ShopTrigger())) {}

// Checked again at execution time, as the flag may have been removed since the entity was
// collected.
bool ShopTriggerSystem::Filter(MetaEntity& entity) { return entity.isShopTrigger(); }

void ShopTriggerSystem::Execute(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* entity : entities) {
        // Taking the flag off lets a later trigger on the same entity be noticed. Setting
        // ShopProduct next is what the collectors for newly listed products react to.
        entity->isShopTrigger(false);
        entity->isShopProduct(true);
    }
}

// --- TimedShopProductTimeSystem --------------------------------------------------------------------

TimedShopProductTimeSystem::TimedShopProductTimeSystem(Contexts& contexts) : meta_(contexts.meta()) {}

void TimedShopProductTimeSystem::Initialize() { group_ = &meta_.GetGroup(MetaMatcher::TimedShopProduct()); }

void TimedShopProductTimeSystem::Execute() {
    // Before Initialize has run there is no group, and the pass does nothing.
    if (group_ == nullptr || group_->count() == 0) return;
    const float delta = GameServices::Time()->DeltaTime();
    // Destroy below takes entities out of the group, so the loop works through the list gathered
    // with buffer_.
    for (MetaEntity* entity : group_->GetEntities(buffer_)) {
        if (!entity->hasTimedShopProduct()) continue;
        const float old = entity->timedShopProduct().remainingTime;
        const float remaining = old - delta;
        entity->timedShopProduct().remainingTime = remaining;
        // The field is already up to date; Replace serves to notify, and only when the whole
        // second changes. From 5.01 to 4.99 it is called, from 4.99 to 4.97 it is not.
        if (std::trunc(old) != std::trunc(remaining)) entity->ReplaceTimedShopProduct(remaining);
        // Exactly 0 does not end the product yet; the next pass with a positive delta does.
        if (remaining < 0.0f) entity->Destroy();
    }
}

// --- RefreshingShopProductSystem -------------------------------------------------------------------

RefreshingShopProductSystem::RefreshingShopProductSystem(Contexts& contexts) : meta_(contexts.meta()) {
    // Catches the check flag from both sources: the countdown in Execute and
    // ShopExtensions::AddOfflineTime.
    refresh_ = meta_.CreateCollector(MetaMatcher::RefreshShopProduct(), ecs::GroupEvent::Added);
}

void RefreshingShopProductSystem::Initialize() { group_ = &meta_.GetGroup(MetaMatcher::RefreshingShopProduct()); }

// Works in two steps. The countdown only decides when to look; the second step compares the stored
// date with the UTC clock and decides whether the refresh happens. A timer that reaches 0 in the
// first step is handled by the second in the same pass.
void RefreshingShopProductSystem::Execute() {
    const float delta = GameServices::Time()->DeltaTime();
    for (MetaEntity* entity : group_->GetEntities(buffer_)) {
        if (!entity->hasRefreshingShopProduct()) continue;
        RefreshingShopProductComponent& refreshing = entity->refreshingShopProduct();
        const double old = refreshing.checkTimer;
        refreshing.checkTimer -= delta;
        const double timer = refreshing.checkTimer;
        // Copied out first, because Replace below writes the component this reference points to.
        const engine::DateTime date = refreshing.nextRefreshDate;
        // Notifies when the whole second changes, for example from 60.01 to 59.99, and not on each
        // frame.
        if (std::abs(std::trunc(old) - std::trunc(timer)) >= 1.0) entity->ReplaceRefreshingShopProduct(timer, date);
        if (timer <= 0.0) entity->isRefreshShopProduct(true);
    }
    if (refresh_->count() == 0) return;
    const engine::DateTime now = engine::Clock::UtcNow();
    for (MetaEntity* entity : refresh_->GetCollectedEntities(buffer_)) {
        if (!entity->isEnabled() || !entity->isRefreshShopProduct()) continue;
        // Cleared before the outcome is known, so that an early check can raise the flag again
        // later.
        entity->isRefreshShopProduct(false);
        if (!entity->hasRefreshingShopProduct()) continue;
        RefreshingShopProductComponent& refreshing = entity->refreshingShopProduct();
        // The comparison is strict. When the clock equals the date, the else branch sets the timer
        // to 0 and the next pass checks again.
        if (now > refreshing.nextRefreshDate) {
            const ConfigEntity* product = ProductConfig(*entity);
            // Counted from the present and not from the date that was missed, so several missed
            // occurrences give one refresh. A daily product left alone for three days refreshes
            // once and then waits for the next day's occurrence. A product without a configuration
            // record ends up without a schedule too.
            const auto next = product != nullptr ? NextRefresh(*product, now) : std::nullopt;
            if (next) {
                refreshing.nextRefreshDate = *next;
                refreshing.checkTimer = (*next - now).TotalSeconds();
            } else {
                // The schedule has no later occurrence: this was the last refresh.
                entity->RemoveRefreshingShopProduct();
            }
            // Raised for the last occurrence as well, so the final refresh still renews offers and
            // free purchases.
            entity->isShopProductRefreshCompleted(true);
        } else {
            // The scaled countdown ran ahead of the wall clock: wait for the real date.
            refreshing.checkTimer = (refreshing.nextRefreshDate - now).TotalSeconds();
        }
    }
    refresh_->ClearCollectedEntities();
}

// --- PurchaseCurrencyShopProductSystem -------------------------------------------------------------

PurchaseCurrencyShopProductSystem::PurchaseCurrencyShopProductSystem(Contexts& contexts)
    : ecs::ReactiveSystem<MetaEntity>(contexts.meta(), ecs::Added(MetaMatcher::PurchaseCurrencyShopProduct())),
      meta_(contexts.meta()) {}

bool PurchaseCurrencyShopProductSystem::Filter(MetaEntity& entity) { return entity.hasPurchaseCurrencyShopProduct(); }

// A request is used up whatever its outcome: it is destroyed before any check, so a refused
// purchase is not retried. Payment comes first, then the contents, the popup, the record's
// notification and finally the limit check.
void PurchaseCurrencyShopProductSystem::Execute(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* request : entities) {
        // A copy, because the component does not outlive the Destroy on the next line.
        const PurchaseCurrencyShopProductComponent purchase = request->purchaseCurrencyShopProduct();
        request->Destroy();
        ConfigEntity* product = ConfigManager::GetConfig(purchase.productId);
        if (product == nullptr || !product->hasShopProductConfig()) continue;
        // Stays null for an unknown unit count or an index out of range. That is not yet an error,
        // since a free purchase needs no price.
        const CurrencyShopProductConfig::CostData* option = nullptr;
        if (product->hasCurrencyShopProductConfig() && product->currencyShopProductConfig().costMap) {
            const auto& costMap = *product->currencyShopProductConfig().costMap;
            const auto it = costMap.find(purchase.amount);
            if (it != costMap.end() && purchase.index >= 0 && purchase.index < static_cast<int>(it->second.size()))
                option = &it->second[static_cast<std::size_t>(purchase.index)];
        }
        FunctionData context;
        context.source = SOURCE;
        context.item = purchase.productId;

        MetaEntity* productEntity = ShopExtensions::GetProductEntity(purchase.productId);
        // Free purchases are used before any currency: with a counter of 2 it drops to 1 and
        // nothing is spent, even if the request names a price option.
        if (productEntity != nullptr && productEntity->hasFreePurchaseCounter() &&
            productEntity->freePurchaseCounter().value > 0) {
            productEntity->ReplaceFreePurchaseCounter(productEntity->freePurchaseCounter().value - 1);
        } else {
            if (option == nullptr) {
                engine::Log::Error("Shop product " + purchase.productId + " has no price option " +
                                   std::to_string(purchase.amount) + ":" + std::to_string(purchase.index));
                continue;
            }
            // Too little currency ends the request without a log entry; nothing has been changed
            // at this point.
            if (!CurrencyExtensions::CanAfford(meta_, option->currencyId, option->currencyAmount)) continue;
            CurrencyExtensions::SpendCurrency(meta_, option->currencyId, option->currencyAmount,
                                              CurrencyEventData(SOURCE, purchase.productId));
        }

        if (!meta_.hasPurchasedProducts())
            meta_.SetPurchasedProducts(std::make_shared<OrderedMap<std::string, std::vector<engine::DateTime>>>());
        // This pointer shares the existing record, so the dates below are added to it directly. A
        // map newly made here, for a component that held none, reaches the context only through
        // ReplacePurchasedProducts.
        auto products = meta_.purchasedProducts().products;
        if (!products) products = std::make_shared<OrderedMap<std::string, std::vector<engine::DateTime>>>();
        const auto& contents = product->shopProductConfig().contentFunctions;
        // For an amount of 3 and two content functions this makes six calls and three dates, so
        // GetPurchaseCount rises by 3. The units share one context, which lets the popup show
        // their rewards together.
        for (int unit = 0; unit < purchase.amount; ++unit) {
            if (contents)
                for (const auto& function : *contents)
                    if (function) function->Execute(&context);
            (*products)[purchase.productId].push_back(engine::Clock::UtcNow());
        }
        const auto rewards = UIHelper::ShowRewardPopup(product->shopProductConfig().rewardChestId, {&context});
        if (HasTag(*product, BOX_TAG) && rewards)
            GameServices::AnalyticsHandler()->SendBoxOpenEvent(purchase.productId, SOURCE, rewards->totalDict);
        // Called once after the loop, so listeners are told of a purchase of several units a
        // single time and see all its dates.
        meta_.ReplacePurchasedProducts(products);
        // Has to follow the record's update, because the limit is checked against the recorded
        // dates. With a limit of 3, the purchase that brings the count to 3 removes the entity. It
        // is looked up afresh, since content scripts have run since the first lookup.
        if (!ShopExtensions::CanPurchaseProduct(*product))
            if (MetaEntity* entity = ShopExtensions::GetProductEntity(purchase.productId)) entity->Destroy();
    }
}

// --- PurchaseDailyShopProductSystem ----------------------------------------------------------------

PurchaseDailyShopProductSystem::PurchaseDailyShopProductSystem(Contexts& contexts)
    : ecs::ReactiveSystem<MetaEntity>(contexts.meta(), ecs::Added(MetaMatcher::PurchaseDailyShopProduct())),
      meta_(contexts.meta()) {}

// The flag is the request and the offer's own data says what is bought, so both must be present.
bool PurchaseDailyShopProductSystem::Filter(MetaEntity& entity) {
    return entity.isPurchaseDailyShopProduct() && entity.hasDailyShopProduct();
}

void PurchaseDailyShopProductSystem::Execute(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* offer : entities) {
        if (offer->isDailyShopProductPurchased()) continue;
        const auto [currency, price] = DailyShopExtensions::GetProductCost(*offer);
        if (CurrencyExtensions::CanAfford(meta_, currency, price)) {
            CurrencyExtensions::SpendCurrency(meta_, currency, price);
            // The map is shared by the flying objects and the popup; the lambda's copy of the
            // pointer keeps it alive until the popup is done with it.
            auto rewards = std::make_shared<OrderedMap<std::string, std::shared_ptr<RewardViewModel::RewardData>>>();
            const std::string id = offer->dailyShopProduct().id;
            const double amount = offer->dailyShopProduct().amount;
            if (ConfigManager::HasConfig(id) && ConfigManager::GetConfig(id)->hasCurrencyConfig()) {
                CurrencyExtensions::AddCurrency(meta_, id, amount);
                (*rewards)[id] = std::make_shared<RewardViewModel::RewardData>(amount, nullptr);
            }
            FlyingObjectHelper::CreateFlyingObjects(rewards);
            UIViews::Popup::Reward().Show([rewards](std::shared_ptr<RewardPopupProperties> p) {
                p->items = nullptr;
                p->currencies = rewards;
                p->autoOpen = true;
                p->title.clear();
                p->description.clear();
                return p;
            });
            // Marks the offer as used and leaves its entity in place; the check at the top of the
            // loop then turns away further requests.
            offer->isDailyShopProductPurchased(true);
        }
        // Cleared after a refusal for lack of currency too, so that another attempt adds the flag
        // anew and is noticed.
        offer->isPurchaseDailyShopProduct(false);
    }
}

// --- RefreshDailyShopSystem ------------------------------------------------------------------------

RefreshDailyShopSystem::RefreshDailyShopSystem(Contexts& contexts) : meta_(contexts.meta()) {
    // Two signals lead to offers: a product being listed, which fills an empty shop, and a
    // completed refresh, which replaces what is there.
    listed_ = meta_.CreateCollector(MetaMatcher::ShopProduct(), ecs::GroupEvent::Added);
    refreshed_ = meta_.CreateCollector(MetaMatcher::ShopProductRefreshCompleted(), ecs::GroupEvent::Added);
}

void RefreshDailyShopSystem::Initialize() {
    dailyShopProducts_ = &meta_.GetGroup(MetaMatcher::DailyShopProduct());
    // Offers that already exist at start are kept; new ones are drawn only when the daily shop is
    // there and has none.
    if (ShopExtensions::GetProductEntity(DAILY_SHOP_ID) != nullptr && dailyShopProducts_->count() == 0) CreateOffers();
}

void RefreshDailyShopSystem::Execute() {
    if (refreshed_->count() > 0) {
        for (MetaEntity* entity : refreshed_->GetCollectedEntities(buffer_)) {
            // A completed refresh of another product is passed over with its flag intact, so that
            // RefreshFreePurchaseSystem can still find it.
            if (!entity->isEnabled() || !entity->isShopProductRefreshCompleted() || !entity->hasUniqueId() ||
                entity->uniqueId().id != DAILY_SHOP_ID)
                continue;
            // The old offers go first, bought or not, so a refresh never mixes two draws.
            for (MetaEntity* offer : dailyShopProducts_->GetEntities()) offer->Destroy();
            CreateOffers();
            entity->isShopProductRefreshCompleted(false);
        }
        refreshed_->ClearCollectedEntities();
    }
    if (listed_->count() > 0) {
        // Which product was listed does not matter: the collector only prompts a look, and the
        // lookup by id decides. The count check keeps current offers when some other product is
        // listed.
        listed_->ClearCollectedEntities();
        if (ShopExtensions::GetProductEntity(DAILY_SHOP_ID) != nullptr && dailyShopProducts_->count() == 0)
            CreateOffers();
    }
}

// Draws without replacement from a copy, leaving `candidates` whole for the next refresh. Ten
// candidates give six offers from different entries, four give four, and an empty list gives none.
void RefreshDailyShopSystem::CreateOffers() {
    std::vector<std::pair<std::string, double>> pool = candidates;
    for (int i = 0; i < MAX_OFFERS && !pool.empty(); ++i) {
        // The upper bound has to be exclusive: with four entries left, a valid pick lies between 0
        // and 3.
        const int pick = RandomUtils::Int(0, static_cast<int>(pool.size()));
        // The pair is copied out before the erase, which would otherwise leave the names referring
        // to a moved or removed element.
        const auto [id, amount] = pool[static_cast<std::size_t>(pick)];
        pool.erase(pool.begin() + pick);
        meta_.CreateEntity()->AddDailyShopProduct(id, amount);
    }
}

// --- RefreshFreePurchaseSystem ---------------------------------------------------------------------

RefreshFreePurchaseSystem::RefreshFreePurchaseSystem(Contexts& contexts) : meta_(contexts.meta()) {
    refreshed_ = meta_.CreateCollector(MetaMatcher::ShopProductRefreshCompleted(), ecs::GroupEvent::Added);
}

// Nothing to prepare: the collector already exists from the constructor and no group is used.
void RefreshFreePurchaseSystem::Initialize() {}

void RefreshFreePurchaseSystem::Execute() {
    if (refreshed_->count() == 0) return;
    for (MetaEntity* entity : refreshed_->GetCollectedEntities(buffer_)) {
        if (!entity->isEnabled() || !entity->isShopProductRefreshCompleted() || !entity->hasFreePurchaseCounter())
            continue;
        const ConfigEntity* product = ProductConfig(*entity);
        // Sets the counter to the configured amount instead of adding to it: with an amount of 3,
        // one unused purchase becomes 3 and not 4. Without a free-purchase configuration the
        // counter keeps its value.
        if (product != nullptr && product->hasFreeShopProductConfig())
            entity->ReplaceFreePurchaseCounter(product->freeShopProductConfig().amount);
        // Done even when nothing was refilled, so that the product's next refresh adds the flag
        // again and reaches the collector.
        entity->isShopProductRefreshCompleted(false);
    }
    refreshed_->ClearCollectedEntities();
}
