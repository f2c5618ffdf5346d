#pragma once
// How GoogleTest shows the engine's value types when an assertion fails: "(1, 2.5, 0)" and
// "rgba(1, 0, 0, 1)" instead of their bytes. The headless harness includes this, so every test built
// on it has them; a test without the harness that compares these types includes it itself.
#include <ostream>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"

namespace engine {

inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Vector2Int& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3Int& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(x " << r.x << ", y " << r.y << ", width " << r.width << ", height " << r.height << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
inline void PrintTo(const Color32& c, std::ostream* os) {
    *os << "rgba32(" << +c.r << ", " << +c.g << ", " << +c.b << ", " << +c.a << ")";
}

}  // namespace engine
