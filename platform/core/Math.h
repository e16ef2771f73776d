/*
 * Plain value types and scalar functions: nothing here holds shared state, and arithmetic returns
 * a new value. The compound assignments go through the binary operators, so a change to + or *
 * reaches += and *= too. Equality compares the floats exactly, without tolerance. Results are not
 * limited to a range unless a clamp is called: a Color may leave 0..1 in a calculation, and
 * Color32::From clamps it when bytes are made.
 */
#pragma once
// Small value types shared by every module: points, colours and the usual scalar helpers.
#include <algorithm>
#include <cmath>
#include <numbers>

namespace wr {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float LengthSquared() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float len = Length();
        // The threshold keeps a zero or tiny length out of the division; such a vector gives zero,
        // not a unit vector. (3, 4) has length 5 and gives (0.6, 0.8).
        return len > 1e-6f ? *this / len : Vector2{};
    }
    /// Turned counter-clockwise by the angle.
    Vector2 Rotated(float radians) const { return Rotated(std::cos(radians), std::sin(radians)); }
    /// Turned by the angle of that cosine and sine, for many turns by one angle.
    constexpr Vector2 Rotated(float cosine, float sine) const {
        // Both arguments must belong to one angle, or the vector is scaled as well. Cosine 0 and
        // sine 1, a quarter turn, take (1, 0) to (0, 1).
        return {cosine * x - sine * y, sine * x + cosine * y};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when b lies counter-clockwise of a: (1, 0) and (0, 1) give 1, swapped they give -1.
    static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    // t is not clamped: 1.5 goes half the distance past b.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue = 0) : x(xValue), y(yValue), z(zValue) {}
    // Not explicit, so a Vector2 can be passed where a Vector3 is expected and gets z 0; the way
    // back drops z and must be asked for with XY.
    constexpr Vector3(Vector2 v, float zValue = 0) : x(v.x), y(v.y), z(zValue) {}

    constexpr Vector2 XY() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 Normalized() const {
        float len = Length();
        return len > 1e-6f ? *this / len : Vector3{};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

/// Straight (not premultiplied) RGBA, each channel 0..1.
struct Color {
    // The default is opaque white, which leaves another colour unchanged when multiplied with it.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}
    /// From 0..255 channels, the way colour tables are usually written.
    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        // The casts come before the division, as whole-number division would give 0 for every
        // channel below 255.
        return {static_cast<float>(red) / 255, static_cast<float>(green) / 255,
                static_cast<float>(blue) / 255, static_cast<float>(alpha) / 255};
    }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled along with the colour; follow with WithAlpha to keep it.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Alpha is subtracted too, so two opaque colours differ by alpha 0. Lerp relies on this:
    // adding that difference to a leaves alpha at 1.
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color a, Color b, float t) { return a + (b - a) * t; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Its colour channels are black, so a Lerp from here to White passes through grey: halfway is
    // 0.5 in all four channels.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {
inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float DegToRad = Pi / 180.0f;
inline constexpr float RadToDeg = 180.0f / Pi;

constexpr float Clamp(float v, float lo, float hi) {
    // A NaN fails both tests and comes back as NaN.
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float InverseLerp(float a, float b, float v) {
    // Equal ends give 0 instead of a division by zero. The result is not clamped, and the ends may
    // descend: 25 between 10 and 20 gives 1.5, 15 between 20 and 10 gives 0.5.
    return a == b ? 0.0f : (v - a) / (b - a);
}
/// The signed difference target - current in degrees, wrapped into (-180, 180].
inline float DeltaAngle(float current, float target) {
    // fmod keeps the sign of the difference and stays within 360 either way, so one correction
    // below is enough. From 350 to 10 the difference is -340, which becomes 20.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180)
        d -= 360;
    // Including -180 here, but not 180 above, gives a half turn one answer: 180.
    if (d <= -180)
        d += 360;
    return d;
}
}  // namespace math

}  // namespace wr

namespace wr {
/// An axis-aligned rectangle: x, y is its lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const {
        // All four edges count as inside, so a point on the edge shared by two rectangles is in
        // both.
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};
}  // namespace wr
