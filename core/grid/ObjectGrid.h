#pragma once
// A layered occupancy grid for objects that cover one or more cells of a board, with change
// listeners per cell and for the whole grid. T is a nullable handle (a pointer or a shared
// pointer); T{} is the empty cell. Every layer has the same size. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/grid/IObjectGridView.h"
#include "core/logging/Dbg.h"
#include "core/utils/OrderedMap.h"
#include "platform/engine/Math.h"

namespace grid_detail {
// A new random 128-bit identifier as 32 lower-case hex digits in groups of 8-4-4-4-12.
std::string NewListenerId();
}  // namespace grid_detail

template <class T>
class ObjectGrid {
public:
    using CellChangedDelegate = std::function<void(int layer, engine::Vector2Int position)>;

    // Negative counts are logged and taken as 0 (a grid without cells).
    ObjectGrid(int layers, engine::Vector2Int gridSize, std::shared_ptr<IObjectGridView> view)
        : layers_(layers), gridSize_(gridSize), view_(std::move(view)) {
        if (layers_ < 0 || gridSize_.x < 0 || gridSize_.y < 0) {
            Dbg::LogError<ObjectGrid>("A grid needs non-negative layer and cell counts; made an empty one");
            layers_ = 0;
            gridSize_ = {};
        }
        const std::size_t cells = static_cast<std::size_t>(layers_) * CellsPerLayer();
        grid_.assign(cells, T{});
        listenerGrid_.resize(cells);
    }

    engine::Vector2Int Size() const { return gridSize_; }
    IObjectGridView* View() const { return view_.get(); }
    int Layers() const { return layers_; }

    // Places `obj` on every cell of the area when the layer is valid and every cell lies on the
    // grid and is empty; else changes nothing. Each cell is stored, then its listeners and the
    // any-listeners run, before the next one. An area without cells succeeds and changes nothing.
    bool TrySet(int layer, engine::Vector2Int position, engine::Vector2Int size, T obj) {
        if (!ValidateLayer(layer)) return false;
        if (!AllCells(position, size, [&](engine::Vector2Int cell) { return ValidatePosition(cell); })) return false;
        if (!AllCells(position, size, [&](engine::Vector2Int cell) { return grid_[Index(layer, cell)] == T{}; }))
            return false;
        AllCells(position, size, [&](engine::Vector2Int cell) {
            grid_[Index(layer, cell)] = obj;
            DispatchCellChanged(layer, cell);
            DispatchAnyCellChanged(layer, cell);
            return true;
        });
        return true;
    }

    // True when the layer is valid and every cell of the area lies on the grid and is empty.
    bool IsEmpty(int layer, engine::Vector2Int position, engine::Vector2Int objSize) const {
        if (!ValidateLayer(layer)) return false;
        return AllCells(position, objSize, [&](engine::Vector2Int cell) {
            return ValidatePosition(cell) && grid_[Index(layer, cell)] == T{};
        });
    }

    // The object on the cell, or empty for an invalid layer or position.
    T Get(int layer, engine::Vector2Int position) const {
        if (!Validate(layer, position)) return T{};
        return grid_[Index(layer, position)];
    }

    // Empties every cell of the area, dispatching as TrySet does, and returns the object of the
    // last cell. An invalid layer, a cell off the grid or an area without cells change nothing
    // and give empty.
    T Remove(int layer, engine::Vector2Int position, engine::Vector2Int size) {
        if (!ValidateLayer(layer) || size.x <= 0 || size.y <= 0) return T{};
        if (!AllCells(position, size, [&](engine::Vector2Int cell) { return ValidatePosition(cell); })) return T{};
        T last{};
        AllCells(position, size, [&](engine::Vector2Int cell) {
            last = std::exchange(grid_[Index(layer, cell)], T{});
            DispatchCellChanged(layer, cell);
            DispatchAnyCellChanged(layer, cell);
            return true;
        });
        return last;
    }

