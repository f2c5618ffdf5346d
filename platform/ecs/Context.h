#pragma once
// A context: makes and reuses its entities, keeps one pool of spare component instances per
// component index, one group per distinct matcher (kept current as components change), and its
// entity indices by name. Entity objects are never freed while the context lives, so a kept
// entity pointer stays valid memory (compare its creationIndex before trusting it).
//
// Collectors, reactive systems and indices made over a context's groups should be destroyed
// before it; if one outlives it, its destructor does nothing.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ecs/Collector.h"
#include "platform/ecs/EntityIndex.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/Matcher.h"

namespace ecs {

// A trigger of a collector or reactive system: a matcher's group and the event gathered.
template <class TEntity>
struct TriggerOnEvent {
    Matcher<TEntity> matcher;
    GroupEvent groupEvent = GroupEvent::Added;
};
template <class TEntity>
TriggerOnEvent<TEntity> Added(Matcher<TEntity> m) {
    return {std::move(m), GroupEvent::Added};
}
template <class TEntity>
TriggerOnEvent<TEntity> Removed(Matcher<TEntity> m) {
    return {std::move(m), GroupEvent::Removed};
}
template <class TEntity>
TriggerOnEvent<TEntity> AddedOrRemoved(Matcher<TEntity> m) {
    return {std::move(m), GroupEvent::AddedOrRemoved};
}

template <class TEntity>
class Context : private detail::EntityObserver {
    static_assert(std::is_base_of_v<Entity, TEntity>, "context entities derive from ecs::Entity");

public:
    using EntityFactory = std::function<std::unique_ptr<TEntity>()>;
    using GroupType = Group<TEntity>;
    using MatcherType = Matcher<TEntity>;

    // `contextInfo` names the context and gives componentNames and componentTypes, each
    // `totalComponents` long (ContextInfoException otherwise). Creation indices start at
    // `startCreationIndex`. The factories give each new entity object its reference counter and
    // make the object itself.
    Context(int totalComponents, int startCreationIndex, ContextInfo contextInfo,
            EntityRefCounterFactory refCounterFactory, EntityFactory entityFactory);
    virtual ~Context();

    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // A new entity, or a released one reused, with the next creation index; enabled, without
    // components, retained by the context.
    TEntity* CreateEntity();
    // Destroys every entity of the context, in creation order.
    void DestroyAllEntities();
    // Destroys every entity and restarts creation indices at the start index.
    void Reset();
    void ResetCreationIndex() { creationIndex_ = startCreationIndex_; }

    bool HasEntity(const TEntity* entity) const { return entity != nullptr && entities_.Contains(*entity); }
    // A copy of the enabled entities, in creation order.
    std::vector<TEntity*> GetEntities() const {
        std::vector<TEntity*> out;
        entities_.CopyTo(out);
        return out;
    }
    std::vector<TEntity*>& GetEntities(std::vector<TEntity*>& buffer) const {
        buffer.clear();
        entities_.CopyTo(buffer);
        return buffer;
    }
    // The entities of the group of `matcher`, as a copy.
    std::vector<TEntity*> GetEntities(const MatcherType& matcher) { return GetGroup(matcher).GetEntities(); }

    int count() const { return static_cast<int>(entities_.size()); }
    int totalComponents() const { return totalComponents_; }
    int creationIndex() const { return creationIndex_; }
    // Destroyed entities that an owner still retains, and entity objects ready for reuse.
    int retainedEntitiesCount() const {
        return static_cast<int>(allEntities_.size() - entities_.size() - reusable_.size());
    }
    int reusableEntitiesCount() const { return static_cast<int>(reusable_.size()); }
    const ContextInfo& contextInfo() const { return info_; }
    ComponentPool& GetComponentPool(int index);

    // The one group of `matcher` (equal matchers share it), made on first request from the
    // current entities.
    GroupType& GetGroup(const MatcherType& matcher);
    int groupCount() const { return static_cast<int>(groups_.size()); }

