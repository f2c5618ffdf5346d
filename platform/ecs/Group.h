#pragma once
// A group: the live set of a context's enabled entities that match one matcher, in join order.
// Made by Context::GetGroup, kept current by the context, and holding (retaining) its entities.
//
// Iterating the group directly (`for (GameEntity* e : group)`) is safe while entities join and
// leave: a leaver not yet reached is skipped, a joiner is visited. To change the group's members
// from inside a loop in a predictable way, copy it into a buffer first: GetEntities(buffer).
//
// The group keeps, beside each member, the instances of its all-of components, current through
// the signals it receives; Each<PositionComponent, EnemyComponent>(fn) hands them to fn without
// a lookup through the entity (same guarantees as the range-for).
#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ecs/EcsErrors.h"
#include "platform/ecs/EntityList.h"
#include "platform/ecs/Matcher.h"
#include "platform/ecs/Signal.h"

namespace ecs {

template <class TEntity>
class Context;

// Which group events a collector gathers.
enum class GroupEvent {
    Added,
    Removed,
    AddedOrRemoved
};

template <class TEntity>
class Group {
public:
    // (group, entity, component index, component): the component that caused the change; on a
    // replacement, `removed` carries the old instance and `added` the new one.
    using ChangeSignal = Signal<Group&, TEntity&, int, IComponent*>;
    // (group, entity, index, previous, replacement).
    using UpdateSignal = Signal<Group&, TEntity&, int, IComponent*, IComponent*>;

    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
    ~Group() = default;  // passive: the context frees groups after its entities are released

    ChangeSignal OnEntityAdded;
    ChangeSignal OnEntityRemoved;
    UpdateSignal OnEntityUpdated;

    const Matcher<TEntity>& matcher() const { return matcher_; }
    int count() const { return static_cast<int>(entities_.size()); }
    bool ContainsEntity(const TEntity* entity) const { return entity != nullptr && entities_.Contains(*entity); }

    // None when empty, the entity when there is one; GroupSingleEntityException when there are more.
    TEntity* GetSingleEntity() const {
        const std::size_t n = entities_.size();
        if (n == 0) return nullptr;
        if (n == 1) return entities_.First();
        std::string list;
        for (TEntity* e : entities_.raw())
            if (e) list += "\n" + e->ToString();
        throw GroupSingleEntityException(ToString(), static_cast<int>(n), list);
    }

    // A copy of the entities, in the group's order.
    std::vector<TEntity*> GetEntities() const {
        std::vector<TEntity*> out;
        entities_.CopyTo(out);
        return out;
    }
    // Empties `buffer`, copies the entities into it in order, and returns it.
    std::vector<TEntity*>& GetEntities(std::vector<TEntity*>& buffer) const {
        buffer.clear();
        entities_.CopyTo(buffer);
        return buffer;
    }

    auto begin() { return entities_.begin(); }
    auto end() { return entities_.end(); }

    // Calls fn for each member in the group's order with the member's instances of Ts, which
    // must be all-of components of the group's matcher (GroupComponentException otherwise):
    // fn(TEntity&, Ts&...) or, when the entity is not needed, fn(Ts&...). Each T names its index
    // through ComponentIndexOf<TEntity, T>, which the generated entity API defines.
    template <class... Ts, class F>
    void Each(F&& fn) {
        static_assert(sizeof...(Ts) > 0 || std::is_invocable_v<F&, TEntity&>, "Each<>() takes fn(TEntity&)");
        EachOver<Ts...>(std::forward<F>(fn), std::index_sequence_for<Ts...>{});
    }

    // Framework use: expires when the group's context is destroyed, so that collectors and
    // indices outliving it do not touch it.
    const std::weak_ptr<void>& contextAlive() const { return contextAlive_; }

    // "Group(AllOf(Hero))".
    std::string ToString() const { return "Group(" + matcher_.ToString() + ")"; }

private:
    friend class Context<TEntity>;

    // The context has checked the matcher's indices against its component count.
    Group(Matcher<TEntity> matcher, std::weak_ptr<void> contextAlive)
        : matcher_(std::move(matcher)),
          contextAlive_(std::move(contextAlive)),
          entities_(matcher_.allOfIndices() ? matcher_.allOfIndices()->size() : 0) {
        if (matcher_.allOfIndices()) allOf_ = *matcher_.allOfIndices();
        if (matcher_.anyOfIndices()) {
            anyOf_ = *matcher_.anyOfIndices();
            hasAnyOf_ = true;
        }
        if (matcher_.noneOfIndices()) noneOf_ = *matcher_.noneOfIndices();
    }

    // The matcher's test on the entity's presence bits, for enabled entities only.
    bool Admits(const TEntity& entity) const {
        if (!entity.enabled_) return false;
        for (int i : allOf_)
            if (!entity.TestBit(i)) return false;
        if (hasAnyOf_) {
            bool any = false;
            for (int i : anyOf_)
                if (entity.TestBit(i)) {
                    any = true;
                    break;
                }
            if (!any) return false;
        }
        for (int i : noneOf_)
            if (entity.TestBit(i)) return false;
        return true;
    }

