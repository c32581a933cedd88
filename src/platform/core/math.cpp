/*
 * Works out rotations, direction blends and 8-bit colour steps as functions that keep no state
 * between calls. AngleAxis is the base for Euler and for the vector Slerp, while RotateTowards
 * measures with Angle and turns with the quaternion Slerp, which hands close pairs to Lerp. Small
 * thresholds guard divisions by near-zero lengths, and clamps keep rounding from pushing a cosine
 * outside what acos accepts.
 */
#include "platform/core/math.h"

namespace qh {

// The axis may have any length that Normalized does not turn into zero. Half the angle goes in: 90
// degrees about up gives (0, 0.707, 0, 0.707).
Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
  Vec3 n = axis.Normalized();
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(const Vec3& d) {
  return AngleAxis(d.y, Vec3::up()) * AngleAxis(d.x, Vec3::right()) * AngleAxis(d.z, Vec3::forward());
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  // Too short to divide by, so the identity is returned.
  if (l < 1e-12f) return {};
  return {x / l, y / l, z / l, w / l};
}

// The right-hand rotation acts first, which is why Euler writes Z last.
Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Rotates without building a matrix; this short form holds only for a unit quaternion.
Vec3 Quat::operator*(const Vec3& v) const {
  Vec3 u{x, y, z};
  Vec3 t = Cross(u, v) * 2.f;
  return v + t * w + Cross(u, t);
}

static float WrapDegrees(float a) {
  a = std::fmod(a, 360.f);
  // fmod keeps the sign, so -30 becomes 330. A tiny negative can round up to exactly 360 here,
  // which the next line brings back to 0.
  if (a < 0) a += 360.f;
  if (a >= 360.f) a -= 360.f;
  return a;
}

Vec3 Quat::ToEuler() const {
  // Inverse of Y * X * Z: pitch from the forward axis' height, yaw and roll from the remaining terms.
  float sinX = 2.f * (w * x - y * z);
  Vec3 e;
  // Within about 0.26 degrees of straight up or down, yaw and roll turn about the same line and
  // cannot be told apart. Roll is set to 0 and yaw carries both: Euler angles (90, 30, 10) come
  // back as (90, 20, 0).
  if (std::fabs(sinX) >= 0.99999f) {
    e.x = std::copysign(90.f, sinX);
    e.y = std::atan2(2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z)) * kRad2Deg * -1.f;
    e.z = 0;
  } else {
    e.x = std::asin(sinX) * kRad2Deg;
    e.y = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y)) * kRad2Deg;
    e.z = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z)) * kRad2Deg;
  }
  return {WrapDegrees(e.x), WrapDegrees(e.y), WrapDegrees(e.z)};
}

namespace {

uint8_t Channel8(float c) {
  // Rounds where LerpChannel cuts: 0.5 is 127.5 steps and becomes 128.
  return static_cast<uint8_t>(std::lround(Clamp01(c) * 255.f));
}

uint8_t LerpChannel(uint8_t a, uint8_t b, float t) {
  // The fraction of the way is cut to whole steps; with t in 0..1 it stays within a..b.
  return static_cast<uint8_t>(static_cast<float>(a) + static_cast<float>(b - a) * t);
}

}  // namespace

Color32 ToColor32(const Color& c) {
  return {Channel8(c.r), Channel8(c.g), Channel8(c.b), Channel8(c.a)};
}

