/*
 * Looks the table up anew on each call and keeps no copy between calls. The row getters share one
 * function that turns a level into an index, cuts it at the end and throws; the total reads the
 * table directly and so gives 0 where they throw.
 */
#include "meta/player/PlayerLevelExtensions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/MetaApi.gen.h"

namespace {

using Rows = std::vector<PlayerLevelConfigComponent::Data>;

// The table's rows, none when the record or its table is missing.
const Rows* Table() {
    ConfigEntity* record = ConfigManager::GetConfig(PlayerLevelExtensions::PLAYER_LEVEL_DATA);
    if (record == nullptr || !record->hasPlayerLevelConfig()) return nullptr;
    return record->playerLevelConfig().levels.get();
}

// Returns a reference into the configuration's own table. With five rows, level 2 gives index 1,
// and level 9 is cut to 5, index 4.
const PlayerLevelConfigComponent::Data& Row(long level) {
    const Rows* rows = Table();
    const long count = rows ? static_cast<long>(rows->size()) : 0;
    if (level < 1 || count == 0)
        throw PlayerLevelException("No row " + std::to_string(level) + " in the player-level table of " +
                                   std::to_string(count) + " rows");
    return (*rows)[static_cast<size_t>(std::min(level, count) - 1)];
}

}  // namespace

int PlayerLevelExtensions::GetRequiredXpToLevelUp(int level) { return Row(level).requiredXp; }

int PlayerLevelExtensions::GetHealthReward(int level) { return Row(level).healthReward; }

PlayerLevelConfigComponent::Data PlayerLevelExtensions::GetLevelData(long level) { return Row(level); }

int PlayerLevelExtensions::GetTotalLevel() {
    const Rows* rows = Table();
    return rows ? static_cast<int>(rows->size()) : 0;
}

// A missing or empty table has a total of 0, so level 1 already counts as maxed.
bool PlayerLevelExtensions::IsLevelMaxed() {
    return Contexts::sharedInstance().meta().playerLevel().currentLevel >= GetTotalLevel();
}
