#pragma once
// The few 4 x 4 matrices drawing needs, column-major as GL reads them. The scenes' frame is left-handed
// (+x right, +y up, +z ahead); the view matrix turns it into GL's eye frame, which looks down -z.
#include <array>
#include <cmath>

#include "platform/core/math.h"

namespace qh {

using Mat4 = std::array<float, 16>;

inline Mat4 ModelMatrix(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  Vec3 x = rotation * Vec3{scale.x, 0, 0}, y = rotation * Vec3{0, scale.y, 0},
       z = rotation * Vec3{0, 0, scale.z};
  return {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
}

inline Mat4 ViewMatrix(const Vec3& eye, const Quat& rotation) {
  Vec3 r = rotation * Vec3::right(), u = rotation * Vec3::up(), f = rotation * Vec3::forward();
  auto dot = [](Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
  return {r.x, u.x, -f.x, 0, r.y,          u.y,          -f.y,        0,
          r.z, u.z, -f.z, 0, -dot(r, eye), -dot(u, eye), dot(f, eye), 1};
}

inline Mat4 PerspectiveMatrix(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
  float t = 1 / std::tan(fovYDegrees * 0.5f * 3.14159265f / 180);
  float range = nearPlane - farPlane;
  return {t / aspect,
          0,
          0,
          0,
          0,
          t,
          0,
          0,
          0,
          0,
          (farPlane + nearPlane) / range,
          -1,
          0,
          0,
          2 * farPlane * nearPlane / range,
          0};
}

inline Mat4 Multiply(const Mat4& a, const Mat4& b) {
  Mat4 m{};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 4; ++k)
        m[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
  return m;
}

}  // namespace qh