    // A new collector over the group of `matcher` (or over several triggers).
    std::unique_ptr<Collector<TEntity>> CreateCollector(const MatcherType& matcher,
                                                        GroupEvent groupEvent = GroupEvent::Added);
    std::unique_ptr<Collector<TEntity>> CreateCollector(const std::vector<TriggerOnEvent<TEntity>>& triggers);

    // Registers an index under its name: ContextEntityIndexDoesAlreadyExistException when the
    // name is taken. GetEntityIndex throws ContextEntityIndexDoesNotExistException for a name
    // without an index (or an index of another class, in the typed form).
    void AddEntityIndex(std::unique_ptr<IEntityIndex> index);
    IEntityIndex& GetEntityIndex(const std::string& name) const;
    template <class TIndex>
    TIndex& GetEntityIndex(const std::string& name) const {
        auto* typed = dynamic_cast<TIndex*>(&GetEntityIndex(name));
        if (typed == nullptr) throw ContextEntityIndexDoesNotExistException(info_.name, name);
        return *typed;
    }
    bool HasEntityIndex(const std::string& name) const { return indices_.find(name) != indices_.end(); }

    // The context's name.
    std::string ToString() const { return info_.name; }

private:
    // Final: the destroy path does what OnComponentRemoved and OnEntityReleased do, directly.
    void OnComponentAdded(Entity& entity, int index, IComponent* component) final;
    void OnComponentRemoved(Entity& entity, int index, IComponent* component) final;
    void ReplaceHeld(Entity& entity, int index, IComponent*& held, IComponent* component) final;
    void OnEntityReleased(Entity& entity) final;
    void OnDestroyEntity(Entity& entity) final;
    void DiscardComponent(IComponent* instance) final;

    template <class F>
    void ForEachGroup(const std::vector<GroupType*>& list, F&& f);
    // The destroy path, without a virtual call per component.
    void RemoveComponentsOf(TEntity& entity);
    void RemoveComponentOf(TEntity& entity, int index);
    void ReleaseByContext(TEntity& entity);
    void MakeSpares();

    int totalComponents_;
    int startCreationIndex_;
    int creationIndex_;
    ContextInfo info_;
    EntityRefCounterFactory refCounterFactory_;
    EntityFactory entityFactory_;
    std::unique_ptr<detail::ContextShared> shared_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    std::vector<std::unique_ptr<TEntity>> allEntities_;  // every object ever made; index = slot
    detail::EntityList<TEntity> entities_;
    std::vector<TEntity*> reusable_;
    // Entity objects made ahead with their counters, not yet part of the context.
    struct Spare {
        std::unique_ptr<TEntity> entity;
        std::unique_ptr<IEntityRefCounter> counter;
    };
    std::vector<Spare> spares_;
    std::size_t spareNext_ = 0;
    static constexpr std::size_t MAX_SPARES = 64;

