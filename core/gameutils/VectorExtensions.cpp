/*
 * Works component by component and keeps no state. The integer overloads of Abs share one
 * saturating helper, while the float ones go through fabs.
 */
#include "core/gameutils/VectorExtensions.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {
int32_t AbsInt(int32_t value) {
    // Negating the lowest int would overflow, which is undefined, so it saturates first.
    if (value == std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::max();
    return value < 0 ? -value : value;
}
}  // namespace

engine::Vector2 VectorExtensions::Abs(engine::Vector2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }
engine::Vector3 VectorExtensions::Abs(engine::Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
engine::Vector2Int VectorExtensions::Abs(engine::Vector2Int v) { return {AbsInt(v.x), AbsInt(v.y)}; }
engine::Vector3Int VectorExtensions::Abs(engine::Vector3Int v) { return {AbsInt(v.x), AbsInt(v.y), AbsInt(v.z)}; }

bool VectorExtensions::IsReached(engine::Vector2 currentVector, engine::Vector2 newVector,
                                 engine::Vector2 targetVector) {
    const float step = (newVector - currentVector).sqrMagnitude();
    const float toTarget = (targetVector - currentVector).sqrMagnitude();
    // Only squared lengths are compared, without a square root: a step of 2 against a distance of
    // 1 gives 4 >= 1.
    return step >= toTarget || std::fabs(step - toTarget) < 0.00001f;
}

bool VectorExtensions::IsBiggerOrEqual(engine::Vector2Int a, engine::Vector2Int b) {
    return a.x > b.x || a.y > b.y || a == b;
}
