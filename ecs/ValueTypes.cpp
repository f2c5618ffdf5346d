/*
 * Reads and writes the engine's vectors and box as JSON objects. Each overload passes its value to
 * the shared JSON helpers with a member list that names the keys and their fields, and the same
 * list serves both directions.
 */
#include "ecs/ValueTypes.h"

#include "platform/json/Json.h"

namespace engine {

// The two- and three-component vectors (float and int) share their member lists.
constexpr auto XY_MEMBERS = [](auto& r, auto&& visit) {
    // The list relies on field names alone, not on their type, so Vector2Int{3, 4} gives {"x": 3,
    // "y": 4} and a Vector2 uses the same keys with floats.
    visit("x", r.x);
    visit("y", r.y);
};
constexpr auto XYZ_MEMBERS = [](auto& r, auto&& visit) {
    visit("x", r.x);
    visit("y", r.y);
    visit("z", r.z);
};
void ReadJson(const json::Value& object, Vector2& value) { json::ReadMembers(object, value, XY_MEMBERS); }
void WriteJson(json::Value& object, const Vector2& value) { json::WriteMembers(object, value, XY_MEMBERS); }

void ReadJson(const json::Value& object, Vector3& value) { json::ReadMembers(object, value, XYZ_MEMBERS); }
void WriteJson(json::Value& object, const Vector3& value) { json::WriteMembers(object, value, XYZ_MEMBERS); }

void ReadJson(const json::Value& object, Vector2Int& value) { json::ReadMembers(object, value, XY_MEMBERS); }
void WriteJson(json::Value& object, const Vector2Int& value) { json::WriteMembers(object, value, XY_MEMBERS); }

void ReadJson(const json::Value& object, Vector3Int& value) { json::ReadMembers(object, value, XYZ_MEMBERS); }
void WriteJson(json::Value& object, const Vector3Int& value) { json::WriteMembers(object, value, XYZ_MEMBERS); }

// The box is stored as its own two fields, not as corners, so no conversion or rounding happens
// between the JSON and the value.
constexpr auto BOUNDS_MEMBERS = [](auto& r, auto&& visit) {
    visit("center", r.center);
    visit("extents", r.extents);
};
void ReadJson(const json::Value& object, Bounds& value) { json::ReadMembers(object, value, BOUNDS_MEMBERS); }
void WriteJson(json::Value& object, const Bounds& value) { json::WriteMembers(object, value, BOUNDS_MEMBERS); }

}  // namespace engine
