#pragma once
// Entity indices: find entities by a key instead of scanning a group. Each index is fed by one
// group and a key getter that receives the entity and the component carried by the group's event
// (nullptr while the index takes in the group's current entities, so a getter reads the entity
// then). An index retains every entity it lists, once, and releases only what it retained.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "platform/ecs/Group.h"

namespace ecs {

// What a context keeps of its indices: a name, and activation (subscribe to the group and take
// in its entities) and deactivation (unsubscribe and release everything).
class IEntityIndex {
public:
    virtual ~IEntityIndex() = default;
    virtual const std::string& name() const = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

// The set of entities of one key of a multi index, in listing order, with a hash set beside the
// order so that listing many entities under one key stays linear. It is the index's own
// container: it follows later changes, and the caller only reads it.
template <class TEntity>
class EntitySet {
public:
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }
    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    bool Contains(const TEntity* entity) const { return members_.count(entity) != 0; }
    const std::vector<TEntity*>& entities() const { return items_; }

    // Index use.
    bool Insert(TEntity* entity) {
        if (!members_.insert(entity).second) return false;
        try {
            items_.push_back(entity);
        } catch (...) {
            members_.erase(entity);
            throw;
        }
        return true;
    }
    bool Erase(const TEntity* entity) {
        if (members_.erase(entity) == 0) return false;
        items_.erase(std::find(items_.begin(), items_.end(), entity));
        return true;
    }
    void Clear() {
        members_.clear();
        items_.clear();
    }

private:
    std::vector<TEntity*> items_;
    std::unordered_set<const TEntity*> members_;
};

namespace detail {
template <class TKey>
std::string DefaultKeyText(const TKey& key) {
    if constexpr (fmt::is_formattable<TKey>::value)
        return fmt::format("{}", key);
    else
        return "<key>";
}
}  // namespace detail

// Shared machinery of both kinds: the group subscription and the key getters.
template <class TEntity, class TKey>
class AbstractEntityIndex : public IEntityIndex {
public:
    using KeyGetter = std::function<TKey(TEntity&, IComponent*)>;
    using KeysGetter = std::function<std::vector<TKey>(TEntity&, IComponent*)>;
    using GroupType = Group<TEntity>;

    ~AbstractEntityIndex() override = default;
    AbstractEntityIndex(const AbstractEntityIndex&) = delete;
    AbstractEntityIndex& operator=(const AbstractEntityIndex&) = delete;

    const std::string& name() const override { return name_; }
    GroupType& group() const { return *group_; }

    // Takes in the group's current entities, then follows its changes. When taking in fails (two
    // existing entities with one primary key) nothing stays listed or subscribed.
    void Activate() override {
        if (active_) return;
        try {
            for (TEntity* e : group_->GetEntities()) AddEntity(*e, nullptr);
        } catch (...) {
            Clear();
            throw;
        }
        active_ = true;
        group_->OnEntityAdded.template AddMember<&AbstractEntityIndex::OnAdded>(this);
        group_->OnEntityRemoved.template AddMember<&AbstractEntityIndex::OnRemoved>(this);
    }

    void Deactivate() override {
        if (!active_) return;
        active_ = false;
        group_->OnEntityAdded.Remove(
            GroupType::ChangeSignal::Listener::template Bind<&AbstractEntityIndex::OnAdded>(this));
        group_->OnEntityRemoved.Remove(
            GroupType::ChangeSignal::Listener::template Bind<&AbstractEntityIndex::OnRemoved>(this));
        Clear();
    }

    bool isActive() const { return active_; }

    // How a key reads in messages; by default fmt's text of the key when it has one.
    void keyText(std::function<std::string(const TKey&)> text) { keyText_ = std::move(text); }
    std::string KeyText(const TKey& key) const { return keyText_ ? keyText_(key) : detail::DefaultKeyText(key); }

protected:
    AbstractEntityIndex(std::string name, GroupType& group, KeyGetter getKey)
        : name_(std::move(name)), group_(&group), getKey_(std::move(getKey)), alive_(group.contextAlive()) {}
    AbstractEntityIndex(std::string name, GroupType& group, KeysGetter getKeys)
        : name_(std::move(name)), group_(&group), getKeys_(std::move(getKeys)), alive_(group.contextAlive()) {}

    // Derived destructors call this: an index that outlives nothing releases what it holds.
    void DeactivateIfContextAlive() {
        if (!alive_.expired()) Deactivate();
    }

    std::vector<TKey> Keys(TEntity& entity, IComponent* component) const {
        if (getKeys_) return getKeys_(entity, component);
        return {getKey_(entity, component)};
    }

    virtual void AddEntity(TEntity& entity, IComponent* component) = 0;
    virtual void RemoveEntity(TEntity& entity, IComponent* component) = 0;
    virtual void Clear() = 0;

private:
    void OnAdded(GroupType&, TEntity& entity, int, IComponent* component) { AddEntity(entity, component); }
    void OnRemoved(GroupType&, TEntity& entity, int, IComponent* component) { RemoveEntity(entity, component); }

