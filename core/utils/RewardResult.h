#pragma once
// A grant given as amounts per currency id, for a reward popup that is not built from a script
// run, and for the analytics event of an opened box.
#include <string>

#include "core/utils/OrderedMap.h"

class RewardResult {
public:
    OrderedMap<std::string, double> currencies;
};
