/*
 * Builds unit-sized shapes as plain triangle lists, with no index buffer. BuildPrimitiveMesh picks
 * the shape and has the helpers append to one vector: flat faces go through Quad, round sides
 * through Revolve, cylinder ends through Disc. SceneDrawer::Init uploads each result once, and
 * instances scale it. Box corners must keep winding outward, since SceneDrawer culls the far faces
 * of boxes.
 */
#include "platform/window/primitive_meshes.h"

#include <cmath>

namespace qh {
namespace {

constexpr int kSegments = 16;
constexpr float kPi = 3.14159265f;

void Quad(std::vector<MeshVertex>& v, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  // Splits the face along a-c into triangles abc and acd, so the corners must come in order round
  // the edge.
  for (Vec3 p : {a, b, c, a, c, d})
    v.push_back({p.x, p.y, p.z, n.x, n.y, n.z});
}

void Box(std::vector<MeshVertex>& v) {
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.f, 1.f}) {
      // Fixes one coordinate on the face and lays u and w on the next two axes in cyclic order, so
      // u cross w points along +axis. The negative side lists its corners the other way round to
      // face outward too.
      auto at = [&](float u, float w) {
        float c[3];
        c[axis] = side * h;
        c[(axis + 1) % 3] = u;
        c[(axis + 2) % 3] = w;
        return Vec3{c[0], c[1], c[2]};
      };
      Vec3 n{};
      (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = side;
      if (side > 0)
        Quad(v, at(-h, -h), at(h, -h), at(h, h), at(-h, h), n);
      else
        Quad(v, at(-h, -h), at(-h, h), at(h, h), at(h, -h), n);
    }
}

// A surface of revolution around y: radius(t) and height(t) for t from the bottom (0) to the top (1).
template <class Radius, class Height>
void Revolve(std::vector<MeshVertex>& v, int rings, Radius radius, Height height) {
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      float t0 = float(r) / rings, t1 = float(r + 1) / rings;
      float a0 = 2 * kPi * s / kSegments, a1 = 2 * kPi * (s + 1) / kSegments;
      auto at = [&](float t, float a) {
        return Vec3{radius(t) * std::cos(a), height(t), radius(t) * std::sin(a)};
      };
      Vec3 p[4] = {at(t0, a0), at(t1, a0), at(t1, a1), at(t0, a1)};
      for (int i : {0, 1, 2, 0, 2, 3}) {
        // Normals from the centre line at that height give a smooth enough look for these shapes.
        Vec3 n = p[i] - Vec3{0, p[i].y * 0.5f, 0};
        // Only half the height is taken off, so a cylinder's rim point (0.5, 0.5, 0) gives (0.5,
        // 0.25, 0), about (0.89, 0.45, 0) at unit length.
        float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        if (len > 0) n = n * (1 / len);
        v.push_back({p[i].x, p[i].y, p[i].z, n.x, n.y, n.z});
      }
    }
}

void Disc(std::vector<MeshVertex>& v, float y, float ny) {
  for (int s = 0; s < kSegments; ++s) {
    float a0 = 2 * kPi * s / kSegments, a1 = 2 * kPi * (s + 1) / kSegments;
    Vec3 c{0, y, 0}, p0{0.5f * std::cos(a0), y, 0.5f * std::sin(a0)},
        p1{0.5f * std::cos(a1), y, 0.5f * std::sin(a1)};
    // The winding is the same whatever ny is; both ends show because SceneDrawer culls boxes
    // alone.
    for (Vec3 p : {c, p1, p0})
      v.push_back({p.x, p.y, p.z, 0, ny, 0});
  }
}

}  // namespace

std::vector<MeshVertex> BuildPrimitiveMesh(PrimitiveMesh kind) {
  std::vector<MeshVertex> v;
  switch (kind) {
    // Stays empty, and SceneDrawer::Init then makes no buffers for it.
    case PrimitiveMesh::None:
      break;
    case PrimitiveMesh::Box:
      Box(v);
      break;
    case PrimitiveMesh::Sphere:
      Revolve(
          v, kSegments / 2, [](float t) { return 0.5f * std::sin(t * kPi); },
          [](float t) { return -0.5f * std::cos(t * kPi); });
      break;
    case PrimitiveMesh::Capsule:
      // Half-sphere caps of radius 0.25 on a body, in a box of 0.5 x 1 x 0.5 scaled to the bounds.
      Revolve(
          v, kSegments,
          [](float t) {
            // At t = 0.25 cap and body both give radius 0.5 and height -0.25, so they meet without
            // a step; with 16 rings, ring 4 starts exactly there.
            return t < 0.25f   ? 0.5f * std::sin(t * 2 * kPi)
                   : t > 0.75f ? 0.5f * std::sin((1 - t) * 2 * kPi)
                               : 0.5f;
          },
          [](float t) {
            return t < 0.25f   ? -0.25f - 0.25f * std::cos(t * 2 * kPi)
                   : t > 0.75f ? 0.25f + 0.25f * std::cos((1 - t) * 2 * kPi)
                               : t - 0.5f;
          });
      break;
    case PrimitiveMesh::Cylinder:
      Revolve(
          v, 1, [](float) { return 0.5f; }, [](float t) { return t - 0.5f; });
      Disc(v, 0.5f, 1);
      Disc(v, -0.5f, -1);
      break;
    case PrimitiveMesh::Plane:
      Quad(v, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
      break;
  }
  return v;
}

}  // namespace qh
