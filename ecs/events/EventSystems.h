#pragma once
// The four kinds of event system, which deliver a component's changes to the listeners that views
// and screens register in listener components. Each is a reactive system of the framework: its
// collector gathers from the moment it is made; at each run the gathered entities that pass the
// filter form the batch, the collector is cleared, and the batch is delivered:
//
//   added        X added or replaced      has X and XListener           the entity's own listeners
//   removed      X removed or replaced    lacks X, has XRemovedListener the entity's own listeners
//   any added    X added or replaced      has X                         those of every AnyXListener holder
//   any removed  X removed or replaced    lacks X                       those of every AnyXRemovedListener holder
//
// A listener list is copied into the system's buffer before any of it is called, so a listener
// that registers or deregisters during a delivery changes only later copies; the holders of an
// "any" listener component are likewise copied once per delivered entity. Nothing is caught: an
// exception from a listener ends the run, and the rest of the batch is lost (the collector was
// cleared before the first call); the batch is still released.
//
// When a listener takes X or a listener component off an entity that comes later in the same
// delivery, that entity (or that listener holder) is skipped rather than failing.
#include <string>
#include <utility>
#include <vector>

#include "ecs/events/EventsErrors.h"
#include "ecs/events/Feature.h"
#include "platform/ecs/EcsErrors.h"
#include "platform/ecs/Systems.h"

namespace events {

template <class TEntity, class TListenerComponent, class TListener>
class EventSystemBase : public ecs::ReactiveSystem<TEntity>, public INamedSystem {
public:
    using ecs::ReactiveSystem<TEntity>::Execute;

protected:
    EventSystemBase(ecs::Context<TEntity>& context, ecs::TriggerOnEvent<TEntity> trigger, int componentIndex,
                    int listenerIndex)
        : ecs::ReactiveSystem<TEntity>(context, std::move(trigger)),
          componentIndex_(componentIndex),
          listenerIndex_(listenerIndex) {}

    bool HasListened(const TEntity& entity) const { return entity.HasComponent(componentIndex_); }
    bool HasListenerList(const TEntity& entity) const { return entity.HasComponent(listenerIndex_); }

    // Empties the buffer and copies into it the list of `holder`'s listener component; false when
    // the holder no longer has that component.
    bool CopyListeners(const TEntity& holder) {
        listenerBuffer_.clear();
        if (!HasListenerList(holder)) return false;
        const auto& list = holder.template GetComponent<TListenerComponent>(listenerIndex_)->value;
        if (list) listenerBuffer_.assign(list->begin(), list->end());
        for (TListener* l : listenerBuffer_)
            if (l == nullptr) throw NullListenerException(holder.ComponentName(listenerIndex_), holder.ToString());
        return true;
    }

    const int componentIndex_;
    const int listenerIndex_;
    std::vector<TListener*> listenerBuffer_;
};

// X added or replaced: the entity's own XListener list, with X's current fields.
template <class TEntity, class TComponent, class TListenerComponent, class TListener>
class AddedEventSystem : public EventSystemBase<TEntity, TListenerComponent, TListener> {
    using Base = EventSystemBase<TEntity, TListenerComponent, TListener>;

public:
    using ecs::ReactiveSystem<TEntity>::Execute;

protected:
    AddedEventSystem(ecs::Context<TEntity>& context, const ecs::Matcher<TEntity>& matcher, int componentIndex,
                     int listenerIndex)
        : Base(context, ecs::Added(matcher), componentIndex, listenerIndex) {}

    virtual void Call(TListener& listener, TEntity& entity, const TComponent& component) = 0;

    bool Filter(TEntity& entity) override { return this->HasListened(entity) && this->HasListenerList(entity); }

    void Execute(std::vector<TEntity*>& entities) override {
        for (TEntity* entity : entities) {
            if (!this->HasListened(*entity)) continue;
            const TComponent& component = *entity->template GetComponent<TComponent>(this->componentIndex_);
            if (!this->CopyListeners(*entity)) continue;
            for (TListener* listener : this->listenerBuffer_) Call(*listener, *entity, component);
        }
    }
};

// X removed: the entity's own XRemovedListener list.
template <class TEntity, class TListenerComponent, class TListener>
class RemovedEventSystem : public EventSystemBase<TEntity, TListenerComponent, TListener> {
    using Base = EventSystemBase<TEntity, TListenerComponent, TListener>;

public:
    using ecs::ReactiveSystem<TEntity>::Execute;

protected:
    RemovedEventSystem(ecs::Context<TEntity>& context, const ecs::Matcher<TEntity>& matcher, int componentIndex,
                       int listenerIndex)
        : Base(context, ecs::Removed(matcher), componentIndex, listenerIndex) {}

