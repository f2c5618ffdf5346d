#pragma once
// The wave and stage tables of the configuration ("wave_data", "stage_data"), looked up by 1-based
// wave or stage number; numbers past the end give the last row. A number below 1 (or an empty
// table) throws LevelTableException, except GetGridNumber, which takes 0 as the first row.
#include <string>
#include <utility>
#include <vector>

#include "ecs/gen/ConfigApi.gen.h"

class WaveExtensions {
public:
    // Enemy type id and amount, in the row's order.
    using EnemyList = std::vector<std::pair<std::string, int>>;

    // The row's types with their amounts; a type named twice, or a type without an amount, is
    // logged as an error and left out.
    static EnemyList GetEnemies(int wave);
    static int GetEnemyCount(int wave);
    static int GetGridNumber(int wave);
    static double GetEnemyDamageMultiplier(int wave);
    static double GetEnemyHealthMultiplier(int wave);
    static double GetXpGain(int wave);
    static bool GetIsBossBattle(int wave);
    static std::string GetWaveTitle(int wave);

private:
    static const WaveConfigComponentData& Row(int wave);
};

class StageExtensions {
public:
    static int GetRequiredKillToStageUp(int stage);
    static double GetEnemyDamage(int stage);
    static double GetEnemyHealth(int stage);
    static double GetCollectableDropAmount(int stage);
    static float GetCollectTimer(int stage);
    static std::string GetStageRewardId(int stage);
    static StageConfigComponentData GetStageData(int stage);
    // The meta Stage's currentStage is at least the number of rows.
    static bool IsStageMaxed();
    // The number of stage rows.
    static int GetTotalLevel();

private:
    static const StageConfigComponentData& Row(int stage);
};
