/*
 * Maps the cells a grid element covers to that element, driven by the events of one entity group.
 * Construction activates the index: entities already in the group are filed first, then the added
 * and removed handlers are connected. `index_` answers the lookups, while `listed_` remembers the
 * keys each element was filed under, and the two change together. An element is retained for as
 * long as it is listed, and removal, deactivation or a failed activation gives that hold back.
 */
#include "ecs/events/GridElementEntityIndex.h"

#include <cstdint>

#include <fmt/format.h>

#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"

namespace {
// Unsigned arithmetic wraps modulo 2^32 where int overflow would be undefined; -1 becomes
// 4294967295.
std::uint32_t Wrap(int value) { return static_cast<std::uint32_t>(value); }

ecs::Group<GameEntity>& ElementGroup(GameContext& context) {
    return context.GetGroup(ecs::AllOf(GameMatcher::GridElementPosition(), GameMatcher::GridElementDefinition())
                                .NoneOf(GameMatcher::Destroyed()));
}
}  // namespace

// Multiplication binds before the xor, so each field is mixed into the scaled hash of those before
// it. Collisions cost only time, as the map compares whole keys.
std::size_t GridElementKeyHash::operator()(const GridElementKey& k) const noexcept {
    std::size_t h = Wrap(k.gridId);
    h = h * 1000003u ^ Wrap(k.x);
    h = h * 1000003u ^ Wrap(k.y);
    h = h * 1000003u ^ Wrap(k.layer);
    return h;
}

int GridElementEntityIndex::GetGridElementHashCode(int gridId, Vector2Int cell, int layer) {
    std::uint32_t h = 23u * 31u + Wrap(gridId);
    h = h * 31u + Wrap(cell.x);
    h = h * 31u + Wrap(cell.y);
    h = h * 31u + Wrap(layer);
    return static_cast<int>(h);
}

GridElementEntityIndex::GridElementEntityIndex(GameContext& context)
    : name_(Contexts::GridElementEntityIndex), group_(&ElementGroup(context)), alive_(group_->contextAlive()) {
    Activate();
}

GridElementEntityIndex::~GridElementEntityIndex() {
    // Once the context's token has expired, neither the group nor the entities are touched.
    if (!alive_.expired()) Deactivate();
}

GameEntity* GridElementEntityIndex::GetEntityAtGridCell(int gridId, int layer, Vector2Int cell) const {
    auto it = index_.find(GridElementKey{gridId, cell.x, cell.y, layer});
    return it == index_.end() ? nullptr : it->second;
}

std::vector<GridElementKey> GridElementEntityIndex::GetKeys(GameEntity& entity, ecs::IComponent* component) {
    const auto* definition = dynamic_cast<const GridElementDefinitionComponent*>(component);
    if (definition == nullptr) definition = &entity.gridElementDefinition();
    const auto* position = dynamic_cast<const GridElementPositionComponent*>(component);
    if (position == nullptr) position = &entity.gridElementPosition();
    // A size of zero or less on either axis gives no keys; the element is then listed and retained
    // without a cell.
    const Vector2Int size = entity.hasGridElementSize() ? entity.gridElementSize().size : Vector2Int{1, 1};
    std::vector<GridElementKey> keys;
    for (int i = 0; i < size.y; ++i)
        for (int j = 0; j < size.x; ++j)
            keys.push_back(GridElementKey{definition->gridId, position->position.x + j, position->position.y + i,
                                          position->position.z});
    return keys;
}

void GridElementEntityIndex::Activate() {
    if (active_) return;
    try {
        for (GameEntity* e : group_->GetEntities()) AddEntity(*e, nullptr);
    } catch (...) {
        // Releases the entities filed before the failure, since a constructor that throws never
        // runs its own destructor.
        Clear();
        throw;
    }
    active_ = true;
    group_->OnEntityAdded.Add(GroupType::ChangeSignal::Listener::Bind<&GridElementEntityIndex::OnAdded>(this));
    group_->OnEntityRemoved.Add(GroupType::ChangeSignal::Listener::Bind<&GridElementEntityIndex::OnRemoved>(this));
}

void GridElementEntityIndex::Deactivate() {
    if (!active_) return;
    active_ = false;
    group_->OnEntityAdded.Remove(GroupType::ChangeSignal::Listener::Bind<&GridElementEntityIndex::OnAdded>(this));
    group_->OnEntityRemoved.Remove(GroupType::ChangeSignal::Listener::Bind<&GridElementEntityIndex::OnRemoved>(this));
    Clear();
}

void GridElementEntityIndex::AddEntity(GameEntity& entity, ecs::IComponent* component) {
    // An entity already listed keeps its old keys, so a move is taken in only after RemoveEntity
    // has run.
    if (listed_.count(&entity) != 0) return;
    std::vector<GridElementKey> keys = GetKeys(entity, component);
    // All keys are checked before the first is stored, so a refused element leaves no cell behind.
    for (const GridElementKey& k : keys) {
        auto it = index_.find(k);
        if (it != index_.end() && it->second != &entity) {
            const int code = GetGridElementHashCode(k.gridId, Vector2Int{k.x, k.y}, k.layer);
            throw ecs::EntityIndexException(fmt::format("Entity for key '{}' already exists!", code),
                                            "Only one entity for a primary key is allowed.");
        }
    }
    for (const GridElementKey& k : keys) index_.emplace(k, &entity);
    listed_.emplace(&entity, std::move(keys));
    entity.Retain(this);
}

void GridElementEntityIndex::RemoveEntity(GameEntity& entity) {
    auto held = listed_.find(&entity);
    if (held == listed_.end()) return;  // never listed: it was refused
    for (const GridElementKey& k : held->second) {
        auto it = index_.find(k);
        if (it != index_.end() && it->second == &entity) index_.erase(it);
    }
    listed_.erase(held);
    entity.Release(this);
}

void GridElementEntityIndex::Clear() {
    index_.clear();
    // The pointers are copied out so that both maps are empty before the first Release.
    std::vector<GameEntity*> held;
    for (const auto& [e, keys] : listed_) held.push_back(e);
    listed_.clear();
    for (GameEntity* e : held) e->Release(this);
}
