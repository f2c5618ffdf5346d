#pragma once
// The JSON writer's converter for entity references: an entity is written as {"index": its
// creation index} (null for none). It cannot read: a reference to a live entity cannot be
// restored from data, so readers skip it.
#include <typeinfo>

#include "core/serialization/SerializationErrors.h"
#include "platform/ecs/Entity.h"
#include "platform/json/Json.h"

template <class T>
class EntityConverter {
public:
    static constexpr const char* READ_MESSAGE =
        "Unnecessary because CanRead is false. The type will skip the converter.";

    // True for the framework's entity base class and for T.
    static bool CanConvert(const std::type_info& type) { return type == typeid(ecs::Entity) || type == typeid(T); }
    static constexpr bool CanRead() { return false; }

    static json::Value Write(const ecs::Entity* entity) {
        if (entity == nullptr) return json::Value(nullptr);
        json::Value reference = json::Value::object();
        reference["index"] = entity->creationIndex();
        return reference;
    }

    [[noreturn]] static T* Read(const json::Value&) { throw NotImplementedException(READ_MESSAGE); }
};
