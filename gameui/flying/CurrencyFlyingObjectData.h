#pragma once
// The game's flight records: a coin carrying a share of a currency reward to its counter, a board
// piece shown by its config id, and a piece-collect event with its amount.
#include <string>

#include "ui/flying/FlyingObjectData.h"

struct CurrencyFlyingObjectData : FlyingObjectData {
    std::string currencyId;
    // The share of the reward this coin carries.
    float currencyAmount = 0.0f;
    float scale = 1.0f;
};

struct BoardFlyingObjectData : FlyingObjectData {
    // The config id the flyer's object preview shows.
    std::string objectId;
};

struct PieceCollectEventFlyingObjectData : FlyingObjectData {
    int amount = 0;
};
