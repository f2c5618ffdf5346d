#pragma once
// The field types that belong to the entity API itself: the nested records of configuration rows,
// and forward declarations of the objects (scripts, views, cameras, grids) that components only
// point at. The other field types live with the code that owns them; the catalogue's types.json
// names the header of each. Records have JSON forms (ReadJson/WriteJson, found by the JSON rules
// through argument-dependent lookup).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// One parsed script call (core/script); components only hold them.
class AbstractOrvelScriptFunction;
using OrvelScriptFunctionPtr = std::shared_ptr<AbstractOrvelScriptFunction>;

// Objects that components point at without owning them; the code that makes them defines them.
class ContextUIObject;     // the context widget shown for an entity (a UI behaviour)
class ICameraController;   // the camera behaviour held by the unique Camera component
class ViewController;      // the behaviour that shows an entity in the world
class IObjectGridView;     // a board geometry of the object grid

// One price option of a currency shop product (CurrencyShopProductConfig::CostData).
struct CurrencyShopProductConfigCostData {
    std::string currencyId;
    double currencyAmount = 0.0;
    bool operator==(const CurrencyShopProductConfigCostData&) const = default;
};
void ReadJson(const nlohmann::ordered_json& object, CurrencyShopProductConfigCostData& record);
void WriteJson(nlohmann::ordered_json& object, const CurrencyShopProductConfigCostData& record);

// One stage row of the stage table (StageConfigComponent::Data).
struct StageConfigComponentData {
    int requiredWave = 0;
    std::string rewardChestId;
    double enemyDamage = 0.0;
    double enemyHealth = 0.0;
    double warEnemyDamage = 0.0;
    double warEnemyHealth = 0.0;
    double collectableDrop = 0.0;
    float collectTimer = 0.0f;
    bool operator==(const StageConfigComponentData&) const = default;
};
void ReadJson(const nlohmann::ordered_json& object, StageConfigComponentData& record);
void WriteJson(nlohmann::ordered_json& object, const StageConfigComponentData& record);

// One wave row of the wave table (WaveConfigComponent::Data).
struct WaveConfigComponentData {
    int gridNumber = 0;
    std::vector<std::string> enemyTypes;
    std::vector<int> enemyAmounts;
    double enemyDamageMultiplier = 0.0;
    double enemyHealthMultiplier = 0.0;
    double xpGain = 0.0;
    bool isBossBattle = false;
    std::string waveTitle;
    bool operator==(const WaveConfigComponentData&) const = default;
};
void ReadJson(const nlohmann::ordered_json& object, WaveConfigComponentData& record);
void WriteJson(nlohmann::ordered_json& object, const WaveConfigComponentData& record);

// One level row of the player-level table (PlayerLevelConfigComponent::Data). `reward` is read
// from the data and parsed into `rewardFunctions` right after reading.
class PlayerLevelConfigComponentData {
public:
    int requiredXp = 0;
    int healthReward = 0;
    std::shared_ptr<std::vector<OrvelScriptFunctionPtr>> rewardFunctions;

private:
    std::string reward;
    friend void ReadJson(const nlohmann::ordered_json& object, PlayerLevelConfigComponentData& record);
    friend void WriteJson(nlohmann::ordered_json& object, const PlayerLevelConfigComponentData& record);
};

// One chest row of a task set (TasksConfigComponent::RewardData). `rewardScript` is read from the
// data and parsed into `rewards` right after reading.
class TasksConfigComponentRewardData {
public:
    int requiredPoint = 0;
    std::shared_ptr<std::vector<OrvelScriptFunctionPtr>> rewards;

private:
    std::string rewardScript;
    friend void ReadJson(const nlohmann::ordered_json& object, TasksConfigComponentRewardData& record);
    friend void WriteJson(nlohmann::ordered_json& object, const TasksConfigComponentRewardData& record);
};
