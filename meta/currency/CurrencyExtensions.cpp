#include "meta/currency/CurrencyExtensions.h"

#include <cmath>

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/ecs/EntityIndex.h"

namespace {
constexpr const char* UNIQUE_ID_INDEX = "UniqueId";
}

MetaEntity& CurrencyExtensions::GetCurrencyEntity(MetaContext& metaContext, const std::string& currencyId) {
    MetaEntity* entity = nullptr;
    if (metaContext.HasEntityIndex(UNIQUE_ID_INDEX)) {
        entity = metaContext.GetEntityIndex<ecs::PrimaryEntityIndex<MetaEntity, std::string>>(UNIQUE_ID_INDEX)
                     .GetEntity(currencyId);
    } else {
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

double CurrencyExtensions::GetCurrency(MetaContext& metaContext, const std::string& currencyId) {
    return GetCurrencyEntity(metaContext, currencyId).currency().amount;
}

void CurrencyExtensions::AddCurrency(MetaContext& metaContext, const std::string& currencyId, double amount,
                                     const std::optional<CurrencyEventData>& data) {
    (void)data;  // the economy-earn analytics event belongs to the analytics handler, not built yet
    if (!std::isfinite(amount)) {
        Dbg::LogWarning<CurrencyExtensions>(
            fmt::format("AddCurrency refused the non-finite amount {} of {}", amount, currencyId));
        return;
    }
    MetaEntity& entity = GetCurrencyEntity(metaContext, currencyId);
    entity.ReplaceCurrency(entity.currency().amount + amount);
    if (currencyId == "gold") {
        const auto& metrics = metaContext.playerMetrics().data;
        if (!metrics) throw CurrencyMisuseException("The player metrics hold no data to count gold in");
        metrics->totalGoldCollected += amount;
    }
    const double added = entity.hasCurrencyAdded() ? entity.currencyAdded().amount : 0.0;
    entity.ReplaceCurrencyAdded(added + amount);
}

void CurrencyExtensions::AddInfiniteCurrency(MetaContext& metaContext, const std::string& currencyId, float time) {
    MetaEntity& entity = GetCurrencyEntity(metaContext, currencyId);
    if (entity.hasInfiniteCurrency()) {
        entity.ReplaceInfiniteCurrency(entity.infiniteCurrency().remainingTime + time);
    } else {
        entity.AddInfiniteCurrency(time);
    }
}
