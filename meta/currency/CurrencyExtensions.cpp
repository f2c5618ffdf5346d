/*
 * Reads and changes the amount held on the meta entity that carries a currency's id. Operations
 * given a context find that entity through GetCurrencyEntity, and the changing ones first pass
 * their amount through IsSavable, so a refused amount returns before the lookup and does not throw
 * even for an unknown id. Adding and spending also keep the running totals, the analytics and, for
 * gold, the player metrics. The console operations forward to these with the shared context, and
 * GetRechargeCap gives the recharge systems their limit.
 */
#include "meta/currency/CurrencyExtensions.h"

#include <cmath>

#include <fmt/format.h>

#include "core/handlers/AnalyticsHandlerService.h"
#include "core/logging/Dbg.h"
#include "core/services/AppServices.h"
#include "core/utils/NumberConversions.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/ecs/EntityIndex.h"

namespace {

constexpr const char* UNIQUE_ID_INDEX = "UniqueId";
// The one currency id whose earnings and spending are also counted in the player metrics.
constexpr const char* GOLD = "gold";

// False, with a warning, for an amount the save could not hold.
bool IsSavable(const char* operation, const std::string& currencyId, double amount) {
    // Rejects NaN and both infinities; zero and negative amounts pass.
    if (std::isfinite(amount)) return true;
    Dbg::LogWarning<CurrencyExtensions>(
        fmt::format("{} refused the non-finite amount {} of {}", operation, amount, currencyId));
    return false;
}

// Returns a reference into the shared metrics data, so callers add to its totals in place without
// replacing the component.
PlayerMetricsData& Metrics(MetaContext& metaContext) {
    const auto& metrics = metaContext.playerMetrics().data;
    if (!metrics) throw CurrencyMisuseException("The player metrics hold no data to count gold in");
    return *metrics;
}

}  // namespace

MetaEntity& CurrencyExtensions::GetCurrencyEntity(MetaContext& metaContext, const std::string& currencyId) {
    MetaEntity* entity = nullptr;
    if (metaContext.HasEntityIndex(UNIQUE_ID_INDEX)) {
        entity = metaContext.GetEntityIndex<ecs::PrimaryEntityIndex<MetaEntity, std::string>>(UNIQUE_ID_INDEX)
                     .GetEntity(currencyId);
    } else {
        // Without the index each lookup is a linear scan, and the first entity with a matching id
        // wins.
        for (MetaEntity* candidate : metaContext.GetGroup(MetaMatcher::UniqueId()).GetEntities()) {
            if (candidate->uniqueId().id == currencyId) {
                entity = candidate;
                break;
            }
        }
    }
    if (entity == nullptr) throw CurrencyMisuseException("No currency entity has the id " + currencyId);
    return *entity;
}

bool CurrencyExtensions::CanAfford(MetaContext& metaContext, const std::string& currencyId, double amount) {
    MetaEntity& entity = GetCurrencyEntity(metaContext, currencyId);
    // The boundary is inclusive: with 10 held, 10 is affordable and 10.5 is not.
    return entity.hasInfiniteCurrency() || amount <= entity.currency().amount;
}

bool CurrencyExtensions::SpendCurrency(MetaContext& metaContext, const std::string& currencyId, double amount,
                                       const std::optional<CurrencyEventData>& data) {
    if (!IsSavable("SpendCurrency", currencyId, amount)) return false;
    MetaEntity& entity = GetCurrencyEntity(metaContext, currencyId);
    const double removed = entity.hasCurrencyRemoved() ? entity.currencyRemoved().amount : 0.0;
    // Recorded before the infinite check, so the removed total also covers spending that costs
    // nothing.
    entity.ReplaceCurrencyRemoved(removed + amount);
    // False therefore means either a refused amount or an infinite currency; in both cases the
    // held amount stays as it was.
    if (entity.hasInfiniteCurrency()) return false;
    // No floor applies here: 10 held minus 15 leaves -5.
    entity.ReplaceCurrency(entity.currency().amount - amount);
    if (data) {
        // The event takes a 32-bit amount, hence the saturating conversion; the wallet itself
        // keeps the full double.
        GameServices::AnalyticsHandler()->SendEconSpendEvent(currencyId, data->type, SaturatingInt32(amount),
                                                             data->itemId);
    }
    if (currencyId == GOLD) Metrics(metaContext).totalGoldSpent += amount;
    return true;
}

