#pragma once
// The template factories of the world's drawn types: the sprite renderer, the animator's
// parameters and the trail renderer (engine-internal; the behaviour registry adds them to the
// engine's own types).
#include <functional>
#include <map>
#include <string>

#include "platform/engine/Template.h"

namespace engine::detail {

void AddRendererBehaviourTypes(std::map<std::string, BehaviourRegistry::Factory, std::less<>>& types);

}  // namespace engine::detail
