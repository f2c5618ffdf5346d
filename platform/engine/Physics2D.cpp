#include "platform/engine/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonLimits.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2DTemplates.h"

namespace engine {

namespace {
constexpr float CELL_SIZE = 2.0f;
// A collider over more cells than this is checked by every query instead of being listed in cells.
constexpr long long MAX_CELLS_PER_COLLIDER = 64;
// A query over more cells than this looks at every collider instead.
constexpr long long MAX_CELLS_PER_QUERY = 256;

std::uint64_t gNextCreationIndex = 1;

int CellOf(float v) {
    const float c = std::floor(v / CELL_SIZE);
    // Far-away shapes share the outermost cells; the exact test still decides.
    return static_cast<int>(std::clamp(c, -1.0e9f, 1.0e9f));
}

std::uint64_t CellKey(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The grid's cells by key: open addressing with linear probing over a power-of-two table. A cell
// whose list empties keeps its slot until the table is rebuilt, which drops the empty ones.
class CellTable {
public:
    using List = std::vector<Collider2D*>;

    List* Find(std::uint64_t key) {
        if (slots_.empty()) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.list < 0) return nullptr;
            if (s.key == key) return &lists_[static_cast<size_t>(s.list)];
        }
    }

    // Every cell's list, empty ones included.
    std::vector<List>& lists() { return lists_; }

    List& Get(std::uint64_t key) {
        if (List* found = Find(key)) return *found;
        if ((lists_.size() + 1) * 2 > slots_.size()) Rebuild();
        size_t i = Home(key);
        while (slots_[i].list >= 0) i = (i + 1) & mask_;
        slots_[i] = {key, static_cast<int>(lists_.size())};
        lists_.emplace_back();
        return lists_.back();
    }

private:
    struct Slot {
        std::uint64_t key = 0;
        int list = -1;
    };

    size_t Home(std::uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_; }

    // Drops the empty cells and sizes the table for twice the rest.
    void Rebuild() {
        std::vector<std::pair<std::uint64_t, List>> kept;
        for (const Slot& s : slots_)
            if (s.list >= 0 && !lists_[static_cast<size_t>(s.list)].empty())
                kept.emplace_back(s.key, std::move(lists_[static_cast<size_t>(s.list)]));
        size_t size = 64;
        while (size < (kept.size() + 1) * 4) size *= 2;
        slots_.assign(size, Slot{});
        mask_ = size - 1;
        lists_.clear();
        for (auto& [key, list] : kept) {
            size_t i = Home(key);
            while (slots_[i].list >= 0) i = (i + 1) & mask_;
            slots_[i] = {key, static_cast<int>(lists_.size())};
            lists_.push_back(std::move(list));
        }
    }

    std::vector<Slot> slots_;
    std::vector<List> lists_;
    size_t mask_ = 0;
};
}  // namespace

// The colliders of one engine: the registered ones, their grid, and the query scratch space.
class Collider2DWorld : public EngineModule {
public:
    static constexpr EnginePhase PHASE = EnginePhase::None;
    static constexpr int RANK = 0;

    void Add(Collider2D* c) {
        c->world_ = this;
        c->index_ = all_.size();
        all_.push_back(c);
        PlaceOne(c);
    }

    void Remove(Collider2D* c) {
        Unlist(c);
        all_[c->index_] = all_.back();
        all_[c->index_]->index_ = c->index_;
        all_.pop_back();
        c->world_ = nullptr;
    }

    void MarkDirty() { dirty_ = true; }

    // Places every collider again when anything may have moved since the last query.
    void Sync() {
        const std::uint64_t changes = Transform::changeCount();
        if (!dirty_ && changes == syncedChanges_) return;
        for (Collider2D* c : all_) PlaceOne(c);
        syncedChanges_ = changes;
        dirty_ = false;
    }

