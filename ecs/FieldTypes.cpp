#include "ecs/FieldTypes.h"

#include "core/script/AbstractOrvelScriptFunction.h"
#include "platform/json/Json.h"

#include <array>
#include <string_view>

#include "core/script/OrvelScript.h"

namespace {

// The script calls of a configured text, or none when the text is empty.
std::shared_ptr<std::vector<OrvelScriptFunctionPtr>> ParseCalls(const std::string& text) {
    if (text.empty()) return nullptr;
    return std::make_shared<std::vector<OrvelScriptFunctionPtr>>(OrvelScript::ParseFunctions(text));
}

constexpr std::array<std::string_view, 13> kRarityNames = {
    "Common", "Uncommon", "Rare", "Epic", "Legendary", "Epic2", "Epic3",
    "Epic4", "Epic5", "Legendary2", "Legendary3", "Legendary4", "Legendary5",
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<ItemRarity> ItemRarityFromName(std::string_view name) {
    for (std::size_t i = 0; i < kRarityNames.size(); ++i) {
        if (kRarityNames[i] == name) return static_cast<ItemRarity>(i);
    }
    return std::nullopt;
}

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

constexpr auto kCurrencyShopProductConfigCostDataMembers = [](auto& r, auto&& visit) {
    visit("currencyId", r.currencyId);
    visit("currencyAmount", r.currencyAmount);
};
void ReadJson(const json::Value& object, CurrencyShopProductConfigCostData& record) { json::ReadMembers(object, record, kCurrencyShopProductConfigCostDataMembers); }
void WriteJson(json::Value& object, const CurrencyShopProductConfigCostData& record) { json::WriteMembers(object, record, kCurrencyShopProductConfigCostDataMembers); }

constexpr auto kStageConfigComponentDataMembers = [](auto& r, auto&& visit) {
    visit("requiredWave", r.requiredWave);
    visit("rewardChestId", r.rewardChestId);
    visit("enemyDamage", r.enemyDamage);
    visit("enemyHealth", r.enemyHealth);
    visit("warEnemyDamage", r.warEnemyDamage);
    visit("warEnemyHealth", r.warEnemyHealth);
    visit("collectableDrop", r.collectableDrop);
    visit("collectTimer", r.collectTimer);
};
void ReadJson(const json::Value& object, StageConfigComponentData& record) { json::ReadMembers(object, record, kStageConfigComponentDataMembers); }
void WriteJson(json::Value& object, const StageConfigComponentData& record) { json::WriteMembers(object, record, kStageConfigComponentDataMembers); }

constexpr auto kWaveConfigComponentDataMembers = [](auto& r, auto&& visit) {
    visit("gridNumber", r.gridNumber);
    visit("enemyTypes", r.enemyTypes);
    visit("enemyAmounts", r.enemyAmounts);
    visit("enemyDamageMultiplier", r.enemyDamageMultiplier);
    visit("enemyHealthMultiplier", r.enemyHealthMultiplier);
    visit("xpGain", r.xpGain);
    visit("isBossBattle", r.isBossBattle);
    visit("waveTitle", r.waveTitle);
};
void ReadJson(const json::Value& object, WaveConfigComponentData& record) { json::ReadMembers(object, record, kWaveConfigComponentDataMembers); }
void WriteJson(json::Value& object, const WaveConfigComponentData& record) { json::WriteMembers(object, record, kWaveConfigComponentDataMembers); }

void ReadJson(const json::Value& object, PlayerLevelConfigComponentData& record) {
    json::Read(object, "requiredXp", record.requiredXp);
    json::Read(object, "healthReward", record.healthReward);
    json::Read(object, "reward", record.reward);
    record.rewardFunctions = ParseCalls(record.reward);
}
void WriteJson(json::Value& object, const PlayerLevelConfigComponentData& record) {
    json::Write(object, "requiredXp", record.requiredXp);
    json::Write(object, "healthReward", record.healthReward);
    json::Write(object, "reward", record.reward);
}

void ReadJson(const json::Value& object, TasksConfigComponentRewardData& record) {
    json::Read(object, "requiredPoint", record.requiredPoint);
    json::Read(object, "rewardScript", record.rewardScript);
    record.rewards = ParseCalls(record.rewardScript);
}
void WriteJson(json::Value& object, const TasksConfigComponentRewardData& record) {
    json::Write(object, "requiredPoint", record.requiredPoint);
    json::Write(object, "rewardScript", record.rewardScript);
}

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
