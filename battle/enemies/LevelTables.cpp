/*
 * Turns a wave or stage number into one row of the shared config context and returns single
 * columns of it. The row getters keep nothing between calls: they go through Row and RowOf each
 * time and so read the table as it stands. GetEnemies pairs the row's two parallel lists, and
 * GetEnemyCount adds up that filtered result.
 */
#include "battle/enemies/LevelTables.h"

#include <algorithm>

#include "battle/enemies/EnemiesErrors.h"
#include "core/logging/Dbg.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/MetaApi.gen.h"

namespace {

template <class Row>
const Row& RowOf(const std::shared_ptr<std::vector<Row>>& rows, int number, const char* table) {
    const int count = rows ? static_cast<int>(rows->size()) : 0;
    // The number is capped before the step to a 0-based index: with 2 rows, number 7 becomes
    // min(7, 2) - 1 = 1, the last row. A null or empty table has count 0, which makes the index
    // negative and ends in the throw below.
    const int index = std::min(number, count) - 1;
    if (number < 1 || index < 0)
        throw LevelTableException(std::string("No row ") + std::to_string(number) + " in the " + table + " table");
    // The reference points into the shared table and is valid only as long as that vector is.
    return (*rows)[static_cast<size_t>(index)];
}

}  // namespace

const WaveConfigComponentData& WaveExtensions::Row(int wave) {
    return RowOf(Contexts::sharedInstance().config().waveConfig().waves, wave, "wave");
}

WaveExtensions::EnemyList WaveExtensions::GetEnemies(int wave) {
    const WaveConfigComponentData& row = Row(wave);
    EnemyList result;
    for (size_t i = 0; i < row.enemyTypes.size(); ++i) {
        const std::string& type = row.enemyTypes[i];
        if (i >= row.enemyAmounts.size()) {
            Dbg::LogError<WaveExtensions>("Wave " + std::to_string(wave) + " has no amount for " + type);
            continue;
        }
        // The first entry wins: Blob 1, Big 2, Blob 5 gives Blob 1, Big 2, and GetEnemyCount then
        // returns 3, not 8.
        if (std::any_of(result.begin(), result.end(), [&](const auto& entry) { return entry.first == type; })) {
            Dbg::LogError<WaveExtensions>("Wave " + std::to_string(wave) + " names " + type + " twice");
            continue;
        }
        result.emplace_back(type, row.enemyAmounts[i]);
    }
    return result;
}

int WaveExtensions::GetEnemyCount(int wave) {
    int count = 0;
    for (const auto& entry : GetEnemies(wave)) count += entry.second;
    return count;
}

int WaveExtensions::GetGridNumber(int wave) { return Row(std::max(wave, 1)).gridNumber; }
double WaveExtensions::GetEnemyDamageMultiplier(int wave) { return Row(wave).enemyDamageMultiplier; }
double WaveExtensions::GetEnemyHealthMultiplier(int wave) { return Row(wave).enemyHealthMultiplier; }
double WaveExtensions::GetXpGain(int wave) { return Row(wave).xpGain; }
bool WaveExtensions::GetIsBossBattle(int wave) { return Row(wave).isBossBattle; }
std::string WaveExtensions::GetWaveTitle(int wave) { return Row(wave).waveTitle; }

const StageConfigComponentData& StageExtensions::Row(int stage) {
    return RowOf(Contexts::sharedInstance().config().stageConfig().stages, stage, "stage");
}

int StageExtensions::GetRequiredKillToStageUp(int stage) { return Row(stage).requiredWave; }
double StageExtensions::GetEnemyDamage(int stage) { return Row(stage).enemyDamage; }
double StageExtensions::GetEnemyHealth(int stage) { return Row(stage).enemyHealth; }
double StageExtensions::GetCollectableDropAmount(int stage) { return Row(stage).collectableDrop; }
float StageExtensions::GetCollectTimer(int stage) { return Row(stage).collectTimer; }
std::string StageExtensions::GetStageRewardId(int stage) { return Row(stage).rewardChestId; }
StageConfigComponentData StageExtensions::GetStageData(int stage) { return Row(stage); }

bool StageExtensions::IsStageMaxed() {
    // With 2 rows, stage 1 is not maxed and stage 2 is. Without a table the total is 0, so stage 0
    // already counts as maxed.
    return Contexts::sharedInstance().meta().stage().currentStage >= GetTotalLevel();
}

int StageExtensions::GetTotalLevel() {
    const auto& stages = Contexts::sharedInstance().config().stageConfig().stages;
    return stages ? static_cast<int>(stages->size()) : 0;
}