    std::unordered_map<MatcherType, std::unique_ptr<GroupType>, MatcherHash<TEntity>> groups_;
    std::vector<std::vector<GroupType*>> groupsForIndex_;
    // Groups whose matcher an entity without components can match: told of creation and destroy.
    std::vector<GroupType*> groupsMatchingEmpty_;
    std::unordered_map<std::string, std::unique_ptr<IEntityIndex>> indices_;
    std::vector<std::string> indexOrder_;
};

// ---------------------------------------------------------------------------------------------

namespace detail {
void ValidateContextArguments(int totalComponents, const ContextInfo& info, bool hasRefFactory, bool hasEntityFactory);
}

template <class TEntity>
Context<TEntity>::Context(int totalComponents, int startCreationIndex, ContextInfo contextInfo,
                          EntityRefCounterFactory refCounterFactory, EntityFactory entityFactory)
    : totalComponents_(totalComponents),
      startCreationIndex_(startCreationIndex),
      creationIndex_(startCreationIndex),
      info_(std::move(contextInfo)),
      refCounterFactory_(std::move(refCounterFactory)),
      entityFactory_(std::move(entityFactory)),
      shared_(std::make_unique<detail::ContextShared>()),
      groupsForIndex_(static_cast<std::size_t>(std::max(totalComponents, 0))) {
    detail::ValidateContextArguments(totalComponents_, info_, static_cast<bool>(refCounterFactory_),
                                     static_cast<bool>(entityFactory_));
    shared_->info = &info_;
    shared_->totalComponents = totalComponents_;
    shared_->observer = this;
    shared_->typeInfos.reserve(static_cast<std::size_t>(totalComponents_));
    shared_->pools.reserve(static_cast<std::size_t>(totalComponents_));
    for (const ComponentType* t : *info_.componentTypes) {
        shared_->typeInfos.push_back(&t->typeInfo());
        shared_->pools.emplace_back(&t->typeInfo());
    }
    shared_->instances.resize(static_cast<std::size_t>(totalComponents_));
    shared_->columns.resize(static_cast<std::size_t>(totalComponents_));
}

template <class TEntity>
Context<TEntity>::~Context() {
    alive_.reset();  // collectors, systems and indices still around become passive
    indices_.clear();
    groupsForIndex_.clear();
    groupsMatchingEmpty_.clear();
    groups_.clear();
    // Free every instance given from outside once (slots and pools may share one after misuse,
    // flags share theirs); the instances made in the context's chunks go with the chunks.
    std::vector<IComponent*> owned;
    for (auto& column : shared_->columns) column.ForEachHeld([&](std::uint32_t, IComponent* c) { owned.push_back(c); });
    for (auto& pool : shared_->pools) {
        auto items = pool.TakeAll();
        owned.insert(owned.end(), items.begin(), items.end());
    }
    std::sort(owned.begin(), owned.end());
    owned.erase(std::unique(owned.begin(), owned.end()), owned.end());
    std::vector<std::pair<const std::byte*, const std::byte*>> chunks;
    for (const auto& made : shared_->instances) made.AppendRanges(chunks);
    std::sort(chunks.begin(), chunks.end());
    for (IComponent* c : owned) {
        const auto* p = reinterpret_cast<const std::byte*>(c);
        auto it = std::upper_bound(chunks.begin(), chunks.end(), p,
                                   [](const std::byte* q, const auto& range) { return q < range.first; });
        const bool inChunk = it != chunks.begin() && p < std::prev(it)->second;
        if (!inChunk && !IsSharedComponentInstance(c)) delete c;
    }
}

template <class TEntity>
TEntity* Context<TEntity>::CreateEntity() {
    TEntity* entity;
    if (!reusable_.empty()) {
        entity = reusable_.back();
        reusable_.pop_back();
    } else {
        if (spareNext_ == spares_.size()) MakeSpares();
        Spare& spare = spares_[spareNext_++];
        entity = spare.entity.get();
        const auto slot = static_cast<std::uint32_t>(allEntities_.size());
        entity->InitializeInContext(slot, shared_.get(), std::move(spare.counter));
        allEntities_.push_back(std::move(spare.entity));
    }
    entity->Reactivate(creationIndex_++);
    entity->Retain(this);
    entities_.Add(entity);
    if (!groupsMatchingEmpty_.empty())
        ForEachGroup(groupsMatchingEmpty_, [&](GroupType& g) { g.HandleEntity(*entity, -1, nullptr); });
    return entity;
}

template <class TEntity>
void Context<TEntity>::MakeSpares() {
    // Entity objects are made in runs (1, 1, 2, 4, ... up to MAX_SPARES at a time) so that they
    // lie together in memory rather than between the component instances made in between;
    // a loop over a group then reads fewer cache lines.
    spares_.clear();
    spareNext_ = 0;
    const std::size_t run = std::clamp<std::size_t>(allEntities_.size(), 1, MAX_SPARES);
    for (std::size_t i = 0; i < run; ++i) {
        try {
            std::unique_ptr<TEntity> made = entityFactory_();
            if (!made) throw ContextInfoException(info_.name, "the entity factory made no entity");
            auto counter = refCounterFactory_(*made);
            if (!counter) throw ContextInfoException(info_.name, "the entity-reference factory made no counter");
            spares_.push_back(Spare{std::move(made), std::move(counter)});
        } catch (...) {
            if (spares_.empty()) throw;  // the request that needs an object fails
            return;  // a later request meets the failure again when it needs the object
        }
    }
}

template <class TEntity>
void Context<TEntity>::DestroyAllEntities() {
    std::vector<TEntity*> all = GetEntities();
    for (TEntity* e : all)
        if (e->isEnabled()) e->Destroy();
}

template <class TEntity>
void Context<TEntity>::Reset() {
    DestroyAllEntities();
    ResetCreationIndex();
}

template <class TEntity>
ComponentPool& Context<TEntity>::GetComponentPool(int index) {
    if (index < 0 || index >= totalComponents_)
        throw ComponentIndexOutOfRangeException(index, totalComponents_, info_.name);
    return shared_->pools[static_cast<std::size_t>(index)];
}

template <class TEntity>
Group<TEntity>& Context<TEntity>::GetGroup(const MatcherType& matcher) {
    auto it = groups_.find(matcher);
    if (it != groups_.end()) return *it->second;
    for (int i : matcher.indices())
        if (i < 0 || i >= totalComponents_) throw ComponentIndexOutOfRangeException(i, totalComponents_, info_.name);
    std::unique_ptr<GroupType> made(new GroupType(matcher, alive_));
    GroupType* group = made.get();
    for (TEntity* e : entities_.raw())
        if (e) group->HandleEntitySilently(*e);
    groups_.emplace(matcher, std::move(made));
    for (int i : matcher.indices()) groupsForIndex_[static_cast<std::size_t>(i)].push_back(group);
    const auto& all = matcher.allOfIndices();
    if ((!all || all->empty()) && !matcher.anyOfIndices()) groupsMatchingEmpty_.push_back(group);
    return *group;
}

template <class TEntity>
std::unique_ptr<Collector<TEntity>> Context<TEntity>::CreateCollector(const MatcherType& matcher,
                                                                      GroupEvent groupEvent) {
    return std::make_unique<Collector<TEntity>>(GetGroup(matcher), groupEvent);
}

template <class TEntity>
std::unique_ptr<Collector<TEntity>> Context<TEntity>::CreateCollector(
    const std::vector<TriggerOnEvent<TEntity>>& triggers) {
    std::vector<GroupType*> groups;
    std::vector<GroupEvent> events;
    for (const auto& t : triggers) {
        groups.push_back(&GetGroup(t.matcher));
        events.push_back(t.groupEvent);
    }
    return std::make_unique<Collector<TEntity>>(std::move(groups), std::move(events));
}

template <class TEntity>
void Context<TEntity>::AddEntityIndex(std::unique_ptr<IEntityIndex> index) {
    if (!index) throw ContextInfoException(info_.name, "no entity index was given");
    const std::string name = index->name();
    if (indices_.find(name) != indices_.end()) throw ContextEntityIndexDoesAlreadyExistException(info_.name, name);
    indices_.emplace(name, std::move(index));
    indexOrder_.push_back(name);
}

template <class TEntity>
IEntityIndex& Context<TEntity>::GetEntityIndex(const std::string& name) const {
    auto it = indices_.find(name);
    if (it == indices_.end()) throw ContextEntityIndexDoesNotExistException(info_.name, name);
    return *it->second;
}

template <class TEntity>
template <class F>
void Context<TEntity>::ForEachGroup(const std::vector<GroupType*>& list, F&& f) {
    // By position up to the size at the start: a group made by a listener meanwhile was built
    // from the current state and must not see this change twice. Every group is told even when
    // a listener of one throws; the first exception is rethrown afterwards.
    const std::size_t n = list.size();
    std::size_t i = 0;
    try {
        for (; i < n; ++i) f(*list[i]);
    } catch (...) {
        for (++i; i < n; ++i) {
            try {
                f(*list[i]);
            } catch (...) {  // the first exception is the one reported
            }
        }
        throw;
    }
}

template <class TEntity>
void Context<TEntity>::OnComponentAdded(Entity& entity, int index, IComponent* component) {
    auto& typed = static_cast<TEntity&>(entity);
    ForEachGroup(groupsForIndex_[static_cast<std::size_t>(index)],
                 [&](GroupType& g) { g.HandleEntity(typed, index, component); });
}

template <class TEntity>
void Context<TEntity>::OnComponentRemoved(Entity& entity, int index, IComponent* component) {
    auto& typed = static_cast<TEntity&>(entity);
    ForEachGroup(groupsForIndex_[static_cast<std::size_t>(index)],
                 [&](GroupType& g) { g.HandleEntity(typed, index, component); });
}

template <class TEntity>
[[gnu::flatten]] void Context<TEntity>::ReplaceHeld(Entity& entity, int index, IComponent*& held,
                                                    IComponent* component) {
    auto& typed = static_cast<TEntity&>(entity);
    const auto i = static_cast<std::size_t>(index);
    IComponent* previous = held;
    const bool changed = component != previous;  // replacing with the held instance pools nothing
    held = component;
    ComponentPool& pool = shared_->pools[i];
    try {
        ForEachGroup(groupsForIndex_[i], [&](GroupType& g) { g.UpdateEntity(typed, index, previous, component); });
    } catch (...) {
        if (changed) pool.PushUnchecked(previous);
        throw;
    }
    if (changed) pool.PushUnchecked(previous);
}

template <class TEntity>
void Context<TEntity>::OnEntityReleased(Entity& entity) {
    if (entity.isEnabled() || entity.reusable_) return;
    entity.reusable_ = true;
    reusable_.push_back(static_cast<TEntity*>(&entity));
}

template <class TEntity>
void Context<TEntity>::OnDestroyEntity(Entity& entity) {
    auto& typed = static_cast<TEntity&>(entity);
    entities_.Remove(typed);
    // The context lets go of the entity whatever an observer throws meanwhile.
    try {
        typed.enabled_ = false;
        RemoveComponentsOf(typed);
        if (!groupsMatchingEmpty_.empty())
            ForEachGroup(groupsMatchingEmpty_, [&](GroupType& g) { g.HandleEntity(typed, -1, nullptr); });
    } catch (...) {
        ReleaseByContext(typed);
        throw;
    }
    ReleaseByContext(typed);
}

template <class TEntity>
void Context<TEntity>::RemoveComponentsOf(TEntity& entity) {
    // Only the indices the entity holds, in index order. Every component goes, even when a
    // listener throws; the first exception follows.
    std::exception_ptr first;
    entity.ForEachHeldIndex([&](int index) {
        try {
            RemoveComponentOf(entity, index);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    });
    if (first) std::rethrow_exception(first);
}

template <class TEntity>
void Context<TEntity>::RemoveComponentOf(TEntity& entity, int index) {
    // What Entity::RemoveComponent does after its checks, with the groups told directly.
    const auto i = static_cast<std::size_t>(index);
    IComponent*& held = shared_->columns[i].At(entity.slot_);
    IComponent* previous = held;
    held = nullptr;
    entity.ClearBit(index);
    --entity.componentCount_;
    ComponentPool& pool = shared_->pools[i];
    try {
        ForEachGroup(groupsForIndex_[i], [&](GroupType& g) { g.HandleEntity(entity, index, previous); });
    } catch (...) {
        pool.PushUnchecked(previous);
        throw;
    }
    pool.PushUnchecked(previous);
}

template <class TEntity>
void Context<TEntity>::ReleaseByContext(TEntity& entity) {
    if (entity.tracked_) [[likely]] {
        entity.ref_.counter.Release(this);
        if (entity.ref_.counter.retainCount() == 0) Context::OnEntityReleased(entity);
    } else {
        entity.Release(this);
    }
}

template <class TEntity>
void Context<TEntity>::DiscardComponent(IComponent* instance) {
    if (instance == nullptr || IsSharedComponentInstance(instance)) return;
    // Failure path only: keep an instance that something of this context still holds.
    bool held = false;
    for (const auto& column : shared_->columns)
        column.ForEachHeld([&](std::uint32_t, IComponent* c) { held = held || c == instance; });
    if (held) return;
    for (const auto& pool : shared_->pools)
        if (pool.Contains(instance)) return;
    for (auto& made : shared_->instances) {
        if (made.Owns(instance)) {
            made.Recycle(instance);
            return;
        }
    }
    delete instance;
}

}  // namespace ecs
