/*
 * Records the object's path as ageing points and joins them into line segments. Each point carries
 * a stroke number, so pausing emission or calling Clear starts a separate line.
 */
#include "platform/engine/TrailRenderer.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace engine {

void TrailRenderer::emitting(bool value) {
    if (!value) strokeEnded_ = true;
    emitting_ = value;
}

void TrailRenderer::Clear() {
    points_.clear();
    strokeEnded_ = true;
}

std::vector<std::pair<Vector3, Vector3>> TrailRenderer::Segments() const {
    std::vector<std::pair<Vector3, Vector3>> segments;
    // Strokes 1, 1, 2 give one segment; the gap between strokes is not bridged.
    for (size_t i = 1; i < points_.size(); ++i)
        if (points_[i].stroke == points_[i - 1].stroke)
            segments.emplace_back(points_[i - 1].position, points_[i].position);
    return segments;
}

void TrailRenderer::LateUpdate() {
    const float dt = Time::deltaTime();
    for (Point& p : points_) p.age += dt;
    // Runs before the emitting test, so an existing trail still fades after emission stops.
    std::erase_if(points_, [this](const Point& p) { return p.age > time; });
    if (!emitting_) return;
    const Vector3 here = transform().position();
    if (strokeEnded_) {
        ++stroke_;
        // If all points have expired, a new one is added even without movement.
        strokeEnded_ = false;
    } else if (!points_.empty() && points_.back().stroke == stroke_ &&
               Vector3::Distance(points_.back().position, here) < minVertexDistance) {
        return;
    }
    points_.push_back(Point{here, 0.0f, stroke_});
}

}  // namespace engine
