#pragma once
// A trail drawn behind a moving object. While enabled, active and emitting, it samples the
// object's world position after the frame's updates (LateUpdate): a point is added when the
// object has moved at least `minVertexDistance` from the last one, and each point lives `time`
// seconds of scaled time. Points form strokes; a segment joins two consecutive points of one
// stroke only. Turning emitting off (or disabling the renderer) ends the current stroke, so the
// first point after it is turned on again starts a new one: a jump made meanwhile draws nothing.
// Templates give it as "TrailRenderer" ({"time", "minVertexDistance", "emitting"}).
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace engine {

class TrailRenderer : public Behaviour {
public:
    struct Point {
        Vector3 position;
        float age = 0.0f;  // seconds since it was added
        int stroke = 0;
    };

    float time = 5.0f;
    float minVertexDistance = 0.1f;

    bool emitting() const { return emitting_; }
    void emitting(bool value);
    // Drops every point.
    void Clear();

    const std::vector<Point>& points() const { return points_; }
    // The segments drawn: consecutive points of the same stroke, oldest first.
    std::vector<std::pair<Vector3, Vector3>> Segments() const;

protected:
    void OnDisable() override { strokeEnded_ = true; }
    void LateUpdate() override;

private:
    std::vector<Point> points_;
    bool emitting_ = true;
    bool strokeEnded_ = true;  // the next point starts a new stroke
    int stroke_ = 0;
};

}  // namespace engine
