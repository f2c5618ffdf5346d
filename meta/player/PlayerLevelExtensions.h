#pragma once
// The player-level table of the configuration record "player_level_data": one row per level, row 1
// first, each with the experience that leaving the level costs and the health it gives the hero.
// Levels past the end give the last row. A level below 1 has no row, and neither has a missing or
// empty table (a missing record is logged by the configuration lookup): both throw
// PlayerLevelException.
#include "ecs/gen/ConfigApi.gen.h"
#include "meta/player/PlayerErrors.h"

class PlayerLevelExtensions {
public:
    static constexpr const char* PLAYER_LEVEL_DATA = "player_level_data";

    static int GetRequiredXpToLevelUp(int level);
    static int GetHealthReward(int level);
    static PlayerLevelConfigComponent::Data GetLevelData(long level);
    // The number of rows; 0 for a missing or empty table.
    static int GetTotalLevel();
    // The meta PlayerLevel's currentLevel is at least the number of rows.
    static bool IsLevelMaxed();
};
