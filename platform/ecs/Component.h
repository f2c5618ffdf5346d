#pragma once
// Components, their type descriptors and the per-index pools of spare instances.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace ecs {

// The mark every component class carries. Components are plain records with public fields.
class IComponent {
public:
    virtual ~IComponent() = default;
};

// The index of component class T in the context whose entities are TEntity: a specialisation
// with `static constexpr int value`, which the generated entity API writes for every component of
// every context. Group::Each names its components through it.
template <class TEntity, class T>
struct ComponentIndexOf;

// Describes the class of the component at one index: creates and copies instances. The generated
// side derives from ComponentTypeOf<T> to add JSON reading and writing and the text form.
class ComponentType {
public:
    virtual ~ComponentType() = default;

    virtual const std::type_info& typeInfo() const = 0;
    // The class name as written in the catalogue ("HealthComponent"), used in messages.
    virtual std::string_view typeName() const = 0;
    // A new instance made with the class's constructor without arguments.
    virtual std::unique_ptr<IComponent> Create() const = 0;
    // A new instance copied from `source`, which must be of this class (else
    // ComponentTypeMismatchException).
    virtual std::unique_ptr<IComponent> Copy(const IComponent& source) const = 0;
    // The component's text inside an entity's text; by default its name.
    virtual std::string ToText(const IComponent& component, std::string_view componentName) const;
};

template <class T>
class ComponentTypeOf : public ComponentType {
    static_assert(std::is_base_of_v<IComponent, T>, "components derive from ecs::IComponent");

public:
    explicit ComponentTypeOf(std::string typeName) : typeName_(std::move(typeName)) {}

    const std::type_info& typeInfo() const override { return typeid(T); }
    std::string_view typeName() const override { return typeName_; }
    std::unique_ptr<IComponent> Create() const override { return std::make_unique<T>(); }
    std::unique_ptr<IComponent> Copy(const IComponent& source) const override;

private:
    std::string typeName_;
};

namespace detail {
void RegisterSharedInstance(const IComponent* instance);
[[noreturn]] void ThrowCopyTypeMismatch(std::string_view expected, const IComponent& actual);
}  // namespace detail

// The one shared instance of a flag component class, made on first use and never freed. Any number
// of entities may hold it; the framework never deletes an instance obtained here.
template <class T>
T* SharedComponentInstance() {
    static T* instance = [] {
        auto* made = new T();
        detail::RegisterSharedInstance(made);
        return made;
    }();
    return instance;
}

// Whether `instance` is a shared flag instance (never freed by the framework).
bool IsSharedComponentInstance(const IComponent* instance);

// The stack of spare instances of one component index, shared by all entities of a context.
// The context owns what lies in it. Instances pushed from outside must be of the index's class.
class ComponentPool {
public:
    explicit ComponentPool(const std::type_info* type = nullptr) : type_(type) {}
    ComponentPool(ComponentPool&&) noexcept = default;
    ComponentPool& operator=(ComponentPool&&) noexcept = default;
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    // Takes ownership. Null or an instance of another class: NullComponentException /
    // ComponentTypeMismatchException; the pool is unchanged and the instance stays the caller's.
    void Push(IComponent* instance);
    // The top instance, removed from the pool; nullptr when the pool is empty.
    IComponent* Pop() {
        if (items_.empty()) return nullptr;
        IComponent* c = items_.back();
        items_.pop_back();
        return c;
    }
    IComponent* top() const { return items_.empty() ? nullptr : items_.back(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool Contains(const IComponent* instance) const;

    // Framework use: push without checks (the instance came out of an entity slot).
    void PushUnchecked(IComponent* instance) { items_.push_back(instance); }
    const std::vector<IComponent*>& items() const { return items_; }
    std::vector<IComponent*> TakeAll();

private:
    const std::type_info* type_;
    std::vector<IComponent*> items_;
};

template <class T>
std::unique_ptr<IComponent> ComponentTypeOf<T>::Copy(const IComponent& source) const {
    const auto* typed = dynamic_cast<const T*>(&source);
    if (typed == nullptr || typeid(source) != typeid(T)) detail::ThrowCopyTypeMismatch(typeName_, source);
    return std::make_unique<T>(*typed);
}

}  // namespace ecs