    int Query(Vector2 point, float radius, std::span<Collider2D*> results) {
        Sync();
        hits_.clear();
        ForEachCandidate(point, radius, [&](Collider2D* c) {
            if (c->valid_ && c->Touches(point, radius)) hits_.push_back(c);
            return true;
        });
        // Only the oldest that fit are kept: select them, then order just those.
        const size_t n = std::min(hits_.size(), results.size());
        if (n < hits_.size())
            std::nth_element(hits_.begin(), hits_.begin() + static_cast<std::ptrdiff_t>(n), hits_.end(), Older);
        std::sort(hits_.begin(), hits_.begin() + static_cast<std::ptrdiff_t>(n), Older);
        std::copy_n(hits_.begin(), n, results.begin());
        return static_cast<int>(n);
    }

    // Whether Query with a buffer of `bufferSize` would list `target`: it touches the circle and
    // fewer than `bufferSize` older colliders do. Only the older ones are tested, so a query for
    // an old collider in a young crowd tests almost nothing.
    bool Lists(Vector2 point, float radius, const Collider2D& target, size_t bufferSize) {
        Sync();
        if (target.world_ != this || !target.valid_ || bufferSize == 0 || !target.Touches(point, radius)) return false;
        if (!cellsInOrder_) {
            for (CellTable::List& list : cells_.lists()) std::sort(list.begin(), list.end(), Older);
            cellsInOrder_ = true;
        }
        size_t olderHits = 0;
        // A cell's list is in creation order, so its walk ends at the first collider as young as
        // the target.
        ForEachCandidate(
            point, radius,
            [&](Collider2D* c) {
                if (c->creationIndex_ < target.creationIndex_ && c->valid_ && c->Touches(point, radius)) ++olderHits;
                return olderHits < bufferSize;
            },
            [&](const Collider2D* c) { return c->creationIndex_ >= target.creationIndex_; });
        return olderHits < bufferSize;
    }

private:
    static bool Older(const Collider2D* a, const Collider2D* b) { return a->creationIndex_ < b->creationIndex_; }

    // Calls `visit` once for every collider that may overlap the circle (its cells, or every
    // collider when the circle spans too many cells, then the large ones) until it returns false.
    // `endOfCell`, when given, ends the walk of a cell's list (kept in creation order) at the first
    // collider it holds true for.
    template <class Visit, class EndOfCell = bool (*)(const Collider2D*)>
    void ForEachCandidate(
        Vector2 point, float radius, Visit visit, EndOfCell endOfCell = [](const Collider2D*) { return false; }) {
        if (++stamp_ == 0) {  // wrapped: no collider may keep a stamp that looks current
            for (Collider2D* c : all_) c->stamp_ = 0;
            stamp_ = 1;
        }
        auto consider = [&](Collider2D* c) {
            if (c->stamp_ == stamp_) return true;
            c->stamp_ = stamp_;
            return visit(c);
        };
        const int x0 = CellOf(point.x - radius), x1 = CellOf(point.x + radius);
        const int y0 = CellOf(point.y - radius), y1 = CellOf(point.y + radius);
        const long long cells = (static_cast<long long>(x1) - x0 + 1) * (static_cast<long long>(y1) - y0 + 1);
        if (cells > MAX_CELLS_PER_QUERY) {
            for (Collider2D* c : all_)
                if (!consider(c)) return;
            return;
        }
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                if (const CellTable::List* list = cells_.Find(CellKey(x, y)))
                    for (Collider2D* c : *list) {
                        if (endOfCell(c)) break;
                        if (!consider(c)) return;
                    }
        for (Collider2D* c : large_)
            if (!consider(c)) return;
    }

