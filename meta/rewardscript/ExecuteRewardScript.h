#pragma once
// Grants a shop product's contents: runs its content functions for real with one context and
// shows the reward popup of the product's chest for what they granted.
#include <string>

#include "core/utils/OrderedMap.h"
#include "ecs/gen/ConfigApi.gen.h"

// The returned map is always empty. A failing content function throws on to the caller.
OrderedMap<std::string, int> ExecuteRewardScript(const ConfigEntity& product);
