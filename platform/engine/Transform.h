#pragma once
// Position, rotation and scale of a scene object, local to its parent and in the world.
// Rotation is kept as euler angles in degrees (applied about z, then x, then y); the local angles
// read back exactly as they were set. World values follow the parent chain on every read.
#include <cstdint>

#include "platform/engine/Math.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    virtual ~Transform() = default;

    SceneObject& sceneObject() const { return *owner_; }
    // The parent's transform, or null at the top level.
    Transform* parent() const;

    // Virtual: a UI rect derives its local position from its anchors and anchored position.
    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void localPosition(Vector3 p) {
        localPosition_ = p;
        NoteChange();
    }
    Vector3 localEulerAngles() const { return localEuler_; }
    void localEulerAngles(Vector3 degrees) {
        localEuler_ = degrees;
        NoteChange();
    }
    Quaternion localRotation() const { return Quaternion::Euler(localEuler_); }
    void localRotation(Quaternion q) {
        localEuler_ = q.eulerAngles();
        NoteChange();
    }
    Vector3 localScale() const { return localScale_; }
    void localScale(Vector3 s) {
        localScale_ = s;
        NoteChange();
    }

    Vector3 position() const;
    void position(Vector3 world);
    Quaternion rotation() const;
    void rotation(Quaternion world);
    // World euler angles, each in [0, 360).
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void eulerAngles(Vector3 degrees);
    // The product of the local scales up the chain (exact without rotated non-uniform scales).
    Vector3 lossyScale() const;

    void SetPositionAndRotation(Vector3 world, Quaternion rot) {
        position(world);
        rotation(rot);
    }
    // Moves by `delta` in world space.
    void Translate(Vector3 delta) { position(position() + delta); }

    // Local point to world, and back. A zero scale maps to 0 on that axis on the way back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Grows by one whenever any transform's local values or parent change (main thread), so that
    // what caches world placements (the 2D colliders' grid) knows when to look again.
    static std::uint64_t changeCount() { return changeCount_; }
    static void NoteChange() { ++changeCount_; }

private:
    static inline std::uint64_t changeCount_ = 0;

    Vector3 ToParent(Vector3 p) const;
    Vector3 FromParent(Vector3 p) const;

    SceneObject* owner_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
