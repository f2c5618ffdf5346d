#pragma once
// A flyer that carries a share of a currency reward to its screen target.
#include <string>

#include "ui/flying/FlyingObjectData.h"

struct CurrencyFlyingObjectData : FlyingObjectData {
    std::string currencyId;
    // The share of the reward this coin carries.
    float currencyAmount = 0.0f;
    float scale = 1.0f;
};
