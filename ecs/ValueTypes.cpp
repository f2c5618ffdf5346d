#include "ecs/ValueTypes.h"

#include "platform/json/Json.h"

namespace engine {

void ReadJson(const json::Value& object, Vector2& value) {
    json::Read(object, "x", value.x);
    json::Read(object, "y", value.y);
}
void WriteJson(json::Value& object, const Vector2& value) {
    json::Write(object, "x", value.x);
    json::Write(object, "y", value.y);
}

void ReadJson(const json::Value& object, Vector3& value) {
    json::Read(object, "x", value.x);
    json::Read(object, "y", value.y);
    json::Read(object, "z", value.z);
}
void WriteJson(json::Value& object, const Vector3& value) {
    json::Write(object, "x", value.x);
    json::Write(object, "y", value.y);
    json::Write(object, "z", value.z);
}

void ReadJson(const json::Value& object, Vector2Int& value) {
    json::Read(object, "x", value.x);
    json::Read(object, "y", value.y);
}
void WriteJson(json::Value& object, const Vector2Int& value) {
    json::Write(object, "x", value.x);
    json::Write(object, "y", value.y);
}

void ReadJson(const json::Value& object, Vector3Int& value) {
    json::Read(object, "x", value.x);
    json::Read(object, "y", value.y);
    json::Read(object, "z", value.z);
}
void WriteJson(json::Value& object, const Vector3Int& value) {
    json::Write(object, "x", value.x);
    json::Write(object, "y", value.y);
    json::Write(object, "z", value.z);
}

void ReadJson(const json::Value& object, Bounds& value) {
    json::Read(object, "center", value.center);
    json::Read(object, "extents", value.extents);
}
void WriteJson(json::Value& object, const Bounds& value) {
    json::Write(object, "center", value.center);
    json::Write(object, "extents", value.extents);
}

}  // namespace engine
