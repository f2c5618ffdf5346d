#pragma once
// A flyer that carries an amount of a currency to its screen target.
#include <string>

#include "ui/flying/FlyingObjectData.h"

struct CurrencyFlyingObjectData : FlyingObjectData {
    std::string currencyId;
    double amount = 0.0;
};
