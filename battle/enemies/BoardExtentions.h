#pragma once
// The limits of the battlefield and of the raid area, and the random positions drawn inside them
// (from the engine's shared random generator, so a seeded run repeats).
#include "ecs/ValueTypes.h"
#include "ecs/gen/GameFwd.gen.h"

class BoardExtentions {
public:
    static constexpr Vector3 BOTTOM_LEFT{-4.7f, -5.0f, 0.0f};
    static constexpr Vector3 TOP_RIGHT{4.7f, 10000000.0f, 0.0f};
    static constexpr Vector3 RAID_BOTTOM_LEFT{-3.0f, -3.0f, 0.0f};
    static constexpr Vector3 RAID_TOP_RIGHT{3.0f, 12.0f, 0.0f};

    // x and y clamped to the battlefield, z kept.
    static Vector3 ClampPosition(Vector3 p);
    // A wander target: p moved by up to 2 on each axis, clamped.
    static Vector3 GetEnemyRandomMovePosition(Vector3 p);
    // A spawn row 8 to 13 ahead of the hero (0 as the hero's y without a hero).
    static float GetRandomEnemyGenerateYPosition();
    static float GetRandomXPosition();
    // A point of the raid area.
    static Vector3 GetRandomGoldGeneratePosition();
};