    // The cells of the area row by row (y outer, x inner).
    static std::vector<engine::Vector2Int> GetGridPositions(engine::Vector2Int position, engine::Vector2Int size) {
        std::vector<engine::Vector2Int> cells;
        if (size.x <= 0 || size.y <= 0) return cells;
        cells.reserve(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
        for (int32_t y = 0; y < size.y; ++y)
            for (int32_t x = 0; x < size.x; ++x)
                cells.push_back({static_cast<int32_t>(static_cast<int64_t>(position.x) + x),
                                 static_cast<int32_t>(static_cast<int64_t>(position.y) + y)});
        return cells;
    }

    bool Validate(int layer, engine::Vector2Int position) const {
        return ValidateLayer(layer) && ValidatePosition(position);
    }
    bool ValidateLayer(int layer) const { return layer >= 0 && layer < layers_; }
    bool ValidatePosition(engine::Vector2Int position) const {
        return position.x >= 0 && position.x < gridSize_.x && position.y >= 0 && position.y < gridSize_.y;
    }

    std::string AddAnyListener(CellChangedDelegate callback) {
        std::string id = grid_detail::NewListenerId();
        anyListeners_.insert_or_assign(id, std::move(callback));
        return id;
    }
    void RemoveAnyListener(const std::string& id) { anyListeners_.erase(id); }

    // An invalid layer or position is logged and gives an empty id (no listener is kept).
    std::string AddListener(int layer, engine::Vector2Int position, CellChangedDelegate callback) {
        if (!Validate(layer, position)) {
            Dbg::LogError<ObjectGrid>("AddListener: the layer or the cell is not on the grid");
            return {};
        }
        auto& map = listenerGrid_[Index(layer, position)];
        if (!map) map = std::make_unique<ListenerMap>();
        std::string id = grid_detail::NewListenerId();
        map->insert_or_assign(id, std::move(callback));
        return id;
    }
    // An unknown id, a cell without listeners or an invalid cell do nothing.
    void RemoveListener(int layer, engine::Vector2Int position, const std::string& id) {
        if (!Validate(layer, position)) return;
        if (auto& map = listenerGrid_[Index(layer, position)]) map->erase(id);
    }

    void DispatchCellChanged(int layer, engine::Vector2Int position) {
        if (!Validate(layer, position)) return;
        if (const auto& map = listenerGrid_[Index(layer, position)]) Call(*map, layer, position);
    }
    void DispatchAnyCellChanged(int layer, engine::Vector2Int position) { Call(anyListeners_, layer, position); }

private:
    using ListenerMap = OrderedMap<std::string, CellChangedDelegate>;

    // Calls `f` on the cells of the area in GetGridPositions order, without building the list,
    // until it returns false; true when every call did (and for an area without cells).
    template <class F>
    static bool AllCells(engine::Vector2Int position, engine::Vector2Int size, F&& f) {
        for (int32_t y = 0; y < size.y; ++y)
            for (int32_t x = 0; x < size.x; ++x)
                if (!f(engine::Vector2Int{static_cast<int32_t>(static_cast<int64_t>(position.x) + x),
                                          static_cast<int32_t>(static_cast<int64_t>(position.y) + y)}))
                    return false;
        return true;
    }

    std::size_t CellsPerLayer() const {
        return static_cast<std::size_t>(gridSize_.x) * static_cast<std::size_t>(gridSize_.y);
    }
    std::size_t Index(int layer, engine::Vector2Int position) const {
        return static_cast<std::size_t>(layer) * CellsPerLayer() +
               static_cast<std::size_t>(position.y) * static_cast<std::size_t>(gridSize_.x) +
               static_cast<std::size_t>(position.x);
    }

    // In the map's order. Each callback is copied before it runs, so a listener that changes the
    // map (which callers must not do) cannot free the code that is running.
    static void Call(const ListenerMap& map, int layer, engine::Vector2Int position) {
        for (std::size_t i = 0; i < map.size(); ++i) {
            CellChangedDelegate callback = (map.begin() + static_cast<std::ptrdiff_t>(i))->second;
            if (callback) callback(layer, position);
        }
    }

    std::vector<std::unique_ptr<ListenerMap>> listenerGrid_;  // per layer and cell; made with the first listener
    ListenerMap anyListeners_;
    std::vector<T> grid_;  // per layer, row by row
    int layers_;
    engine::Vector2Int gridSize_;
    std::shared_ptr<IObjectGridView> view_;
};
