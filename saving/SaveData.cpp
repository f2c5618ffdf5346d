/*
 * Turns the two player records into JSON and back, refusing on reading what the load could not
 * make into entities. Each ReadJson fills the record, then test-reads its component maps against
 * the Meta or Game context. The converted components are thrown away and the record keeps the raw
 * maps. When something fails, each level adds its own name to the exception on the way out, so the
 * message leads to the bad value.
 */
#include "saving/SaveData.h"

#include <algorithm>
#include <string>

#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/json/Json.h"

namespace {

// Built on the first call and kept for the run, which also avoids depending on the order in which
// static tables are initialised.
const ecs::ContextInfo& MetaInfo() {
    static const ecs::ContextInfo info("Meta", MetaComponentsLookup::componentNames,
                                       MetaComponentsLookup::contextComponentTypes);
    return info;
}

// Hero maps must be checked against this one: CheckMap skips names its context does not know, so
// the wrong context could let bad data through unread.
const ecs::ContextInfo& GameInfo() {
    static const ecs::ContextInfo info("Game", GameComponentsLookup::componentNames,
                                       GameComponentsLookup::contextComponentTypes);
    return info;
}

// Throws json::ReadException when `map` is neither null nor an object whose known components read
// as their classes (what the load would otherwise fail on halfway through making entities).
void CheckMap(const ecs::ContextInfo& info, const ComponentMap& map) {
    if (map.is_null()) return;
    if (!map.is_object())
        throw json::ReadException(std::string("expected a component map object, found ") + map.type_name());
    for (const auto& [name, data] : map.items()) {
        const int index = EntitySerializationExtensions::GetComponentIndex(info, name);
        // Unknown components are passed over, so a record that holds a component this context
        // lacks still reads.
        if (index < 0) continue;
        try {
            (void)EntitySerializationExtensions::DescriptorAt(info, index).FromJson(data);
        } catch (json::ReadException& error) {
            // Caught by reference and rethrown with a bare throw, so the added name travels on in
            // the same exception.
            error.PrependMember(name);
            throw;
        }
    }
}

// Adds the outer step of the path. For a levelStats of [1,2], CheckMap complains of an array and
// "levelStats" is put in front.
void CheckMember(const ecs::ContextInfo& info, const ComponentMap& map, std::string_view member) {
    try {
        CheckMap(info, map);
    } catch (json::ReadException& error) {
        error.PrependMember(member);
        throw;
    }
}

void ReadStamp(const json::Value& object, GameSaveData& record) {
    json::Read(object, "appVersion", record.appVersion);
    json::Read(object, "date", record.date);
}

void WriteStamp(json::Value& object, const GameSaveData& record) {
    json::Write(object, "appVersion", record.appVersion);
    json::Write(object, "date", record.date);
}

}  // namespace

// A throw leaves `record` partly filled, so the caller has to discard it.
void ReadJson(const json::Value& object, MetaSaveData& record) {
    json::Read(object, "currencies", record.currencies);
    for (std::size_t i = 0; i < record.currencies.size(); ++i) {
        try {
            // CheckMap accepts null as "no entity", which suits a single member but not a list
            // element, so null is refused here first.
            const ComponentMap& map = record.currencies[i];
            if (!map.is_object())
                throw json::ReadException(std::string("expected a component map object, found ") + map.type_name());
            CheckMap(MetaInfo(), map);
        } catch (json::ReadException& error) {
            // Prepending works from the inside out: a bad amount in the first currency gets
            // "Currency", then index 0, then "currencies".
            error.PrependIndex(i);
            error.PrependMember("currencies");
            throw;
        }
    }
    // Each currency id may be saved once: the load keys the wallet by it.
    std::vector<std::string> ids;
    for (const ComponentMap& map : record.currencies) {
        const auto unique = map.find("UniqueId");  // component names match exactly
        // A currency without an id cannot be a duplicate. It passes here and is dropped later by
        // the load.
        if (unique == map.end() || !unique->is_object()) continue;
        const json::Value* id = json::Find(*unique, "id");
        if (id == nullptr || !id->is_string()) continue;
        const std::string text = id->get<std::string>();
        // With gold listed twice, the first is remembered and the second throws, which refuses the
        // whole record and not just that entry.
        if (std::find(ids.begin(), ids.end(), text) != ids.end())
            throw json::ReadException("currencies: the currency \"" + text + "\" is saved twice");
        ids.push_back(text);
    }
    json::Read(object, "purchasedProducts", record.purchasedProducts);
    json::Read(object, "playerMetricsData", record.playerMetricsData);
    json::Read(object, "playerLevel", record.playerLevel);
    json::Read(object, "waveNumber", record.waveNumber);
    json::Read(object, "levelStats", record.levelStats);
    CheckMember(MetaInfo(), record.levelStats, "levelStats");
    ReadStamp(object, record);
}

void WriteJson(json::Value& object, const MetaSaveData& record) {
    json::Write(object, "currencies", record.currencies);
    json::Write(object, "purchasedProducts", record.purchasedProducts);
    json::Write(object, "playerMetricsData", record.playerMetricsData);
    json::Write(object, "playerLevel", record.playerLevel);
    json::Write(object, "waveNumber", record.waveNumber);
    json::Write(object, "levelStats", record.levelStats);
    // Written last so that the stamp closes the object, after the record's own members.
    WriteStamp(object, record);
}

void ReadJson(const json::Value& object, HeroSaveData& record) {
    json::Read(object, "heroStats", record.heroStats);
    CheckMember(GameInfo(), record.heroStats, "heroStats");
    json::Read(object, "statUpgradeCounter", record.statUpgradeCounter);
    CheckMember(GameInfo(), record.statUpgradeCounter, "statUpgradeCounter");
    json::Read(object, "heroHealth", record.heroHealth);
    ReadStamp(object, record);
}

void WriteJson(json::Value& object, const HeroSaveData& record) {
    json::Write(object, "heroStats", record.heroStats);
    json::Write(object, "statUpgradeCounter", record.statUpgradeCounter);
    json::Write(object, "heroHealth", record.heroHealth);
    WriteStamp(object, record);
}
