#pragma once
// Vector operations the systems share: absolute values, arrival on a path, size comparison.
#include "platform/engine/Math.h"

class VectorExtensions {
public:
    // The vector of the components' absolute values; the lowest int maps to the highest.
    static engine::Vector2 Abs(engine::Vector2 v);
    static engine::Vector3 Abs(engine::Vector3 v);
    static engine::Vector2Int Abs(engine::Vector2Int v);
    static engine::Vector3Int Abs(engine::Vector3Int v);
    // A step from current to new reaches or passes the target: the squared step is at least the
    // squared distance to the target, or the two differ by less than 0.00001.
    static bool IsReached(engine::Vector2 currentVector, engine::Vector2 newVector, engine::Vector2 targetVector);
    // Any component of `a` greater than `b`'s, or `a` equal to `b`.
    static bool IsBiggerOrEqual(engine::Vector2Int a, engine::Vector2Int b);
};
