#include "ecs/FieldTypes.h"

#include "core/script/AbstractOrvelScriptFunction.h"
#include "platform/json/Json.h"

#include "core/script/OrvelScript.h"

namespace {

// The script calls of a configured text, or none when the text is empty.
std::shared_ptr<std::vector<OrvelScriptFunctionPtr>> ParseCalls(const std::string& text) {
    if (text.empty()) return nullptr;
    return std::make_shared<std::vector<OrvelScriptFunctionPtr>>(OrvelScript::ParseFunctions(text));
}

}  // namespace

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