    void PlaceOne(Collider2D* c) {
        c->valid_ = c->Place();
        if (!c->valid_) {
            Unlist(c);
            return;
        }
        const int x0 = CellOf(c->minX_), x1 = CellOf(c->maxX_);
        const int y0 = CellOf(c->minY_), y1 = CellOf(c->maxY_);
        const bool large =
            (static_cast<long long>(x1) - x0 + 1) * (static_cast<long long>(y1) - y0 + 1) > MAX_CELLS_PER_COLLIDER;
        if (large) {
            if (c->inLarge_) return;
            Unlist(c);
            large_.push_back(c);
            c->inLarge_ = true;
            return;
        }
        if (!c->inLarge_ && x0 == c->cellX0_ && x1 == c->cellX1_ && y0 == c->cellY0_ && y1 == c->cellY1_) return;
        Unlist(c);
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) cells_.Get(CellKey(x, y)).push_back(c);
        cellsInOrder_ = false;
        c->cellX0_ = x0;
        c->cellX1_ = x1;
        c->cellY0_ = y0;
        c->cellY1_ = y1;
    }

    // Takes the collider out of the grid (its cells or the large list).
    void Unlist(Collider2D* c) {
        if (c->inLarge_) {
            large_.erase(std::find(large_.begin(), large_.end(), c));
            c->inLarge_ = false;
        }
        for (int x = c->cellX0_; x <= c->cellX1_; ++x)
            for (int y = c->cellY0_; y <= c->cellY1_; ++y) {
                CellTable::List* list = cells_.Find(CellKey(x, y));
                if (!list) continue;
                if (const auto at = std::find(list->begin(), list->end(), c); at != list->end()) {
                    cellsInOrder_ = false;
                    *at = list->back();
                    list->pop_back();
                }
            }
        c->cellX0_ = c->cellY0_ = 0;
        c->cellX1_ = c->cellY1_ = -1;
    }

    std::vector<Collider2D*> all_;
    std::vector<Collider2D*> large_;
    CellTable cells_;
    std::vector<Collider2D*> hits_;
    std::uint64_t syncedChanges_ = 0;
    std::uint32_t stamp_ = 0;
    bool dirty_ = false;
    bool cellsInOrder_ = true;  // every cell's list is in creation order
};

// ---- colliders ---------------------------------------------------------------------------------

Collider2D::Collider2D() : creationIndex_(gNextCreationIndex++) {}

Collider2D::~Collider2D() {
    if (world_) world_->Remove(this);
}

void Collider2D::OnEnable() { sceneObject().engine().module<Collider2DWorld>().Add(this); }

void Collider2D::OnDisable() {
    if (world_) world_->Remove(this);
}

void Collider2D::ShapeChanged() {
    if (world_) world_->MarkDirty();
}

void Collider2D::offset(Vector2 value) {
    offset_ = value;
    ShapeChanged();
}

bool Collider2D::OverlapsCircle(Vector2 point, float radius) {
    if (!Finite(point) || !std::isfinite(radius) || radius < 0.0f) return false;
    return Place() && Touches(point, radius);
}

bool Collider2D::Place() {
    const Vector3 p = transform().position();
    const Vector3 s = transform().lossyScale();
    const Vector2 scale{s.x, s.y};
    const Vector2 centre{p.x + offset_.x * s.x, p.y + offset_.y * s.y};
    bool ok = Finite(centre) && Finite(scale);
    if (ok) {
        centre_ = centre;
        Vector2 half;
        ok = PlaceShape(scale, half);
        if (ok) {
            minX_ = centre.x - half.x;
            maxX_ = centre.x + half.x;
            minY_ = centre.y - half.y;
            maxY_ = centre.y + half.y;
        }
    }
    if (!ok && !reportedInvalid_)
        Log::Error(
            fmt::format("The collider of \"{}\" has a shape or placement that is negative or not finite; "
                        "queries leave it out",
                        sceneObject().name()));
    reportedInvalid_ = !ok;
    return ok;
}

void CircleCollider2D::radius(float value) {
    radius_ = value;
    ShapeChanged();
}

bool CircleCollider2D::PlaceShape(Vector2 scale, Vector2& halfExtents) {
    const float r = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
    if (!std::isfinite(r) || radius_ < 0.0f) return false;
    worldRadius_ = r;
    halfExtents = {r, r};
    return true;
}