    // The position of `index` in the all-of list, whose handles the group keeps; -1 when absent.
    int HandleColumn(int index) const {
        for (std::size_t j = 0; j < allOf_.size(); ++j)
            if (allOf_[j] == index) return static_cast<int>(j);
        return -1;
    }
    std::size_t RequireHandleColumn(int index) const {
        const int j = HandleColumn(index);
        if (j < 0) [[unlikely]]
            ThrowNotAllOf(index);
        return static_cast<std::size_t>(j);
    }
    [[noreturn, gnu::cold, gnu::noinline]] void ThrowNotAllOf(int index) const {
        const auto* names = matcher_.componentNames();
        const bool named = names != nullptr && index >= 0 && static_cast<std::size_t>(index) < names->size();
        throw GroupComponentException(ToString(), index, named ? (*names)[static_cast<std::size_t>(index)] : "");
    }

    template <class... Ts, class F, std::size_t... I>
    void EachOver(F&& fn, std::index_sequence<I...>) {
        const std::array<std::size_t, sizeof...(Ts)> columns{
            RequireHandleColumn(ComponentIndexOf<TEntity, Ts>::value)...};
        if constexpr (std::is_invocable_v<F&, TEntity&, Ts&...>) {
            entities_.ForEach(
                [&](TEntity& e, [[maybe_unused]] IComponent* const* h) { fn(e, *static_cast<Ts*>(h[columns[I]])...); });
        } else {
            static_assert(sizeof...(Ts) > 0 && std::is_invocable_v<F&, Ts&...>,
                          "Each<Ts...> takes fn(TEntity&, Ts&...) or fn(Ts&...)");
            entities_.ForEachHandles(columns[0],
                                     [&](IComponent* const* h) { fn(*static_cast<Ts*>(h[columns[I]])...); });
        }
    }

    // Context use: an entity gained or lost a component this group watches.
    void HandleEntity(TEntity& entity, int index, IComponent* component) {
        if (Admits(entity))
            AddEntity(entity, index, component);
        else
            RemoveEntity(entity, index, component);
    }
    // Context use: at creation, take in the current entities without signalling.
    void HandleEntitySilently(TEntity& entity) {
        if (Admits(entity) && entities_.Add(&entity)) {
            FillHandles(entity);
            entity.RetainNew(this);
        }
    }
    void FillHandles(TEntity& entity) {
        if (allOf_.empty()) return;
        IComponent** h = entities_.HandlesOf(entity);
        for (std::size_t j = 0; j < allOf_.size(); ++j) h[j] = entity.Held(allOf_[j]);
    }
    // Context use: a component of a watched index was replaced (membership cannot change).
    void UpdateEntity(TEntity& entity, int index, IComponent* previous, IComponent* replacement) {
        const std::uint32_t position = entities_.PositionOf(entity);
        if (position == detail::EntityList<TEntity>::NONE) return;
        if (!allOf_.empty()) {
            const int column = HandleColumn(index);
            if (column >= 0) entities_.HandlesAt(position)[column] = replacement;
        }
        // All three are raised even when a listener of one throws; the first exception follows.
        try {
            OnEntityRemoved.Invoke(*this, entity, index, previous);
        } catch (...) {
            Quietly([&] { OnEntityAdded.Invoke(*this, entity, index, replacement); });
            Quietly([&] { OnEntityUpdated.Invoke(*this, entity, index, previous, replacement); });
            throw;
        }
        try {
            OnEntityAdded.Invoke(*this, entity, index, replacement);
        } catch (...) {
            Quietly([&] { OnEntityUpdated.Invoke(*this, entity, index, previous, replacement); });
            throw;
        }
        OnEntityUpdated.Invoke(*this, entity, index, previous, replacement);
    }

    void AddEntity(TEntity& entity, int index, IComponent* component) {
        if (!entities_.Add(&entity)) return;
        FillHandles(entity);
        entity.RetainNew(this);
        OnEntityAdded.Invoke(*this, entity, index, component);
    }
    void RemoveEntity(TEntity& entity, int index, IComponent* component) {
        if (!entities_.Remove(entity)) return;
        try {
            OnEntityRemoved.Invoke(*this, entity, index, component);
        } catch (...) {
            entity.Release(this);
            throw;
        }
        entity.Release(this);  // after the signal, so listeners may still retain it
    }

    template <class F>
    static void Quietly(F&& f) {
        try {
            f();
        } catch (...) {  // a later listener's exception: the first one is the one reported
        }
    }

    Matcher<TEntity> matcher_;
    std::vector<int> allOf_;  // also the order of the handles kept per member
    std::vector<int> anyOf_;
    std::vector<int> noneOf_;
    bool hasAnyOf_ = false;
    std::weak_ptr<void> contextAlive_;
    detail::EntityList<TEntity> entities_;
};

}  // namespace ecs
