#pragma once
// The reward result lives with the utilities, where the analytics handlers read it too.
#include "core/utils/RewardResult.h"
