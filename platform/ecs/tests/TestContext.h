/*
 * Defines the components, entity, matchers and context that the tests build on. The index ties
 * them together: it is the slot the TestEntity accessors pass to the base class, the position in
 * the names and types arrays, and the value given by the ComponentIndexOf specialisations. Adding
 * or replacing data follows one path: create a component for the index, fill it, then hand it to
 * the base class. Matchers come from a cache filled on first use, and TestContext passes the same
 * tables to the framework's Context along with a factory for entities.
 */
#pragma once
// A small context for the framework's tests: a handful of components, a flag and a tag list.
#include <memory>
#include <string>
#include <vector>

#include "platform/ecs/Ecs.h"

namespace ecs::testing {

struct PositionComponent : ecs::IComponent {
    float x = 0, y = 0;
};
struct VelocityComponent : ecs::IComponent {
    float x = 0, y = 0;
};
struct HealthComponent : ecs::IComponent {
    double value = 0;
};
struct NameComponent : ecs::IComponent {
    std::string value;
};
struct DestroyedComponent : ecs::IComponent {};
struct TagComponent : ecs::IComponent {
    std::vector<std::string> tags;
};

namespace Lookup {
// The indices run from 0 without gaps, and the arrays in componentNames() and componentTypes()
// follow the same order. A new component has to go into all three at the same position, with
// TotalComponents raised, or names and types shift against the indices.
constexpr int Destroyed = 0;
constexpr int Health = 1;
constexpr int Name = 2;
constexpr int Position = 3;
constexpr int Tag = 4;
constexpr int Velocity = 5;
constexpr int TotalComponents = 6;
}  // namespace Lookup

// Health shows its value in the entity's text, the others their names.
struct HealthType : ecs::ComponentTypeOf<HealthComponent> {
    HealthType() : ComponentTypeOf("HealthComponent") {}
    // The cast is unchecked, so the component passed in must be a HealthComponent. The value is
    // cut toward zero, not rounded: with the name "Health", 7.9 prints as "Health=7".
    std::string ToText(const ecs::IComponent& c, std::string_view name) const override {
        return std::string(name) + "=" + std::to_string(static_cast<int>(static_cast<const HealthComponent&>(c).value));
    }
};

// The local static gives one array for the whole program. Its address matters as well as its
// content, because tests compare the pointer a matcher holds with this one.
inline const std::vector<std::string>& componentNames() {
    static const std::vector<std::string> names{"Destroyed", "Health", "Name", "Position", "Tag", "Velocity"};
    return names;
}
// The table holds plain pointers, so the type objects are static as well and stay alive as long as
// it is in use.
inline const std::vector<const ecs::ComponentType*>& componentTypes() {
    static const ecs::ComponentTypeOf<DestroyedComponent> destroyed("DestroyedComponent");
    static const HealthType health;
    static const ecs::ComponentTypeOf<NameComponent> name("NameComponent");
    static const ecs::ComponentTypeOf<PositionComponent> position("PositionComponent");
    static const ecs::ComponentTypeOf<TagComponent> tag("TagComponent");
    static const ecs::ComponentTypeOf<VelocityComponent> velocity("VelocityComponent");
    static const std::vector<const ecs::ComponentType*> types{&destroyed, &health, &name, &position, &tag, &velocity};
    return types;
}

class TestEntity : public ecs::Entity {
public:
    HealthComponent* health() const { return GetComponent<HealthComponent>(Lookup::Health); }
    bool hasHealth() const { return HasComponent(Lookup::Health); }
    // The value is set before AddComponent, so whatever the base class does on adding already
    // finds it filled in. The index in both calls has to be the one health() reads, since that is
    // where the component is looked up by type.
    void AddHealth(double v) {
        auto* c = CreateComponent<HealthComponent>(Lookup::Health);
        c->value = v;
        AddComponent(Lookup::Health, c);
    }
    // Fills another component and passes it to ReplaceComponent instead of writing through
    // health(), so the base class takes part in the change.
    void ReplaceHealth(double v) {
        auto* c = CreateComponent<HealthComponent>(Lookup::Health);
        c->value = v;
        ReplaceComponent(Lookup::Health, c);
    }
    void RemoveHealth() { RemoveComponent(Lookup::Health); }