    virtual void Call(TListener& listener, TEntity& entity) = 0;

    bool Filter(TEntity& entity) override { return !this->HasListened(entity) && this->HasListenerList(entity); }

    void Execute(std::vector<TEntity*>& entities) override {
        for (TEntity* entity : entities) {
            if (!this->CopyListeners(*entity)) continue;
            for (TListener* listener : this->listenerBuffer_) Call(*listener, *entity);
        }
    }
};

// What the two "any" kinds share: the group of the holders of the listener component, fetched
// once, and the buffer its snapshot is copied into.
template <class TEntity, class TListenerComponent, class TListener>
class AnyEventSystemBase : public EventSystemBase<TEntity, TListenerComponent, TListener> {
    using Base = EventSystemBase<TEntity, TListenerComponent, TListener>;

protected:
    AnyEventSystemBase(ecs::Context<TEntity>& context, ecs::TriggerOnEvent<TEntity> trigger, int componentIndex,
                       const ecs::Matcher<TEntity>& listenerMatcher, int listenerIndex)
        : Base(context, std::move(trigger), componentIndex, listenerIndex),
          listeners_(&context.GetGroup(listenerMatcher)) {}

    // Calls `call(listener)` for each listener of each holder, in the holders' group order.
    template <class F>
    void ForEachListener(F&& call) {
        listeners_->GetEntities(entityBuffer_);
        for (TEntity* holder : entityBuffer_) {
            if (!this->CopyListeners(*holder)) continue;
            for (TListener* listener : this->listenerBuffer_) call(*listener);
        }
    }

private:
    ecs::Group<TEntity>* listeners_;
    std::vector<TEntity*> entityBuffer_;
};

// X added or replaced on any entity: every AnyXListener list, with X's current fields.
template <class TEntity, class TComponent, class TListenerComponent, class TListener>
class AnyAddedEventSystem : public AnyEventSystemBase<TEntity, TListenerComponent, TListener> {
    using Base = AnyEventSystemBase<TEntity, TListenerComponent, TListener>;

public:
    using ecs::ReactiveSystem<TEntity>::Execute;

protected:
    AnyAddedEventSystem(ecs::Context<TEntity>& context, const ecs::Matcher<TEntity>& matcher, int componentIndex,
                        const ecs::Matcher<TEntity>& listenerMatcher, int listenerIndex)
        : Base(context, ecs::Added(matcher), componentIndex, listenerMatcher, listenerIndex) {}

    virtual void Call(TListener& listener, TEntity& entity, const TComponent& component) = 0;

    bool Filter(TEntity& entity) override { return this->HasListened(entity); }

    void Execute(std::vector<TEntity*>& entities) override {
        for (TEntity* entity : entities) {
            if (!this->HasListened(*entity)) continue;
            const TComponent& component = *entity->template GetComponent<TComponent>(this->componentIndex_);
            this->ForEachListener([&](TListener& listener) { Call(listener, *entity, component); });
        }
    }
};

// X removed from any entity (also by its destruction): every AnyXRemovedListener list.
template <class TEntity, class TListenerComponent, class TListener>
class AnyRemovedEventSystem : public AnyEventSystemBase<TEntity, TListenerComponent, TListener> {
    using Base = AnyEventSystemBase<TEntity, TListenerComponent, TListener>;

public:
    using ecs::ReactiveSystem<TEntity>::Execute;

protected:
    AnyRemovedEventSystem(ecs::Context<TEntity>& context, const ecs::Matcher<TEntity>& matcher, int componentIndex,
                          const ecs::Matcher<TEntity>& listenerMatcher, int listenerIndex)
        : Base(context, ecs::Removed(matcher), componentIndex, listenerMatcher, listenerIndex) {}

    virtual void Call(TListener& listener, TEntity& entity) = 0;

    bool Filter(TEntity& entity) override { return !this->HasListened(entity); }

    void Execute(std::vector<TEntity*>& entities) override {
        for (TEntity* entity : entities) this->ForEachListener([&](TListener& listener) { Call(listener, *entity); });
    }
};

}  // namespace events
