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

void ReadJson(const json::Value& object, TimerSkipData& record) {
    json::Read(object, "currencyId", record.currencyId);
    json::Read(object, "currencyAmount", record.currencyAmount);
}
void WriteJson(json::Value& object, const TimerSkipData& record) {
    json::Write(object, "currencyId", record.currencyId);
    json::Write(object, "currencyAmount", record.currencyAmount);
}

void ReadJson(const json::Value& object, TimerData& record) {
    json::Read(object, "current", record.current);
    json::Read(object, "duration", record.duration);
    json::Read(object, "offline", record.offline);
    json::Read(object, "skipData", record.skipData);
}
void WriteJson(json::Value& object, const TimerData& record) {
    json::Write(object, "current", record.current);
    json::Write(object, "duration", record.duration);
    json::Write(object, "offline", record.offline);
    json::Write(object, "skipData", record.skipData);
}

void ReadJson(const json::Value& object, MinMax& record) {
    json::Read(object, "min", record.min);
    json::Read(object, "max", record.max);
}
void WriteJson(json::Value& object, const MinMax& record) {
    json::Write(object, "min", record.min);
    json::Write(object, "max", record.max);
}

void ReadJson(const json::Value& object, PlayerMetricsData& record) {
    json::Read(object, "shopOpenIndex", record.shopOpenIndex);
    json::Read(object, "shopDuration", record.shopDuration);
    json::Read(object, "shopLastSelectedItem", record.shopLastSelectedItem);
    json::Read(object, "shopPurchasedPayloads", record.shopPurchasedPayloads);
    json::Read(object, "shopSource", record.shopSource);
    json::Read(object, "totalGoldCollected", record.totalGoldCollected);
    json::Read(object, "totalGoldSpent", record.totalGoldSpent);
}
void WriteJson(json::Value& object, const PlayerMetricsData& record) {
    json::Write(object, "shopOpenIndex", record.shopOpenIndex);
    json::Write(object, "shopDuration", record.shopDuration);
    json::Write(object, "shopLastSelectedItem", record.shopLastSelectedItem);
    json::Write(object, "shopPurchasedPayloads", record.shopPurchasedPayloads);
    json::Write(object, "shopSource", record.shopSource);
    json::Write(object, "totalGoldCollected", record.totalGoldCollected);
    json::Write(object, "totalGoldSpent", record.totalGoldSpent);
}

void ReadJson(const json::Value& object, ContextUIData& record) {
    json::Read(object, "pathToPrefab", record.pathToPrefab);
    json::Read(object, "uid", record.uid);
}
void WriteJson(json::Value& object, const ContextUIData& record) {
    json::Write(object, "pathToPrefab", record.pathToPrefab);
    json::Write(object, "uid", record.uid);
}

void ReadJson(const json::Value& object, CurrencyShopProductConfigCostData& record) {
    json::Read(object, "currencyId", record.currencyId);
    json::Read(object, "currencyAmount", record.currencyAmount);
}
void WriteJson(json::Value& object, const CurrencyShopProductConfigCostData& record) {
    json::Write(object, "currencyId", record.currencyId);
    json::Write(object, "currencyAmount", record.currencyAmount);
}

void ReadJson(const json::Value& object, StageConfigComponentData& record) {
    json::Read(object, "requiredWave", record.requiredWave);
    json::Read(object, "rewardChestId", record.rewardChestId);
    json::Read(object, "enemyDamage", record.enemyDamage);
    json::Read(object, "enemyHealth", record.enemyHealth);
    json::Read(object, "warEnemyDamage", record.warEnemyDamage);
    json::Read(object, "warEnemyHealth", record.warEnemyHealth);
    json::Read(object, "collectableDrop", record.collectableDrop);
    json::Read(object, "collectTimer", record.collectTimer);
}
void WriteJson(json::Value& object, const StageConfigComponentData& record) {
    json::Write(object, "requiredWave", record.requiredWave);
    json::Write(object, "rewardChestId", record.rewardChestId);
    json::Write(object, "enemyDamage", record.enemyDamage);
    json::Write(object, "enemyHealth", record.enemyHealth);
    json::Write(object, "warEnemyDamage", record.warEnemyDamage);
    json::Write(object, "warEnemyHealth", record.warEnemyHealth);
    json::Write(object, "collectableDrop", record.collectableDrop);
    json::Write(object, "collectTimer", record.collectTimer);
}

void ReadJson(const json::Value& object, WaveConfigComponentData& record) {
    json::Read(object, "gridNumber", record.gridNumber);
    json::Read(object, "enemyTypes", record.enemyTypes);
    json::Read(object, "enemyAmounts", record.enemyAmounts);
    json::Read(object, "enemyDamageMultiplier", record.enemyDamageMultiplier);
    json::Read(object, "enemyHealthMultiplier", record.enemyHealthMultiplier);
    json::Read(object, "xpGain", record.xpGain);
    json::Read(object, "isBossBattle", record.isBossBattle);
    json::Read(object, "waveTitle", record.waveTitle);
}
void WriteJson(json::Value& object, const WaveConfigComponentData& record) {
    json::Write(object, "gridNumber", record.gridNumber);
    json::Write(object, "enemyTypes", record.enemyTypes);
    json::Write(object, "enemyAmounts", record.enemyAmounts);
    json::Write(object, "enemyDamageMultiplier", record.enemyDamageMultiplier);
    json::Write(object, "enemyHealthMultiplier", record.enemyHealthMultiplier);
    json::Write(object, "xpGain", record.xpGain);
    json::Write(object, "isBossBattle", record.isBossBattle);
    json::Write(object, "waveTitle", record.waveTitle);
}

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
