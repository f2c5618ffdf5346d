/*
 * Supplies the arithmetic for positions, directions, rotations and regions as plain structs whose
 * default members give a defined value without any setup. The small operations are inline and
 * mostly built on each other: distances go through magnitude(), compound assignments through the
 * binary operators, and scalar-first products through the member ones. Nothing here checks its
 * input, so infinities and NaN pass through the float arithmetic. No state is shared between
 * values, and the derived quantities of a rectangle or box are computed anew from its public
 * fields at each call.
 */
#pragma once
// Small value types of the engine layer: vectors, a rotation, a rectangle and a box.
// Single-precision floats and 32-bit ints, copied by value.
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }

    // Enough for comparing lengths without a square root: a vector is shorter than r (r not
    // negative) when this is below r * r.
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // The unit vector in this direction, or zero for a (near) zero vector.
    Vector2 normalized() const {
        // Both components are divided by one length, so (3, 4) has m = 5 and gives (0.6, 0.8). At
        // 1e-5 or below the division is skipped, which avoids 0 / 0; a NaN length fails the
        // comparison too and gives zero.
        const float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : zero();
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (Vector2{a.x - b.x, a.y - b.y}).magnitude(); }
    // Unclamped linear interpolation.
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        // t is used as given: from 0 to 10, t = 0.5 gives 5 and t = 1.5 gives 15. Callers that
        // must stay between a and b have to limit t themselves.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked; with IEEE floats a zero s gives infinities, or NaN for a
    // component that is itself zero.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // The operand is a copy, so v += v doubles v even though v is being overwritten.
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // Compares exactly, member by member, with no tolerance. Results of different calculations may
    // differ by rounding, so test a small distance instead when near is good enough. A NaN
    // component makes a vector unequal even to itself.
    constexpr bool operator==(const Vector2&) const = default;

    // "(x, y)" with two decimals.
    std::string ToString() const;
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0f) : x(xValue), y(yValue), z(zValue) {}
    // Lets a Vector2 go wherever a Vector3 is expected, with z = 0. The conversion back is
    // explicit because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like a widening

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }

    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector2 xy() const { return {x, y}; }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        const float m = magnitude();
        // Same cut-off as in two dimensions, so the result has length about 1 or is exactly zero;
        // callers can't assume a unit vector.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : zero();
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        // Order matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping the two negates
        // it. Parallel vectors give zero, so normalise the result only with that case in mind.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (Vector3{a.x - b.x, a.y - b.y, a.z - b.z}).magnitude(); }
    // Multiplies component by component, unlike Dot, which sums the products to one number.
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;

    // "(x, y, z)" with two decimals.
    std::string ToString() const;
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(int32_t xValue, int32_t yValue) : x(xValue), y(yValue) {}
    constexpr bool operator==(const Vector2Int&) const = default;
    // Sums and differences must fit in int32_t: signed overflow is undefined behaviour, not a
    // wrap.
    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    std::string ToString() const;
};

struct Vector3Int {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    constexpr Vector3Int() = default;
    constexpr Vector3Int(int32_t xValue, int32_t yValue, int32_t zValue = 0) : x(xValue), y(yValue), z(zValue) {}
    constexpr bool operator==(const Vector3Int&) const = default;
    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    std::string ToString() const;
};

// A rotation as a unit quaternion. Euler angles are in degrees, applied about z, then x, then y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // w = 1 with the rest 0 is the rotation that changes nothing, which is why identity() can
    // return a default value.
    float w = 1.0f;

    static constexpr Quaternion identity() { return {}; }
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    // Negating x, y and z gives the conjugate, which equals the inverse only at unit length;
    // nothing here renormalises.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }

    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;  // rotates v
    // Compares components, not rotations: q and its negation turn a vector the same way yet are
    // unequal.
    constexpr bool operator==(const Quaternion&) const = default;
};

// An axis-aligned rectangle: origin (x, y) at the minimum corner, width and height.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    // Sizes are stored as given. With a width or height of zero or less, Contains holds for no
    // point and the maximum edge does not lie beyond the minimum one.
    constexpr Rect(float xValue, float yValue, float w, float h) : x(xValue), y(yValue), width(w), height(h) {}

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    // For Rect(1, 2, 3, 4) the maximum corner is (4, 6) and the centre (2.5, 4).
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Inclusive of the minimum edges, exclusive of the maximum ones.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;

    // "(x:0.00, y:0.00, width:0.00, height:0.00)".
    std::string ToString() const;
};

// An axis-aligned box: a centre and the half sizes (extents).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size and stores half: (4, 2, 6) becomes extents (2, 1, 3), which size()
    // doubles again. Passing extents here would halve the box.
    constexpr Bounds(Vector3 middle, Vector3 size) : center(middle), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    // Needs extents that are not negative; a negative one swaps min and max on its axis.
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    // Grows the box to hold `point`.
    void Encapsulate(Vector3 point);
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
