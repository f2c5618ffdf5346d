#pragma once
// The component descriptors of the index tables (componentTypes): create and copy a component,
// read it from and write it to its JSON form, and give its text form. Also the field forms the
// generated JSON and text code uses.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/ecs/Component.h"
#include "platform/ecs/Entity.h"
#include "platform/json/Json.h"

namespace entity_api {

// --- Component descriptors -----------------------------------------------------------------

// What an index table knows of a component class: the framework's create, copy and text, plus
// the JSON forms used by the configuration loader and the saved records.
class ComponentDescriptor : public ecs::ComponentType {
public:
    // Reads the fields that `data` (a JSON object) names into `component`, then runs the class's
    // after-reading step. Throws json::ReadException when a member does not read as its field.
    virtual void ReadJson(const json::Value& data, ecs::IComponent& component) const = 0;
    // The component as a JSON object of its fields (raw fields included, fields filled after
    // reading left out), in declaration order.
    virtual json::Value WriteJson(const ecs::IComponent& component) const = 0;

    // A new instance (not from a pool) read from `data`; none for a JSON null.
    std::unique_ptr<ecs::IComponent> FromJson(const json::Value& data) const;
};

namespace detail {
[[noreturn]] void ThrowWrongClass(std::string_view expected, const ecs::IComponent& actual);
}

template <class T>
class ComponentDescriptorOf final : public ComponentDescriptor {
    static_assert(std::is_base_of_v<ecs::IComponent, T>, "components derive from ecs::IComponent");

public:
    explicit ComponentDescriptorOf(std::string typeName) : typeName_(std::move(typeName)) {}

    const std::type_info& typeInfo() const override { return typeid(T); }
    std::string_view typeName() const override { return typeName_; }
    std::unique_ptr<ecs::IComponent> Create() const override { return std::make_unique<T>(); }
    std::unique_ptr<ecs::IComponent> Copy(const ecs::IComponent& source) const override {
        return std::make_unique<T>(Typed(source));
    }
    std::string ToText(const ecs::IComponent& component, std::string_view componentName) const override {
        if constexpr (requires(const T& c) { c.ToString(); }) {
            return Typed(component).ToString();
        } else {
            return ecs::ComponentType::ToText(component, componentName);
        }
    }
    void ReadJson(const json::Value& data, ecs::IComponent& component) const override {
        json::FromJson(data, Typed(component));
    }
    json::Value WriteJson(const ecs::IComponent& component) const override { return json::ToJson(Typed(component)); }

private:
    const T& Typed(const ecs::IComponent& component) const {
        if (typeid(component) != typeid(T)) detail::ThrowWrongClass(typeName_, component);
        return static_cast<const T&>(component);
    }
    T& Typed(ecs::IComponent& component) const {
        if (typeid(component) != typeid(T)) detail::ThrowWrongClass(typeName_, component);
        return static_cast<T&>(component);
    }
    std::string typeName_;
};

// --- Field forms -----------------------------------------------------------------------------

// An entity reference written as the object {"index": creation index}, or null. It is not read
// back: a reference to a live entity cannot be restored from data.
void WriteEntityReference(json::Value& object, std::string_view name, const ecs::Entity* entity);
// A field with no data form (views, controllers, parsed scripts): written as null, never read.
void WriteNoData(json::Value& object, std::string_view name);

// The text of a field inside a component's text form.
inline const std::string& FieldText(const std::string& value) { return value; }
inline std::string FieldText(const std::optional<std::string>& value) { return value.value_or(std::string()); }
template <class T>
requires requires(const T& v) { v.ToString(); }
std::string FieldText(const T& value) { return value.ToString(); }

}  // namespace entity_api
