/*
 * Converts points, rotations and scales between a transform's own space and the world by recursing
 * through the parent chain. ToParent and FromParent cross one level, and the point functions chain
 * them upward or downward. Setters of world values first bring the value into the parent's space,
 * then store it as a local one and count the change.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/SceneObject.h"

namespace engine {

Transform* Transform::parent() const {
    SceneObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::ToParent(Vector3 p) const {
    return localPosition() + localRotation() * Vector3::Scale(localScale_, p);
}

Vector3 Transform::FromParent(Vector3 p) const {
    // Undoes ToParent in reverse order: offset first, then rotation, then scale.
    const Vector3 unrotated = localRotation().Inverse() * (p - localPosition());
    auto div = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {div(unrotated.x, localScale_.x), div(unrotated.y, localScale_.y), div(unrotated.z, localScale_.z)};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 inParent = ToParent(local);
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    return FromParent(p ? p->InverseTransformPoint(world) : world);
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    // The local position already lies in the parent's space, so this transform's own rotation and
    // scale play no part.
    return p ? p->TransformPoint(localPosition()) : localPosition();
}

void Transform::position(Vector3 world) {
    const Transform* p = parent();
    localPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation() : localRotation();
}

void Transform::rotation(Quaternion world) {
    const Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localEuler_ = (p ? p->rotation().Inverse() * world : world).eulerAngles();
    NoteChange();
}

void Transform::eulerAngles(Vector3 degrees) {
    if (parent()) {
        rotation(Quaternion::Euler(degrees));
    } else {
        localEuler_ = degrees;  // keep the angles exactly as given at the top level
        NoteChange();
    }
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

}  // namespace engine
