#include "platform/engine/Math.h"

#include <algorithm>
#include <numbers>

#include <fmt/format.h>

namespace engine {

std::string Vector2::ToString() const { return fmt::format("({:.2f}, {:.2f})", x, y); }
std::string Vector3::ToString() const { return fmt::format("({:.2f}, {:.2f}, {:.2f})", x, y, z); }
std::string Vector2Int::ToString() const { return fmt::format("({}, {})", x, y); }
std::string Vector3Int::ToString() const { return fmt::format("({}, {}, {})", x, y, z); }
std::string Rect::ToString() const {
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", x, y, width, height);
}

namespace {
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;

Quaternion AxisAngle(float ax, float ay, float az, float degrees) {
    const float half = degrees * DEG_TO_RAD * 0.5f;
    const float s = std::sin(half);
    return {ax * s, ay * s, az * s, std::cos(half)};
}

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d = 0.0f;
    // Snap values that are 360 - epsilon due to rounding back to 0 for stable round trips.
    if (360.0f - d < 1e-4f) d = 0.0f;
    return d;
}
}  // namespace

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = q v q^-1, expanded.
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Euler(Vector3 d) {
    // Rotate about z first, then x, then y: q = qy * qx * qz.
    return AxisAngle(0, 1, 0, d.y) * AxisAngle(1, 0, 0, d.x) * AxisAngle(0, 0, 1, d.z);
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler() for the rotation matrix R = Ry * Rx * Rz.
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::abs(sinX) > 0.99999f) {
        // Gimbal lock: fold the z rotation into y.
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * RAD_TO_DEG;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * RAD_TO_DEG;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * RAD_TO_DEG;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * RAD_TO_DEG;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

void Bounds::Encapsulate(Vector3 p) {
    const Vector3 lo{std::min(min().x, p.x), std::min(min().y, p.y), std::min(min().z, p.z)};
    const Vector3 hi{std::max(max().x, p.x), std::max(max().y, p.y), std::max(max().z, p.z)};
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

}  // namespace engine
