#pragma once
// The template factories of the 2D collider types (engine-internal; the behaviour registry adds
// them to the engine's own types).
#include <functional>
#include <map>
#include <string>

#include "platform/engine/Template.h"

namespace engine::detail {

void AddPhysicsBehaviourTypes(std::map<std::string, BehaviourRegistry::Factory, std::less<>>& types);

}  // namespace engine::detail
