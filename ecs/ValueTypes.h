#pragma once
// The value types of component fields: two and three floats, two and three 32-bit ints, and an
// axis-aligned box held as a centre and extents. They are the engine layer's own types (with
// their equality and arithmetic), so world code and components share one set; stored by value.
// Their JSON forms are objects of their fields: {"x","y"}, {"x","y","z"}, {"center","extents"}.
#include <nlohmann/json_fwd.hpp>
#include "platform/engine/Math.h"

using Vector2 = engine::Vector2;
using Vector3 = engine::Vector3;
using Vector2Int = engine::Vector2Int;
using Vector3Int = engine::Vector3Int;
using Bounds = engine::Bounds;

// Beside the types, so that the JSON rules find them (argument-dependent lookup).
namespace engine {
void ReadJson(const nlohmann::ordered_json& object, Vector2& value);
void WriteJson(nlohmann::ordered_json& object, const Vector2& value);
void ReadJson(const nlohmann::ordered_json& object, Vector3& value);
void WriteJson(nlohmann::ordered_json& object, const Vector3& value);
void ReadJson(const nlohmann::ordered_json& object, Vector2Int& value);
void WriteJson(nlohmann::ordered_json& object, const Vector2Int& value);
void ReadJson(const nlohmann::ordered_json& object, Vector3Int& value);
void WriteJson(nlohmann::ordered_json& object, const Vector3Int& value);
void ReadJson(const nlohmann::ordered_json& object, Bounds& value);
void WriteJson(nlohmann::ordered_json& object, const Bounds& value);
}  // namespace engine