    PositionComponent* position() const { return GetComponent<PositionComponent>(Lookup::Position); }
    void AddPosition(float x, float y) {
        auto* c = CreateComponent<PositionComponent>(Lookup::Position);
        c->x = x;
        c->y = y;
        AddComponent(Lookup::Position, c);
    }
    void ReplacePosition(float x, float y) {
        auto* c = CreateComponent<PositionComponent>(Lookup::Position);
        c->x = x;
        c->y = y;
        ReplaceComponent(Lookup::Position, c);
    }
    void AddVelocity(float x, float y) {
        auto* c = CreateComponent<VelocityComponent>(Lookup::Velocity);
        c->x = x;
        c->y = y;
        AddComponent(Lookup::Velocity, c);
    }
    NameComponent* name() const { return GetComponent<NameComponent>(Lookup::Name); }
    void AddName(std::string v) {
        auto* c = CreateComponent<NameComponent>(Lookup::Name);
        c->value = std::move(v);
        AddComponent(Lookup::Name, c);
    }
    void ReplaceName(std::string v) {
        auto* c = CreateComponent<NameComponent>(Lookup::Name);
        c->value = std::move(v);
        ReplaceComponent(Lookup::Name, c);
    }
    void RemoveName() { RemoveComponent(Lookup::Name); }
    void AddTag(std::vector<std::string> tags) {
        auto* c = CreateComponent<TagComponent>(Lookup::Tag);
        c->tags = std::move(tags);
        AddComponent(Lookup::Tag, c);
    }

    static DestroyedComponent* destroyedComponent() { return ecs::SharedComponentInstance<DestroyedComponent>(); }
    bool isDestroyed() const { return HasComponent(Lookup::Destroyed); }
    // A flag carries no data, so one shared instance serves every entity and only its presence at
    // the index counts; isDestroyed() reads that presence back.
    void isDestroyed(bool value) { SetFlag(Lookup::Destroyed, value, destroyedComponent()); }
};

}  // namespace ecs::testing

// The indices of the test components, as the generated API writes them for its contexts.
namespace ecs {
// These specialisations must sit in the namespace of the primary template, which is why
// ecs::testing is closed above and opened again below.
template <>
struct ComponentIndexOf<ecs::testing::TestEntity, ecs::testing::HealthComponent> {
    static constexpr int value = ecs::testing::Lookup::Health;
};
template <>
struct ComponentIndexOf<ecs::testing::TestEntity, ecs::testing::NameComponent> {
    static constexpr int value = ecs::testing::Lookup::Name;
};
template <>
struct ComponentIndexOf<ecs::testing::TestEntity, ecs::testing::PositionComponent> {
    static constexpr int value = ecs::testing::Lookup::Position;
};
template <>
struct ComponentIndexOf<ecs::testing::TestEntity, ecs::testing::VelocityComponent> {
    static constexpr int value = ecs::testing::Lookup::Velocity;
};
}  // namespace ecs

namespace ecs::testing {

using TestMatcher = ecs::Matcher<TestEntity>;

// The cached single-index matcher, with the index table's own name array.
inline const TestMatcher& M(int index) {
    // Sized once and never grown, with each matcher on the heap, so a returned reference stays
    // valid while the cache lives. The index is not checked and must be from 0 to 5.
    static std::vector<std::unique_ptr<TestMatcher>> cache(Lookup::TotalComponents);
    auto& slot = cache[static_cast<std::size_t>(index)];
    // The first request for an index builds its matcher and later ones get the same object. Names
    // are attached here because a matcher built from a bare index has none.
    if (!slot) {
        slot = std::make_unique<TestMatcher>(ecs::AllOf<TestEntity>({index}));
        slot->componentNames(&componentNames());
    }
    return *slot;
}

class TestContext : public ecs::Context<TestEntity> {
public:
    // The total, the names and the types describe the same six slots and have to change together.
    // The lambda makes a new TestEntity on each call.
    explicit TestContext(int startCreationIndex = 0)
        : Context(Lookup::TotalComponents, startCreationIndex,
                  ecs::ContextInfo("Test", componentNames(), componentTypes()), ecs::OwnerTrackingRefCounterFactory(),
                  [] { return std::make_unique<TestEntity>(); }) {}
};

}  // namespace ecs::testing