void CurrencyExtensions::AddCurrency(MetaContext& metaContext, const std::string& currencyId, double amount,
                                     const std::optional<CurrencyEventData>& data) {
    if (!IsSavable("AddCurrency", currencyId, amount)) return;
    MetaEntity& entity = GetCurrencyEntity(metaContext, currencyId);
    entity.ReplaceCurrency(entity.currency().amount + amount);
    if (data) {
        GameServices::AnalyticsHandler()->SendEconEarnEvent(currencyId, data->type, SaturatingInt32(amount),
                                                            data->itemId);
    }
    // Metrics is reached for gold alone, so other currencies work on a context without metrics
    // data.
    if (currencyId == GOLD) Metrics(metaContext).totalGoldCollected += amount;
    const double added = entity.hasCurrencyAdded() ? entity.currencyAdded().amount : 0.0;
    entity.ReplaceCurrencyAdded(added + amount);
}

double CurrencyExtensions::GetCurrency(MetaContext& metaContext, const std::string& currencyId) {
    return GetCurrencyEntity(metaContext, currencyId).currency().amount;
}

void CurrencyExtensions::SetCurrency(MetaContext& metaContext, const std::string& currencyId, double amount) {
    if (!IsSavable("SetCurrency", currencyId, amount)) return;
    GetCurrencyEntity(metaContext, currencyId).ReplaceCurrency(amount);
}

void CurrencyExtensions::AddInfiniteCurrency(MetaContext& metaContext, const std::string& currencyId, float time) {
    if (!IsSavable("AddInfiniteCurrency", currencyId, time)) return;
    MetaEntity& entity = GetCurrencyEntity(metaContext, currencyId);
    if (entity.hasInfiniteCurrency()) {
        // Extends what is left instead of restarting it: 40 seconds remaining plus 60 gives 100.
        entity.ReplaceInfiniteCurrency(entity.infiniteCurrency().remainingTime + time);
    } else {
        entity.AddInfiniteCurrency(time);
    }
}

void CurrencyExtensions::AddCurrency(const std::string& currencyId, double amount) {
    // Passing event data selects the overload that takes a context; the currency id doubles as the
    // event's item id.
    AddCurrency(Contexts::sharedInstance().meta(), currencyId, amount, CurrencyEventData(CONSOLE_TYPE, currencyId));
}

void CurrencyExtensions::RemoveCurrency(const std::string& currencyId, double amount) {
    // CanAfford is not asked here, so a console removal can take the held amount below zero. The
    // result is ignored.
    SpendCurrency(Contexts::sharedInstance().meta(), currencyId, amount, CurrencyEventData(CONSOLE_TYPE, currencyId));
}

void CurrencyExtensions::AddInfiniteTimer(const std::string& currencyId, float time) {
    AddInfiniteCurrency(Contexts::sharedInstance().meta(), currencyId, time);
}

std::vector<std::string> CurrencyExtensions::CurrencyIdAutoComplete(const std::string& str) {
    std::vector<std::string> ids;
    ConfigContext& config = Contexts::sharedInstance().config();
    for (ConfigEntity* entity : config.GetGroup(ConfigMatcher::CurrencyConfig()).GetEntities()) {
        // A record without an id has nothing to offer as a completion.
        if (!entity->hasUniqueId()) continue;
        const std::string& id = entity->uniqueId().id;
        // Matches anywhere in the id, not just at its start; an empty `str` matches every id.
        if (id.find(str) != std::string::npos) ids.push_back(id);
    }
    return ids;
}

float CurrencyExtensions::GetRechargeCap(const MetaEntity& entity, const ConfigEntity& config) {
    float cap = config.currencyRechargeConfig().max;
    // The extra limit needs both the entity's flag and a configured value; either one alone adds
    // nothing. A max of 5, a limit of 2 and an extra recharge of 1 give a cap of 8.
    if (entity.isExtraRechargeLimit() && config.hasExtraRechargeLimitConfig())
        cap += config.extraRechargeLimitConfig().value;
    if (entity.hasExtraEnergyRecharge()) cap += static_cast<float>(entity.extraEnergyRecharge().value);
    return cap;
}
