#pragma once
// Random points of the battle, drawn from the engine's shared generator so that a seeded run repeats.
#include <cmath>
#include <numbers>

#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

class RandomPoint {
public:
    // Uniform over the disc of radius 1 around the origin.
    static engine::Vector2 InsideUnitCircle() {
        const float r = std::sqrt(engine::Random::value());
        const float a = engine::Random::value() * 2.0f * std::numbers::pi_v<float>;
        return {r * std::cos(a), r * std::sin(a)};
    }
};
