#pragma once
// The template factories of the UI canvas types (engine-internal; the behaviour registry adds them
// to the engine's own types).
#include <functional>
#include <map>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Template.h"

namespace engine::detail {

// "color": [r, g, b] or [r, g, b, a], channels 0..1; TemplateException when it is not.
Color ReadColor(const TemplateFields& f, std::string_view key, Color fallback);

void AddCanvasBehaviourTypes(std::map<std::string, BehaviourRegistry::Factory, std::less<>>& types);

}  // namespace engine::detail
