/*
 * Builds the errors and JSON values behind the entity templates and component descriptors that
 * need no template parameter of their own. Reading makes a component first and fills it
 * afterwards; the writers set one named member of an object the caller owns.
 */
#include "ecs/EntityApi.h"

#include "ecs/ComponentDescriptor.h"

#include <string>

namespace entity_api {

// With the HeroConfig names the hint ends "already has a heroConfigEntity before setting it or use
// context.ReplaceHeroConfig().", so lowerName and name must match the accessors' spelling.
ecs::UniqueComponentException UniqueComponentError(const UniqueNames& names, const std::string& contextText) {
    std::string message = "Could not set ";
    message += names.name;
    message += "!\n";
    message += contextText;
    message += " already has an entity with ";
    message += names.className;
    message += "!";
    // The article stays "a" before every name, as the message has always read.
    std::string hint = "You should check if the context already has a ";
    hint += names.lowerName;
    hint += "Entity before setting it or use context.Replace";
    hint += names.name;
    hint += "().";
    return ecs::UniqueComponentException(std::move(message), std::move(hint));
}

// JSON null yields a null pointer, which callers must expect. If ReadJson throws, the unique_ptr
// frees the half-filled component.
std::unique_ptr<ecs::IComponent> ComponentDescriptor::FromJson(const json::Value& data) const {
    if (data.is_null()) return nullptr;
    std::unique_ptr<ecs::IComponent> component = Create();
    ReadJson(data, *component);
    return component;
}

namespace detail {
void ThrowWrongClass(std::string_view expected, const ecs::IComponent& actual) {
    throw ecs::ComponentTypeMismatchException(-1, std::string(expected), std::string(expected), typeid(actual).name());
}
}  // namespace detail

// An entity with creation index 7 becomes {"index": 7}; a null pointer still writes the key, with
// the value null.
void WriteEntityReference(json::Value& object, std::string_view name, const ecs::Entity* entity) {
    if (entity == nullptr) {
        object[std::string(name)] = nullptr;
        return;
    }
    json::Value reference = json::Value::object();
    reference["index"] = entity->creationIndex();
    object[std::string(name)] = std::move(reference);
}

void WriteNoData(json::Value& object, std::string_view name) { object[std::string(name)] = nullptr; }

}  // namespace entity_api