    std::string name_;
    GroupType* group_;
    KeyGetter getKey_;
    KeysGetter getKeys_;
    std::function<std::string(const TKey&)> keyText_;
    std::weak_ptr<void> alive_;
    bool active_ = false;
};

// One entity per key. Listing a second entity under a listed key throws EntityIndexException
// ("Entity for key '<key>' already exists!" / "Only one entity for a primary key is allowed.")
// before anything changes. On removal a key is unlisted only when the entity listed under it is
// the one leaving. With a keys getter, one entity is listed under several keys.
template <class TEntity, class TKey, class Hash = std::hash<TKey>, class KeyEqual = std::equal_to<TKey>>
class PrimaryEntityIndex : public AbstractEntityIndex<TEntity, TKey> {
    using Base = AbstractEntityIndex<TEntity, TKey>;

public:
    // Activates at once: the group's current entities are listed.
    PrimaryEntityIndex(std::string name, Group<TEntity>& group, typename Base::KeyGetter getKey)
        : Base(std::move(name), group, std::move(getKey)) {
        this->Activate();
    }
    PrimaryEntityIndex(std::string name, Group<TEntity>& group, typename Base::KeysGetter getKeys)
        : Base(std::move(name), group, std::move(getKeys)) {
        this->Activate();
    }
    ~PrimaryEntityIndex() override { this->DeactivateIfContextAlive(); }

    bool HasEntity(const TKey& key) const { return index_.find(key) != index_.end(); }
    // The entity listed under `key`, or nullptr.
    TEntity* GetEntity(const TKey& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : it->second;
    }
    int count() const { return static_cast<int>(index_.size()); }

protected:
    void AddEntity(TEntity& entity, IComponent* component) override {
        std::vector<TKey> keys = this->Keys(entity, component);
        for (const TKey& key : keys) {
            auto it = index_.find(key);
            if (it != index_.end() && it->second != &entity)
                throw EntityIndexException("Entity for key '" + this->KeyText(key) + "' already exists!",
                                           "Only one entity for a primary key is allowed.");
        }
        for (TKey& key : keys)
            if (index_.emplace(std::move(key), &entity).second && ++listings_[&entity] == 1) entity.Retain(this);
    }

    void RemoveEntity(TEntity& entity, IComponent* component) override {
        for (const TKey& key : this->Keys(entity, component)) {
            auto it = index_.find(key);
            if (it == index_.end() || it->second != &entity) continue;  // listed is another entity
            index_.erase(it);
            auto held = listings_.find(&entity);
            if (held != listings_.end() && --held->second == 0) {
                listings_.erase(held);
                entity.Release(this);
            }
        }
    }

    void Clear() override {
        index_.clear();
        std::vector<TEntity*> held;
        held.reserve(listings_.size());
        for (const auto& [e, n] : listings_) held.push_back(e);
        listings_.clear();
        for (TEntity* e : held) e->Release(this);
    }

private:
    std::unordered_map<TKey, TEntity*, Hash, KeyEqual> index_;
    std::unordered_map<TEntity*, int> listings_;  // how many keys list each retained entity
};

// Many entities per key (a set per key, in listing order). With a keys getter, one entity is
// listed under each of its keys. GetEntities(key) creates, keeps and returns an empty set for a
// key no entity has.
template <class TEntity, class TKey, class Hash = std::hash<TKey>, class KeyEqual = std::equal_to<TKey>>
class EntityIndex : public AbstractEntityIndex<TEntity, TKey> {
    using Base = AbstractEntityIndex<TEntity, TKey>;

public:
    EntityIndex(std::string name, Group<TEntity>& group, typename Base::KeyGetter getKey)
        : Base(std::move(name), group, std::move(getKey)) {
        this->Activate();
    }
    EntityIndex(std::string name, Group<TEntity>& group, typename Base::KeysGetter getKeys)
        : Base(std::move(name), group, std::move(getKeys)) {
        this->Activate();
    }
    ~EntityIndex() override { this->DeactivateIfContextAlive(); }

    // The index's own set for `key` (made empty and kept when new).
    const EntitySet<TEntity>& GetEntities(const TKey& key) { return index_[key]; }
    // The set when the key has one, else nullptr; creates nothing.
    const EntitySet<TEntity>* FindEntities(const TKey& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second;
    }

protected:
    void AddEntity(TEntity& entity, IComponent* component) override {
        for (const TKey& key : this->Keys(entity, component))
            if (index_[key].Insert(&entity) && ++listings_[&entity] == 1) entity.Retain(this);
    }

    void RemoveEntity(TEntity& entity, IComponent* component) override {
        for (const TKey& key : this->Keys(entity, component)) {
            auto it = index_.find(key);
            if (it == index_.end() || !it->second.Erase(&entity)) continue;
            auto held = listings_.find(&entity);
            if (held != listings_.end() && --held->second == 0) {
                listings_.erase(held);
                entity.Release(this);
            }
        }
    }

    void Clear() override {
        for (auto& [key, set] : index_) set.Clear();  // sets handed out stay valid, now empty
        std::vector<TEntity*> held;
        held.reserve(listings_.size());
        for (const auto& [e, n] : listings_) held.push_back(e);
        listings_.clear();
        for (TEntity* e : held) e->Release(this);
    }

private:
    std::unordered_map<TKey, EntitySet<TEntity>, Hash, KeyEqual> index_;
    std::unordered_map<TEntity*, int> listings_;  // how many keys list each retained entity
};

}  // namespace ecs
