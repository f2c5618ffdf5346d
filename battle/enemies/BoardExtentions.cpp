/*
 * Draws random battlefield positions and keeps them within the limits; only the spawn row depends
 * on game state, through the hero's y.
 */
#include "battle/enemies/BoardExtentions.h"

#include <algorithm>

#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/Random.h"

Vector3 BoardExtentions::ClampPosition(Vector3 p) {
    return {std::clamp(p.x, BOTTOM_LEFT.x, TOP_RIGHT.x), std::clamp(p.y, BOTTOM_LEFT.y, TOP_RIGHT.y), p.z};
}

// The clamp comes after the offset, so near an edge many targets fall exactly on it: from x = 4,
// an offset of 1.5 gives 5.5, which becomes 4.7.
Vector3 BoardExtentions::GetEnemyRandomMovePosition(Vector3 p) {
    const float a = engine::Random::Range(-2.0f, 2.0f);
    const float b = engine::Random::Range(-2.0f, 2.0f);
    return ClampPosition(p + Vector3{a, b, 0.0f});
}

// With the hero at y = 10 the row lies between 18 and 23.
float BoardExtentions::GetRandomEnemyGenerateYPosition() {
    GameEntity* hero = Contexts::sharedInstance().game().heroEntity();
    const float y = hero != nullptr && hero->hasPosition() ? hero->position().value.y : 0.0f;
    return engine::Random::Range(y + 8.0f, y + 13.0f);
}

float BoardExtentions::GetRandomXPosition() { return engine::Random::Range(BOTTOM_LEFT.x, TOP_RIGHT.x); }

Vector3 BoardExtentions::GetRandomGoldGeneratePosition() {
    const float x = engine::Random::Range(RAID_BOTTOM_LEFT.x, RAID_TOP_RIGHT.x);
    const float y = engine::Random::Range(RAID_BOTTOM_LEFT.y, RAID_TOP_RIGHT.y);
    return {x, y, 0.0f};
}
