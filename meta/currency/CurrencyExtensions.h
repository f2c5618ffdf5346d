#pragma once
// The wallet: every currency is one meta entity keyed by its currency id (UniqueId), holding its
// amount as a double. Reads and changes go through these operations, which also keep the running
// totals per currency, count gold in the player metrics and send the economy analytics events
// when event data is given. Spending does not test affordability and has no floor: callers test
// CanAfford first. A non-finite amount would corrupt the save, so every change refuses one with a
// warning and changes nothing.
#include <optional>
#include <string>
#include <vector>

#include "core/script/CurrencyEventData.h"
#include "ecs/gen/MetaFwd.gen.h"
#include "meta/currency/CurrencyErrors.h"

class ConfigEntity;

class CurrencyExtensions {
public:
    // The event type of the console's changes (and of the battle's gold pick-ups).
    static constexpr const char* CONSOLE_TYPE = "console_add";

    // The meta entity whose unique id is `currencyId` (through the "UniqueId" index when the
    // context has it); CurrencyMisuseException when there is none.
    static MetaEntity& GetCurrencyEntity(MetaContext& metaContext, const std::string& currencyId);

    // True with an infinite currency, or when `amount` is not more than the held amount.
    static bool CanAfford(MetaContext& metaContext, const std::string& currencyId, double amount);

    // Grows CurrencyRemoved by `amount` (infinite currencies too); with an infinite currency returns
    // false and changes nothing else. Otherwise replaces Currency with held minus `amount`, sends
    // "econ_spend" when `data` is given, counts "gold" in totalGoldSpent and returns true.
    static bool SpendCurrency(MetaContext& metaContext, const std::string& currencyId, double amount,
                              const std::optional<CurrencyEventData>& data = std::nullopt);

    // Adds `amount` (no cap; infinite currencies are added to as well): replaces Currency, sends
    // "econ_earn" when `data` is given, counts "gold" in totalGoldCollected (in place) and grows
    // CurrencyAdded.
    static void AddCurrency(MetaContext& metaContext, const std::string& currencyId, double amount,
                            const std::optional<CurrencyEventData>& data = std::nullopt);

    // The held amount.
    static double GetCurrency(MetaContext& metaContext, const std::string& currencyId);

    // Replaces Currency; no totals, metrics or analytics.
    static void SetCurrency(MetaContext& metaContext, const std::string& currencyId, double amount);

    // Lengthens the running InfiniteCurrency by `time` seconds (replacing it), or adds it.
    static void AddInfiniteCurrency(MetaContext& metaContext, const std::string& currencyId, float time);

    // The console's operations on the shared meta context: "add_currency", "remove_currency" (a
    // spend) and "infinite_currency". Add and spend report the event type "console_add".
    static void AddCurrency(const std::string& currencyId, double amount);
    static void RemoveCurrency(const std::string& currencyId, double amount);
    static void AddInfiniteTimer(const std::string& currencyId, float time);
    // The ids of the configuration records with CurrencyConfig that contain `str` (case-sensitive),
    // in the config group's order: the completion of the console's currency id.
    static std::vector<std::string> CurrencyIdAutoComplete(const std::string& str);

    // The recharge cap of a currency entity: its config's recharge max, plus the configured extra
    // limit when the entity has ExtraRechargeLimit, plus ExtraEnergyRecharge, summed in single
    // precision. `config` must hold CurrencyRechargeConfig.
    static float GetRechargeCap(const MetaEntity& entity, const ConfigEntity& config);
};
