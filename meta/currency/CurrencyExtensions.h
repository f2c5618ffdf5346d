#pragma once
// The wallet: every currency is one meta entity keyed by its currency id (UniqueId), holding its
// amount as a double. Reads and changes go through these operations, which also keep the running
// totals per currency and count gold in the player metrics.
#include <optional>
#include <stdexcept>
#include <string>

#include "core/script/CurrencyEventData.h"
#include "ecs/gen/MetaFwd.gen.h"
#include "meta/currency/CurrencyErrors.h"

class CurrencyExtensions {
public:
    // The meta entity whose unique id is `currencyId` (through the "UniqueId" index when the
    // context has it); CurrencyMisuseException when there is none.
    static MetaEntity& GetCurrencyEntity(MetaContext& metaContext, const std::string& currencyId);

    // The held amount.
    static double GetCurrency(MetaContext& metaContext, const std::string& currencyId);

    // Adds `amount` (no cap; infinite currencies are added to as well): replaces Currency, counts
    // "gold" in the player metrics' totalGoldCollected (in place) and grows CurrencyAdded. A
    // non-finite amount would corrupt the save, so it is refused with a warning and nothing changes.
    static void AddCurrency(MetaContext& metaContext, const std::string& currencyId, double amount,
                            const std::optional<CurrencyEventData>& data = std::nullopt);

    // Lengthens the running InfiniteCurrency by `time` seconds (replacing it), or adds it.
    static void AddInfiniteCurrency(MetaContext& metaContext, const std::string& currencyId, float time);
};
