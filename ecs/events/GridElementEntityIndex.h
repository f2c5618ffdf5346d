#pragma once
// The game context's index of grid elements by cell ("GridElementEntityIndex"): one key per cell
// an element covers, over the entities with GridElementPosition and GridElementDefinition that are
// not Destroyed. A cell holds one element per grid and layer.
//
// The key is the exact (grid, x, y, layer) tuple: the 32-bit hash code that GetGridElementHashCode
// gives collides for different cells, (0,0,31,0) and (0,1,0,0) for one, so it is used only as the
// key's text in the duplicate-key message. Each element's keys are remembered when it is listed
// and taken off as remembered, so a size change while listed cannot leave stale cells behind.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "ecs/ValueTypes.h"
#include "ecs/gen/GameFwd.gen.h"
#include "platform/ecs/EntityIndex.h"

struct GridElementKey {
    int gridId = 0;
    int x = 0;
    int y = 0;
    int layer = 0;
    bool operator==(const GridElementKey&) const = default;
};

struct GridElementKeyHash {
    std::size_t operator()(const GridElementKey& k) const noexcept;
};

class GridElementEntityIndex final : public ecs::IEntityIndex {
public:
    explicit GridElementEntityIndex(GameContext& context);
    ~GridElementEntityIndex() override;
    GridElementEntityIndex(const GridElementEntityIndex&) = delete;
    GridElementEntityIndex& operator=(const GridElementEntityIndex&) = delete;

    // The 32-bit key formula, computed with wrapping: (((23*31 + gridId)*31 + x)*31 + y)*31 + layer.
    static int GetGridElementHashCode(int gridId, Vector2Int cell, int layer);

    // The element covering `cell` on `layer` of grid `gridId`, or nullptr.
    GameEntity* GetEntityAtGridCell(int gridId, int layer, Vector2Int cell) const;

    // The keys an element covers: its cells (position + (j, i)), rows first, on its layer. The grid
    // id and position are read from `component` when it is one of them (the one the group's event
    // carries), else from the entity; the size from the entity, (1, 1) without GridElementSize.
    static std::vector<GridElementKey> GetKeys(GameEntity& entity, ecs::IComponent* component);

    const std::string& name() const override { return name_; }
    void Activate() override;
    void Deactivate() override;
    int count() const { return static_cast<int>(index_.size()); }

private:
    using GroupType = ecs::Group<GameEntity>;
    void OnAdded(GroupType&, GameEntity& entity, int, ecs::IComponent* component) { AddEntity(entity, component); }
    void OnRemoved(GroupType&, GameEntity& entity, int, ecs::IComponent*) { RemoveEntity(entity); }
    void AddEntity(GameEntity& entity, ecs::IComponent* component);
    void RemoveEntity(GameEntity& entity);
    void Clear();

    std::string name_;
    GroupType* group_;
    std::weak_ptr<void> alive_;
    bool active_ = false;
    std::unordered_map<GridElementKey, GameEntity*, GridElementKeyHash> index_;
    std::unordered_map<GameEntity*, std::vector<GridElementKey>> listed_;  // each retained element's keys
};
