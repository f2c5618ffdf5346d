#pragma once
// The saved player records, written as JSON objects into the store: "meta_data" (the wallet, the
// player level, the wave, the level statistics, purchases and metrics) and "hero_data" (the hero's
// stats and upgrade counters). Entities are held as component maps. Each record's own members come
// first, the stamp of GameSaveData last.
//
// Reading a record also reads every component of its maps against its context, so a record whose
// maps do not read is refused as a whole (the store keeps its text as "<key>_corrupt" and the
// load uses the defaults), never half-built into entities.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/serialization/EntitySerializationExtensions.h"
#include "core/utils/OrderedMap.h"
#include "meta/player/types/PlayerMetricsData.h"
#include "platform/engine/DateTime.h"

// The stamp of every record, set by the save service as it stores one.
struct GameSaveData {
    // The application's version string at the time of saving.
    std::string appVersion;
    // The time of saving, in UTC.
    engine::DateTime date;
};

struct MetaSaveData : GameSaveData {
    using Products = OrderedMap<std::string, std::vector<engine::DateTime>>;

    // One map per currency entity (Currency, CurrencyRecharge, UniqueId, ExtraEnergyRecharge,
    // InfiniteCurrency, ExtraRechargeLimit), by creation index.
    std::vector<ComponentMap> currencies;
    // Purchase dates by product id; none when nothing held them.
    std::shared_ptr<Products> purchasedProducts;
    std::shared_ptr<PlayerMetricsData> playerMetricsData;
    int playerLevel = 1;
    int waveNumber = 0;
    // LevelStats only; null when there was no level-statistics entity.
    ComponentMap levelStats;
};

struct HeroSaveData : GameSaveData {
    // HeroStats only; null when there was no hero-stats entity.
    ComponentMap heroStats;
    // StatsUpgradeCounter only; null when there was no counter entity.
    ComponentMap statUpgradeCounter;
    // The hero's health at the save; 0 when no hero existed.
    double heroHealth = 0.0;
};

void ReadJson(const nlohmann::ordered_json& object, MetaSaveData& record);
void WriteJson(nlohmann::ordered_json& object, const MetaSaveData& record);
void ReadJson(const nlohmann::ordered_json& object, HeroSaveData& record);
void WriteJson(nlohmann::ordered_json& object, const HeroSaveData& record);
