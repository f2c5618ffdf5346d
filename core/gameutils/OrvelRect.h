/*
 * Stores a rectangle as its four edges and works out corners, size and centre on each call, so no
 * derived value can fall out of step. Equality and the hash use the same four edges, which lets
 * the type serve as a key in unordered containers.
 */
#pragma once
// A float rectangle given by its edges.
#include <cstddef>
#include <functional>

#include "platform/engine/Math.h"

struct OrvelRect {
    float xMin = 0.0f;
    float xMax = 0.0f;
    float yMin = 0.0f;
    float yMax = 0.0f;

    constexpr OrvelRect() = default;
    // The order is left, right, bottom, top, not position and size. The edges are not sorted: a
    // right edge below the left one gives a negative width.
    constexpr OrvelRect(float left, float right, float bottom, float top)
        : xMin(left), xMax(right), yMin(bottom), yMax(top) {}
    constexpr OrvelRect(engine::Vector2 lower, engine::Vector2 upper)
        : xMin(lower.x), xMax(upper.x), yMin(lower.y), yMax(upper.y) {}

    constexpr engine::Vector2 min() const { return {xMin, yMin}; }
    constexpr engine::Vector2 max() const { return {xMax, yMax}; }
    constexpr float width() const { return xMax - xMin; }
    constexpr float height() const { return yMax - yMin; }
    constexpr engine::Vector2 size() const { return {width(), height()}; }
    // The centre.
    constexpr engine::Vector2 offset() const { return {(xMax + xMin) * 0.5f, (yMax + yMin) * 0.5f}; }
    constexpr bool operator==(const OrvelRect&) const = default;
};

template <>
struct std::hash<OrvelRect> {
    std::size_t operator()(const OrvelRect& r) const noexcept {
        std::size_t h = std::hash<float>{}(r.xMin);
        for (float f : {r.xMax, r.yMin, r.yMax}) h = h * 31 + std::hash<float>{}(f);
        return h;
    }
};
