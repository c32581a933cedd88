#pragma once
// Small value types of the engine's world: left-handed, +Y up, +Z forward, +X right, angles in degrees.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace qh {

struct Vec2 {
  float x = 0, y = 0;
  Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2& operator+=(const Vec2& o) { return *this = *this + o; }
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }

  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
  Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
  Vec3& operator*=(float s) { return *this = *this * s; }
  friend Vec3 operator*(float s, const Vec3& v) { return v * s; }
  friend bool operator==(const Vec3&, const Vec3&) = default;

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  float SqrLength() const { return x * x + y * y + z * z; }
  Vec3 Normalized() const {
    float l = Length();
    return l > 1e-5f ? *this / l : Vec3{};
  }
  static Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

inline float Dot(const Vec3& a, const Vec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(const Vec3& a, const Vec3& b) {
  return (a - b).Length();
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
inline Vec2 Lerp(const Vec2& a, const Vec2& b, float t) {
  return a + (b - a) * t;
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
  return a + (b - a) * t;
}
// Equal but for a squared distance below 1e-10, which is how game code compares positions reached by
// interpolation: `a + (b - a) * 1` can miss `b` by a rounding step.
inline bool NearlyEqual(const Vec3& a, const Vec3& b) {
  return (a - b).SqrLength() < 1e-10f;
}
// Moves from `current` towards `target` by at most `maxDelta`, never past it.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
// The angle between two directions in degrees, 0..180.
float Angle(const Vec3& from, const Vec3& to);
// How far angle `to` lies from `from` the short way round, in degrees, -180..180: 359.9 to 0 is 0.1.
float DeltaAngle(float from, float to);
// Blends two vectors as directions and lengths: the direction turns by angle at a steady rate, the length
// changes linearly; t is clamped, and t = 1 gives `to` exactly. Opposite directions turn about an axis
// square to `from`.
Vec3 Slerp(const Vec3& from, const Vec3& to, float t);

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  friend bool operator==(const Vec4&, const Vec4&) = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};
// Channel by channel, t not clamped (an overshooting ease may leave 0..1 for a moment).
inline Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A colour of four 8-bit channels, as UI fades keep it: a fade stepped in whole steps of 1/255 lands exactly
// on its target, where a float fade could stop a rounding step short of it.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Color32&, const Color32&) = default;
};
// Each channel clamped to 0..1 and rounded to the nearest of the 256 steps.
Color32 ToColor32(const Color& c);
Color ToColor(const Color32& c);
// t clamped to 0..1; each channel moves by the fraction and drops its part-step, so t = 1 is exactly `b`.
Color32 Lerp(const Color32& a, const Color32& b, float t);

inline constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.f;
inline constexpr float kRad2Deg = 180.f / std::numbers::pi_v<float>;

inline float Clamp(float v, float lo, float hi) {
  return std::min(std::max(v, lo), hi);
}
inline float Clamp01(float v) {
  return Clamp(v, 0.f, 1.f);
}

// Unit quaternion. Euler angles apply Z, then X, then Y about the world axes (roll, pitch, yaw), which keeps
// yaw independent of pitch for a first-person camera.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static Quat Identity() { return {}; }
  static Quat AngleAxis(float degrees, const Vec3& axis);
  static Quat Euler(const Vec3& degrees);
  static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::up());
  Vec3 ToEuler() const;  // degrees, each in [0, 360)
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;

  // Blends along the shorter way round: normalised linear (cheap) and spherical (constant speed); t is
  // clamped.
  static Quat Lerp(const Quat& a, const Quat& b, float t);
  static Quat Slerp(const Quat& a, const Quat& b, float t);
  // The angle between two rotations in degrees, 0..180.
  static float Angle(const Quat& a, const Quat& b);
  // Turns from `from` towards `to` by at most `maxDegrees`.
  static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

  Quat operator*(const Quat& o) const;
  Vec3 operator*(const Vec3& v) const;
  friend bool operator==(const Quat&, const Quat&) = default;
};

}  // namespace qh