Color ToColor(const Color32& c) {
  return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

Color32 Lerp(const Color32& a, const Color32& b, float t) {
  t = Clamp01(t);
  return {LerpChannel(a.r, b.r, t), LerpChannel(a.g, b.g, t), LerpChannel(a.b, b.b, t),
          LerpChannel(a.a, b.a, t)};
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  Vec3 d = target - current;
  float len = d.Length();
  // Returning the target itself makes arrival exact, and the second test avoids dividing by almost
  // nothing when maxDelta is 0.
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

float Angle(const Vec3& from, const Vec3& to) {
  float denom = std::sqrt(from.SqrLength() * to.SqrLength());
  if (denom < 1e-15f) return 0;
  return std::acos(Clamp(Dot(from, to) / denom, -1.f, 1.f)) * kRad2Deg;
}

float DeltaAngle(float from, float to) {
  // The remainder lies strictly between -360 and 360, so one correction is enough: 350 to 10 gives
  // -340, then 20.
  float d = std::fmod(to - from, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d < -180.f) d += 360.f;
  return d;
}

Vec3 Slerp(const Vec3& from, const Vec3& to, float t) {
  t = Clamp01(t);
  if (t <= 0) return from;
  if (t >= 1) return to;
  const float fromLength = from.Length(), toLength = to.Length();
  const float length = Lerp(fromLength, toLength, t);
  // Without a direction at one end there is no angle to turn through: the blend is a straight one.
  if (fromLength < 1e-6f || toLength < 1e-6f) return Lerp(from, to, t);
  const Vec3 a = from / fromLength, b = to / toLength;
  const float angle = std::acos(Clamp(Dot(a, b), -1.f, 1.f));
  if (angle < 1e-5f) return Lerp(a, b, t).Normalized() * length;
  Vec3 axis = Cross(a, b);
  // Tiny angles have already returned, so a vanishing cross product means opposite directions. Any
  // square axis will do: forward to backward turns about up and passes through right halfway. The
  // second choice serves vectors lying along right itself.
  if (axis.SqrLength() < 1e-12f) {
    axis = Cross(a, Vec3::right());
    if (axis.SqrLength() < 1e-12f) axis = Cross(a, Vec3::up());
  }
  const Vec3 turned = Quat::AngleAxis(angle * t * kRad2Deg, axis.Normalized()) * a;
  return turned * length;
}

namespace {
float QuatDot(const Quat& a, const Quat& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
}  // namespace

Quat Quat::Lerp(const Quat& a, const Quat& b, float t) {
  t = Clamp01(t);
  float sign = QuatDot(a, b) < 0 ? -1.f : 1.f;  // the shorter way round
  Quat q{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
         a.w + (b.w * sign - a.w) * t};
  return q.Normalized();
}

Quat Quat::Slerp(const Quat& a, const Quat& b, float t) {
  t = Clamp01(t);
  float d = QuatDot(a, b);
  Quat c = b;
  // A quaternion and its negative are the same rotation; flipping one keeps the turn on the
  // shorter side.
  if (d < 0) {
    d = -d;
    c = {-b.x, -b.y, -b.z, -b.w};
  }
  if (d > 0.9995f) return Lerp(a, c, t);  // nearly the same: the linear blend is exact enough
  float theta = std::acos(d);
  float s = std::sin(theta);
  // The weights for a 90 degree turn at t = 0.5 are sin 22.5 / sin 45 = 0.541 each.
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + c.x * wb, a.y * wa + c.y * wb, a.z * wa + c.z * wb, a.w * wa + c.w * wb}
      .Normalized();
}

float Quat::Angle(const Quat& a, const Quat& b) {
  // The absolute value treats a quaternion and its negative as equal. The dot product is the
  // cosine of half the angle, hence the doubling below.
  float d = std::fabs(QuatDot(a.Normalized(), b.Normalized()));
  return d >= 1 ? 0.f : 2.f * std::acos(d) * kRad2Deg;
}

Quat Quat::RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= maxDegrees || angle < 1e-4f) return to;
  // A 90 degree gap with a limit of 30 gives t = 1/3. A negative limit is clamped to 0 by Slerp,
  // so it does not turn away.
  return Slerp(from, to, maxDegrees / angle);
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() < 1e-8f) return {};
  Vec3 r = Cross(up, f).Normalized();
  // Looking along `up` leaves no sideways direction, so world forward stands in for it.
  if (r.SqrLength() < 1e-8f) r = Cross(Vec3::forward(), f).Normalized();
  Vec3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch takes its root from the largest term, so s stays well above zero. Looking
  // backward, the trace is -1 and m11 is 1, so the third branch gives s = 4 and y = 1, a half turn
  // about up.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.f) * 2.f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

}  // namespace qh
