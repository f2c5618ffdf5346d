/*
 * Turns field values into and out of their text forms: rarity names, small records as JSON
 * objects, and cron expressions. Each record has one member list, a generic lambda that hands key
 * and field pairs to a visitor, and both its ReadJson and its WriteJson run that same list, so the
 * two directions cannot drift apart. Cron text is split into fields and kept as strings.
 */
#include "ecs/FieldTypes.h"

#include "platform/json/Json.h"

#include <array>
#include <string_view>

namespace {

// The position in this table is the numeric value of the ItemRarity, so the order must follow the
// enum; a name inserted in the middle would shift all later ones.
constexpr std::array<std::string_view, 13> kRarityNames = {
    "Common", "Uncommon", "Rare", "Epic", "Legendary", "Epic2", "Epic3",
    "Epic4", "Epic5", "Legendary2", "Legendary3", "Legendary4", "Legendary5",
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// The match is exact and case-sensitive: "Epic2" is found at position 5 and returned as that enum
// value, while "epic2" or an empty name gives nullopt.
std::optional<ItemRarity> ItemRarityFromName(std::string_view name) {
    for (std::size_t i = 0; i < kRarityNames.size(); ++i) {
        if (kRarityNames[i] == name) return static_cast<ItemRarity>(i);
    }
    return std::nullopt;
}

// The auto& parameter binds to a mutable record when reading and to a const one when writing,
// which lets one list serve both. Renaming a key here changes both directions at once, so JSON
// stored under the old key no longer matches.
constexpr auto kTimerSkipDataMembers = [](auto& r, auto&& visit) {
    visit("currencyId", r.currencyId);
    visit("currencyAmount", r.currencyAmount);
};
void ReadJson(const json::Value& object, TimerSkipData& record) { json::ReadMembers(object, record, kTimerSkipDataMembers); }
void WriteJson(json::Value& object, const TimerSkipData& record) { json::WriteMembers(object, record, kTimerSkipDataMembers); }

constexpr auto kTimerDataMembers = [](auto& r, auto&& visit) {
    visit("current", r.current);
    visit("duration", r.duration);
    visit("offline", r.offline);
    visit("skipData", r.skipData);
};
void ReadJson(const json::Value& object, TimerData& record) { json::ReadMembers(object, record, kTimerDataMembers); }
void WriteJson(json::Value& object, const TimerData& record) { json::WriteMembers(object, record, kTimerDataMembers); }

constexpr auto kMinMaxMembers = [](auto& r, auto&& visit) {
    visit("min", r.min);
    visit("max", r.max);
};
void ReadJson(const json::Value& object, MinMax& record) { json::ReadMembers(object, record, kMinMaxMembers); }
void WriteJson(json::Value& object, const MinMax& record) { json::WriteMembers(object, record, kMinMaxMembers); }

constexpr auto kPlayerMetricsDataMembers = [](auto& r, auto&& visit) {
    visit("shopOpenIndex", r.shopOpenIndex);
    visit("shopDuration", r.shopDuration);
    visit("shopLastSelectedItem", r.shopLastSelectedItem);
    visit("shopPurchasedPayloads", r.shopPurchasedPayloads);
    visit("shopSource", r.shopSource);
    visit("totalGoldCollected", r.totalGoldCollected);
    visit("totalGoldSpent", r.totalGoldSpent);
};
void ReadJson(const json::Value& object, PlayerMetricsData& record) { json::ReadMembers(object, record, kPlayerMetricsDataMembers); }
void WriteJson(json::Value& object, const PlayerMetricsData& record) { json::WriteMembers(object, record, kPlayerMetricsDataMembers); }

constexpr auto kContextUIDataMembers = [](auto& r, auto&& visit) {
    visit("pathToPrefab", r.pathToPrefab);
    visit("uid", r.uid);
};
void ReadJson(const json::Value& object, ContextUIData& record) { json::ReadMembers(object, record, kContextUIDataMembers); }
void WriteJson(json::Value& object, const ContextUIData& record) { json::WriteMembers(object, record, kContextUIDataMembers); }

// Blanks may lead, trail or repeat between fields: " 0  12 * * 1 " gives "0", "12", "*", "*" and
// "1", while text_ keeps the input unchanged. The number of fields is checked here, not what they
// contain.
std::shared_ptr<CronExpression> CronExpression::Parse(std::string_view text) {
    auto expression = std::make_shared<CronExpression>();
    expression->text_ = std::string(text);
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        if (i == text.size()) break;
        std::size_t end = i;
        while (end < text.size() && !IsBlank(text[end])) ++end;
        // Leaves i at the start of the surplus field, so the test after the loop sees unread text
        // and throws. Without this stop the next store would run past the end of fields_.
        if (count == expression->fields_.size()) break;
        expression->fields_[count++] = std::string(text.substr(i, end - i));
        i = end;
    }
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (count != expression->fields_.size() || i != text.size()) {
        throw CronFormatException("\"" + std::string(text) + "\" is not a cron expression of five fields");
    }
    return expression;
}
