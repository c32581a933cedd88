/*
 * Checks which bodies rays and overlap spheres find, in what order, and with what hit details.
 * Each parameterised case builds a fresh world of static bodies, asks one question filtered by
 * distance, layer mask and trigger setting, and compares names or ids with an expected list. Names
 * are the link between a case and its world: they are mapped to ids when the bodies are made, and
 * ray hits are mapped back. The ray tests outside the table cover slanted rays, rays that start
 * inside a shape, and refused input.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "physics_test_support.h"

namespace qh::physics {
namespace {

using namespace test;

// Bodies along the +Z ray from the origin; `face` is where the ray meets each one.
struct Scene {
  PhysicsWorld world;
  std::map<std::string, BodyId> ids;
  std::map<std::string, float> face;

  // Each face is the centre's z less the half depth or radius: the wall at 3 with half extent 0.5
  // is met at 2.5, and the upright capsule at 7 with radius 0.5 at 6.5.
  Scene() {
    Add("wall", ShapeDesc::Box({0.5f, 0.5f, 0.5f}), 3.0f, 1, false, 2.5f);
    Add("sensor", ShapeDesc::Sphere(0.5f), 5.0f, 2, true, 4.5f);
    Add("pillar", ShapeDesc::Capsule(0.5f, 3.0f), 7.0f, 2, false, 6.5f);
    Add("ghost", ShapeDesc::Box({0.5f, 0.5f, 0.5f}), 1.5f, 1, false, 1.0f);
    // The ghost's face at 1.0 would be the nearest of all, so a query that forgot to skip disabled
    // bodies would put it first in every case whose mask includes layer 1.
    EXPECT_TRUE(world.SetEnabled(ids["ghost"], false));
    // Off the ray, on every layer the cases look at.
    Add("aside", ShapeDesc::Box({0.5f, 0.5f, 0.5f}), 3.0f, 1, false, 0.0f, 2.0f);
  }

  // With x left at 0 the body sits on the ray. The aside box at x = 2 starts at x = 1.5, so the
  // ray misses it and its face of 0 is just a filler.
  void Add(const std::string& name, ShapeDesc shape, float z, uint32_t layer, bool trigger, float faceZ,
           float x = 0.0f) {
    BodyDesc d = Body(BodyKind::Static, shape, At(x, 0, z), name);
    d.layer = layer;
    d.trigger = trigger;
    // Read before the name is inserted below, so the values run 1000, 1001, 1002 and so on. Being
    // distinct, they show whether a hit carries the data of its own body.
    d.userData = 1000 + ids.size();
    ids[name] = MustCreate(world, d);
    face[name] = faceZ;
  }
  // An id that is not in the scene gives "?", which matches no expected name and so shows up in
  // the comparison.
  std::string NameOf(BodyId id) const {
    for (const auto& [name, bodyId] : ids) {
      if (bodyId == id) return name;
    }
    return "?";
  }
};

struct RayCase {
  const char* name;
  uint32_t layerMask;
  QueryTriggers triggers;
  float maxDist;
  PVec3 dir;
  std::vector<std::string> expected;  // nearest first
};

void PrintTo(const RayCase& c, std::ostream* os) {
  *os << c.name << " (expects " << ::testing::PrintToString(c.expected) << ")";
}

class RaycastTest : public ::testing::TestWithParam<RayCase> {};

// The list of names is compared whole, so a missing body, an extra one or a wrong order all fail.
// The nearest-hit query is then held to the front of that same list.
TEST_P(RaycastTest, HitsFilteredBodiesInDistanceOrder) {
  const RayCase& c = GetParam();
  Scene scene;
  const std::vector<RayHit> all =
      scene.world.RaycastAll({0, 0, 0}, c.dir, c.maxDist, c.layerMask, c.triggers);
  std::vector<std::string> names;
  for (const RayHit& h : all)
    names.push_back(scene.NameOf(h.body));
  EXPECT_EQ(names, c.expected);

  for (const RayHit& h : all) {
    const std::string name = scene.NameOf(h.body);
    EXPECT_NEAR(h.distance, scene.face[name], 0.01f) << name;
    EXPECT_NEAR(h.point.z, scene.face[name], 0.01f) << name;
    EXPECT_NEAR(h.point.x, 0.0f, 1e-4f) << name;
    // The rays in the table run towards +Z, so the face they meet looks back along -Z.
    EXPECT_NEAR(h.normal.z, -1.0f, 1e-3f) << name;
    EXPECT_EQ(h.userData, *scene.world.GetUserData(h.body)) << name;
  }

  const std::optional<RayHit> nearest =
      scene.world.RaycastNearest({0, 0, 0}, c.dir, c.maxDist, c.layerMask, c.triggers);
  if (c.expected.empty()) {
    // The message is built only when the check fails, which is when there is a hit to read a body
    // from.
    EXPECT_FALSE(nearest.has_value()) << scene.NameOf(nearest->body);
  } else {
    ASSERT_TRUE(nearest.has_value());
    EXPECT_EQ(scene.NameOf(nearest->body), c.expected.front());
    EXPECT_NEAR(nearest->distance, scene.face[c.expected.front()], 0.01f);
  }
}

// A mask has one bit per layer number, so layer 2 is selected by 1 << 2 = 4.
constexpr uint32_t kLayer1 = 1u << 1;
constexpr uint32_t kLayer2 = 1u << 2;

// Distances are chosen to fall between faces: a ray of 4 passes the wall at 2.5 and stops short of
// the sensor at 4.5. The last case has a direction of length 8 and a limit of 6. If the limit were
// multiplied by that length, the ray would reach 48 and also find the pillar at 6.5.
INSTANTIATE_TEST_SUITE_P(
    Filters, RaycastTest,
    ::testing::Values(
        RayCase{"EverythingWithTriggers",
                kAllLayers,
                QueryTriggers::Include,
                20,
                {0, 0, 1},
                {"wall", "sensor", "pillar"}},
        RayCase{"EverythingWithoutTriggers",
                kAllLayers,
                QueryTriggers::Ignore,
                20,
                {0, 0, 1},
                {"wall", "pillar"}},
        RayCase{"Layer2WithTriggers", kLayer2, QueryTriggers::Include, 20, {0, 0, 1}, {"sensor", "pillar"}},
        RayCase{"Layer2WithoutTriggers", kLayer2, QueryTriggers::Ignore, 20, {0, 0, 1}, {"pillar"}},
        RayCase{"Layer1Only", kLayer1, QueryTriggers::Include, 20, {0, 0, 1}, {"wall"}},
        RayCase{"EmptyLayer", 1u << 9, QueryTriggers::Include, 20, {0, 0, 1}, {}},
        RayCase{"ShortRayStopsBeforeSensor", kAllLayers, QueryTriggers::Include, 4, {0, 0, 1}, {"wall"}},
        RayCase{
            "DirectionNeedNotBeUnit", kAllLayers, QueryTriggers::Include, 6, {0, 0, 8}, {"wall", "sensor"}}),
    CaseName());

TEST(Raycast, NormalFacesBackAlongAnAngledRay) {
  PhysicsWorld world;
  const BodyId floor =
      MustCreate(world, Body(BodyKind::Static, ShapeDesc::Box({10, 0.5f, 10}), At(0, -0.5f, 0)));
  // The floor's top is at y = -0.5 + 0.5 = 0. Falling one unit for each unit along x, the ray from
  // y = 2 lands at x = 2, after 2 * sqrt(2), about 2.83. The distance is therefore measured along
  // the ray and not in multiples of the direction.
  const auto hit = world.RaycastNearest({0, 2, 0}, {1, -1, 0}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, floor);
  EXPECT_NEAR(hit->point.x, 2.0f, 0.01f);
  EXPECT_NEAR(hit->point.y, 0.0f, 0.01f);
  EXPECT_NEAR(hit->distance, 2.0f * std::sqrt(2.0f), 0.01f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
}

TEST(Raycast, StartingInsideAShapeSeesPastIt) {
  PhysicsWorld world;
  MustCreate(world, Body(BodyKind::Static, ShapeDesc::Box({1, 1, 1}), At(0, 0, 0), "room"));
  const BodyId far = MustCreate(world, Body(BodyKind::Static, ShapeDesc::Sphere(1), At(0, 0, 5), "far"));
  // The origin is at the centre of the room, whose far wall at z = 1 lies on the ray. Neither that
  // wall nor the starting point counts as a hit, which leaves the sphere.
  const std::vector<RayHit> hits = world.RaycastAll({0, 0, 0}, {0, 0, 1}, 10);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].body, far);
}

TEST(Raycast, BadRaysAreRefusedWithAMessage) {
  PhysicsWorld world;
  MustCreate(world, Body(BodyKind::Static, ShapeDesc::Sphere(1), At(0, 0, 3)));
  // A sphere lies ahead on the +Z axis, so the empty result of the second call comes from the
  // refusal and not from an empty world. Each message is read before the next query can replace
  // it.
  EXPECT_FALSE(world.RaycastNearest({0, 0, 0}, {0, 0, 0}, 10).has_value());
  EXPECT_NE(world.LastError().find("direction"), std::string::npos) << world.LastError();
  EXPECT_TRUE(world.RaycastAll({0, 0, 0}, {0, 0, 1}, std::nanf("")).empty());
  EXPECT_NE(world.LastError().find("finite"), std::string::npos) << world.LastError();
}

struct OverlapCase {
  const char* name;
  float radius;
  uint32_t layerMask;
  QueryTriggers triggers;
  std::vector<std::string> expected;  // in creation order, which is id order
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
  *os << c.name << " (radius " << c.radius << ", expects " << ::testing::PrintToString(c.expected) << ")";
}

class OverlapSphereTest : public ::testing::TestWithParam<OverlapCase> {};

// A body counts when its surface is within the radius or when it contains the query sphere, as the
// zone does. Radius 2 reaches the crate and the rolling ball at 1.5 but not the orb at 2.5, and no
// case reaches the far sphere at 6.
TEST_P(OverlapSphereTest, FindsTouchingShapes) {
  const OverlapCase& c = GetParam();
  PhysicsWorld world;
  std::map<std::string, BodyId> ids;
  auto add = [&](const std::string& name, ShapeDesc shape, Pose pose, uint32_t layer, bool trigger) {
    BodyDesc d = Body(BodyKind::Static, shape, pose, name);
    d.layer = layer;
    d.trigger = trigger;
    ids[name] = MustCreate(world, d);
  };
  // Distances from the origin to each surface: crate 1.5, orb 2.5, zone 0 (contains it), far 6.
  add("crate", ShapeDesc::Box({0.5f, 0.5f, 0.5f}), At(2, 0, 0), 1, false);
  add("orb", ShapeDesc::Sphere(0.5f), At(0, 3, 0), 2, false);
  add("zone", ShapeDesc::Box({4, 4, 4}), At(0, 0, 0), 2, true);
  add("far", ShapeDesc::Sphere(1), At(0, 0, 7), 1, false);
  // A dynamic body counts too.
  BodyDesc rolling = Floating(BodyKind::Dynamic, ShapeDesc::Sphere(0.5f), At(-2, 0, 0), "rolling");
  rolling.layer = 1;
  ids["rolling"] = MustCreate(world, rolling);

  std::vector<BodyId> expected;
  // The names are turned into ids in the order listed, and the vectors are compared element by
  // element, so a case must list its bodies in creation order. A misspelt name throws from at()
  // instead of quietly adding a none id.
  for (const std::string& name : c.expected)
    expected.push_back(ids.at(name));
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, c.radius, c.layerMask, c.triggers), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, OverlapSphereTest,
    ::testing::Values(
        OverlapCase{"SmallSeesOnlyTheZone", 1.0f, kAllLayers, QueryTriggers::Include, {"zone"}},
        OverlapCase{"SmallIgnoringTriggers", 1.0f, kAllLayers, QueryTriggers::Ignore, {}},
        OverlapCase{"MediumReachesCrate", 2.0f, kAllLayers, QueryTriggers::Ignore, {"crate", "rolling"}},
        OverlapCase{
            "LargeAll", 3.0f, kAllLayers, QueryTriggers::Include, {"crate", "orb", "zone", "rolling"}},
        OverlapCase{"LargeLayer2", 3.0f, kLayer2, QueryTriggers::Include, {"orb", "zone"}},
        OverlapCase{"LargeLayer1", 3.0f, kLayer1, QueryTriggers::Include, {"crate", "rolling"}}),
    CaseName());

}  // namespace
}  // namespace qh::physics