bool CircleCollider2D::Touches(Vector2 point, float radius) const {
    const float dx = point.x - centre_.x, dy = point.y - centre_.y;
    const float reach = worldRadius_ + radius;
    return dx * dx + dy * dy <= reach * reach;
}

void BoxCollider2D::size(Vector2 value) {
    size_ = value;
    ShapeChanged();
}

bool BoxCollider2D::PlaceShape(Vector2 scale, Vector2& halfExtents) {
    const Vector2 half{size_.x * std::fabs(scale.x) * 0.5f, size_.y * std::fabs(scale.y) * 0.5f};
    if (!Finite(half) || size_.x < 0.0f || size_.y < 0.0f) return false;
    half_ = half;
    halfExtents = half;
    return true;
}

bool BoxCollider2D::Touches(Vector2 point, float radius) const {
    const float dx = std::max(std::fabs(point.x - centre_.x) - half_.x, 0.0f);
    const float dy = std::max(std::fabs(point.y - centre_.y) - half_.y, 0.0f);
    return dx * dx + dy * dy <= radius * radius;
}

// ---- queries -----------------------------------------------------------------------------------

int Physics2D::OverlapCircle(Vector2 point, float radius, std::span<Collider2D*> results) {
    if (!Finite(point) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error(
            fmt::format("OverlapCircle at {} with radius {} finds nothing: the circle is not finite or "
                        "its radius is negative",
                        point.ToString(), radius));
        return 0;
    }
    Engine* engine = Engine::current();
    if (!engine || results.empty()) return 0;
    return engine->module<Collider2DWorld>().Query(point, radius, results);
}

bool Physics2D::OverlapCircleLists(Vector2 point, float radius, const Collider2D& target, int bufferSize) {
    if (!Finite(point) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error(
            fmt::format("OverlapCircleLists at {} with radius {} finds nothing: the circle is not finite or "
                        "its radius is negative",
                        point.ToString(), radius));
        return false;
    }
    Engine* engine = Engine::current();
    if (!engine || bufferSize <= 0) return false;
    return engine->module<Collider2DWorld>().Lists(point, radius, target, static_cast<size_t>(bufferSize));
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    Collider2D* first = nullptr;
    OverlapCircle(point, 0.0f, std::span<Collider2D*>(&first, 1));
    return first;
}

// ---- templates ---------------------------------------------------------------------------------

namespace detail {

namespace {
Vector2 ReadPair(const TemplateFields& f, std::string_view key, Vector2 fallback) {
    const auto it = f.json().find(key);
    if (it == f.json().end()) return fallback;
    auto number = [&](size_t i) {
        const auto& v = (*it)[i];
        const auto x = v.is_number() ? JsonNumberAsFloat(v.get<double>()) : std::nullopt;
        if (!x) throw TemplateException(fmt::format("member \"{}\" is not an array of 2 numbers", key));
        return *x;
    };
    if (!it->is_array() || it->size() != 2)
        throw TemplateException(fmt::format("member \"{}\" is not an array of 2 numbers", key));
    return {number(0), number(1)};
}

void ReadCollider(Collider2D& c, const TemplateFields& f) {
    c.offset(ReadPair(f, "offset", c.offset()));
    c.enabled(f.Bool("enabled", c.enabled()));
}
}  // namespace

void AddPhysicsBehaviourTypes(std::map<std::string, BehaviourRegistry::Factory, std::less<>>& types) {
    types["CircleCollider2D"] = [](SceneObject& o, const TemplateFields& f) {
        auto* c = o.AddBehaviour<CircleCollider2D>();
        c->radius(f.Float("radius", c->radius()));
        ReadCollider(*c, f);
    };
    types["BoxCollider2D"] = [](SceneObject& o, const TemplateFields& f) {
        auto* c = o.AddBehaviour<BoxCollider2D>();
        c->size(ReadPair(f, "size", c->size()));
        ReadCollider(*c, f);
    };
}

}  // namespace detail

}  // namespace engine
