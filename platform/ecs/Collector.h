#pragma once
// A collector gathers, as an ordered set, the entities for which its groups raised the chosen
// events, from its creation on, and retains each. It yields them in the order in which each was
// first gathered since the last clear; clearing releases them.
#include <memory>
#include <string>
#include <vector>

#include "platform/ecs/Group.h"

namespace ecs {

template <class TEntity>
class Collector {
public:
    using GroupType = Group<TEntity>;

    Collector(GroupType& group, GroupEvent groupEvent) : Collector(std::vector<GroupType*>{&group}, {groupEvent}) {}

    // One event per group; the lists must have the same length (ContextInfoException otherwise).
    Collector(std::vector<GroupType*> groups, std::vector<GroupEvent> groupEvents)
        : groups_(std::move(groups)), events_(std::move(groupEvents)) {
        if (groups_.size() != events_.size() || groups_.empty())
            throw ContextInfoException("Collector",
                                       "a collector needs one group event per group and at least one group");
        for (auto* g : groups_)
            if (g == nullptr) throw ContextInfoException("Collector", "a collector was given no group");
        alive_ = groups_.front()->contextAlive();
        Activate();
    }

    ~Collector() {
        if (!alive_.expired()) Deactivate();
    }

    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    // Starts gathering (nothing when already active).
    void Activate() {
        if (active_) return;
        active_ = true;
        for (std::size_t i = 0; i < groups_.size(); ++i) {
            GroupType& g = *groups_[i];
            const GroupEvent ev = events_[i];
            if (ev == GroupEvent::Added || ev == GroupEvent::AddedOrRemoved)
                g.OnEntityAdded.template AddMember<&Collector::Collect>(this);
            if (ev == GroupEvent::Removed || ev == GroupEvent::AddedOrRemoved)
                g.OnEntityRemoved.template AddMember<&Collector::Collect>(this);
        }
    }

    // Stops gathering and releases what it holds.
    void Deactivate() {
        if (!active_) return;
        active_ = false;
        for (GroupType* g : groups_) {
            g->OnEntityAdded.Remove(Listener());
            g->OnEntityRemoved.Remove(Listener());
        }
        ClearCollectedEntities();
    }

    bool isActive() const { return active_; }
    int count() const { return static_cast<int>(entities_.size()); }
    bool ContainsEntity(const TEntity* entity) const { return entity != nullptr && entities_.Contains(*entity); }

    // Releases every gathered entity and empties the set.
    void ClearCollectedEntities() {
        if (entities_.empty()) return;
        // The list takes the buffer's storage for the next frame.
        entities_.TakeEach(buffer_, [this](TEntity& e) { e.Release(this); });
    }

    std::vector<TEntity*> GetCollectedEntities() const {
        std::vector<TEntity*> out;
        entities_.CopyTo(out);
        return out;
    }
    std::vector<TEntity*>& GetCollectedEntities(std::vector<TEntity*>& buffer) const {
        buffer.clear();
        entities_.CopyTo(buffer);
        return buffer;
    }
    auto begin() { return entities_.begin(); }
    auto end() { return entities_.end(); }

    const std::vector<GroupType*>& groups() const { return groups_; }

    // "Collector(Group(AllOf(Hero)))".
    std::string ToString() const {
        std::string s = "Collector(";
        for (std::size_t i = 0; i < groups_.size(); ++i) s += (i ? ", " : "") + groups_[i]->ToString();
        return s + ")";
    }

private:
    typename GroupType::ChangeSignal::Listener Listener() {
        return GroupType::ChangeSignal::Listener::template Bind<&Collector::Collect>(this);
    }
    void Collect(GroupType&, TEntity& entity, int, IComponent*) {
        if (entities_.Add(&entity)) entity.RetainNew(this);
    }

    std::vector<GroupType*> groups_;
    std::vector<GroupEvent> events_;
    std::weak_ptr<void> alive_;
    detail::EntityList<TEntity> entities_;
    std::vector<TEntity*> buffer_;
    bool active_ = false;
};

}  // namespace ecs
