#pragma once
// 2D colliders on scene objects and the overlap queries over them, in the world's x-y plane.
//
// A collider takes part while it is enabled and its object is active in the hierarchy. Its shape
// follows the object's world position and scale (offset and size scale with the object; a circle
// takes the larger of the x and y scales); the object's rotation is not applied, so a box stays
// aligned with the axes. A radius or size that is negative or not finite, or a placement that is
// not finite, leaves the collider out of every query, with an error logged when it turns so.
//
// Queries (Physics2D) see the colliders as they stand when the query runs: the colliders are kept
// in a uniform grid of 2-unit cells, refreshed when any transform or collider shape has changed
// since the last query (UI rect layout, which colliders do not sit on, is not followed). Touching
// counts as overlapping. Results come in the order the colliders were created (oldest first),
// whatever their positions; a full buffer keeps the oldest.
//
// What a collider stands for is the caller's business: game code puts a link behaviour on the
// object or a parent and finds the nearest with `collider->sceneObject().GetBehaviourInParent<L>()`.
// Main thread only.
#include <cstdint>
#include <span>

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace engine {

class Collider2DWorld;

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    // The centre's offset from the object's position, in the object's local units.
    Vector2 offset() const { return offset_; }
    void offset(Vector2 value);

    // The world-space box around the shape as last placed (see the top of this file).
    Rect worldBounds() const { return {minX_, minY_, maxX_ - minX_, maxY_ - minY_}; }
    // The world point and radius `point`, `radius` overlap the shape, as it stands now.
    bool OverlapsCircle(Vector2 point, float radius);
    // The world point is inside the shape or on its edge, as it stands now.
    bool OverlapPoint(Vector2 point) { return OverlapsCircle(point, 0.0f); }
    // Creation order: queries list colliders by it.
    std::uint64_t creationIndex() const { return creationIndex_; }

protected:
    Collider2D();
    void OnEnable() override;
    void OnDisable() override;
    // Marks the shape changed, so the next query places it again.
    void ShapeChanged();

private:
    friend class Collider2DWorld;
    friend class Physics2D;

    // Reads the world placement; false when it is not usable (logged on the change into that state).
    bool Place();
    // Sets the shape for the object's world scale and gives its bounding half sizes; false when the
    // shape is not usable.
    virtual bool PlaceShape(Vector2 scale, Vector2& halfExtents) = 0;
    // Exact test against the placed shape.
    virtual bool Touches(Vector2 point, float radius) const = 0;

    Vector2 offset_{};
    std::uint64_t creationIndex_;
    Collider2DWorld* world_ = nullptr;  // while registered
    size_t index_ = 0;  // in the world's list
    bool valid_ = false;  // the last placement was usable
    bool reportedInvalid_ = false;
    std::uint32_t stamp_ = 0;  // the last query that looked at it
    // Placed shape: the bounding box, and the cells it is listed in (inclusive).
    float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    int cellX0_ = 0, cellY0_ = 0, cellX1_ = -1, cellY1_ = -1;
    bool inLarge_ = false;

protected:
    // For the shapes: the placed centre.
    Vector2 centre_{};
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void radius(float value);

    // The radius as placed in the world.
    float worldRadius() const { return worldRadius_; }

private:
    bool PlaceShape(Vector2 scale, Vector2& halfExtents) override;
    bool Touches(Vector2 point, float radius) const override;

    float radius_ = 0.5f;
    float worldRadius_ = 0.0f;
};

class BoxCollider2D : public Collider2D {
public:
    // Width and height in the object's local units.
    Vector2 size() const { return size_; }
    void size(Vector2 value);

private:
    bool PlaceShape(Vector2 scale, Vector2& halfExtents) override;
    bool Touches(Vector2 point, float radius) const override;

    Vector2 size_{1.0f, 1.0f};
    Vector2 half_{};
};

class Physics2D {
public:
    // The buffer size the game's queries use.
    static constexpr int DEFAULT_BUFFER_SIZE = 300;

    // Fills `results` with the colliders overlapping the circle, in creation order, and returns
    // how many it wrote (at most results.size()). A point or radius that is not finite, or a
    // negative radius, finds nothing and logs an error. Allocates nothing once warmed up.
    static int OverlapCircle(Vector2 point, float radius, std::span<Collider2D*> results);
    // Whether OverlapCircle(point, radius) into a buffer of `bufferSize` would list `target`: it
    // touches the circle and fewer than `bufferSize` older colliders do. The same answer as
    // searching those results, at the cost of testing only the colliders older than `target`.
    static bool OverlapCircleLists(Vector2 point, float radius, const Collider2D& target, int bufferSize);
    // The first collider, in creation order, whose shape holds the point; null when none.
    static Collider2D* OverlapPoint(Vector2 point);
};

}  // namespace engine
