#include "ecs/ValueTypes.h"

#include "platform/json/Json.h"

namespace engine {

// The two- and three-component vectors (float and int) share their member lists.
constexpr auto kXYMembers = [](auto& r, auto&& visit) {
    visit("x", r.x);
    visit("y", r.y);
};
constexpr auto kXYZMembers = [](auto& r, auto&& visit) {
    visit("x", r.x);
    visit("y", r.y);
    visit("z", r.z);
};
void ReadJson(const json::Value& object, Vector2& value) { json::ReadMembers(object, value, kXYMembers); }
void WriteJson(json::Value& object, const Vector2& value) { json::WriteMembers(object, value, kXYMembers); }

void ReadJson(const json::Value& object, Vector3& value) { json::ReadMembers(object, value, kXYZMembers); }
void WriteJson(json::Value& object, const Vector3& value) { json::WriteMembers(object, value, kXYZMembers); }

void ReadJson(const json::Value& object, Vector2Int& value) { json::ReadMembers(object, value, kXYMembers); }
void WriteJson(json::Value& object, const Vector2Int& value) { json::WriteMembers(object, value, kXYMembers); }

void ReadJson(const json::Value& object, Vector3Int& value) { json::ReadMembers(object, value, kXYZMembers); }
void WriteJson(json::Value& object, const Vector3Int& value) { json::WriteMembers(object, value, kXYZMembers); }

constexpr auto kBoundsMembers = [](auto& r, auto&& visit) {
    visit("center", r.center);
    visit("extents", r.extents);
};
void ReadJson(const json::Value& object, Bounds& value) { json::ReadMembers(object, value, kBoundsMembers); }
void WriteJson(json::Value& object, const Bounds& value) { json::WriteMembers(object, value, kBoundsMembers); }

}  // namespace engine
