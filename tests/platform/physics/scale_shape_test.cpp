/*
 * Checks how a shape description and a scale per axis become final dimensions. Each case gives
 * both along with the expected result, and one test body calls ScaleShape and compares every
 * field, including those the shape type does not use. No world is needed, because the function
 * works on plain values.
 */
#include <gtest/gtest.h>

#include "physics_test_support.h"
#include "platform/physics/body_shape.h"

namespace qh::physics {
namespace {

using namespace test;

struct ScaleCase {
  const char* name;
  ShapeDesc shape;
  PVec3 scale;
  ScaledShape expected;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.name << " (scale ";
  PrintTo(c.scale, os);
  *os << ")";
}

class ScaleShapeTest : public ::testing::TestWithParam<ScaleCase> {};

// The unused fields are compared too, so a sphere that came back with half extents would fail.
TEST_P(ScaleShapeTest, BakesTheScaleIntoTheDimensions) {
  const ScaleCase& c = GetParam();
  const ScaledShape got = ScaleShape(c.shape, c.scale);
  EXPECT_EQ(got.type, c.expected.type);
  EXPECT_FLOAT_EQ(got.halfExtents.x, c.expected.halfExtents.x);
  EXPECT_FLOAT_EQ(got.halfExtents.y, c.expected.halfExtents.y);
  EXPECT_FLOAT_EQ(got.halfExtents.z, c.expected.halfExtents.z);
  EXPECT_FLOAT_EQ(got.radius, c.expected.radius);
  EXPECT_FLOAT_EQ(got.cylinderHeight, c.expected.cylinderHeight);
  EXPECT_FLOAT_EQ(got.centre.x, c.expected.centre.x);
  EXPECT_FLOAT_EQ(got.centre.y, c.expected.centre.y);
  EXPECT_FLOAT_EQ(got.centre.z, c.expected.centre.z);
}

// Expected shapes list only what the type uses; the rest stays at ScaledShape's zeros.
ScaledShape Box(PVec3 half, PVec3 centre = {}) {
  return {ShapeType::Box, half, 0, 0, centre};
}
ScaledShape Sphere(float radius, PVec3 centre = {}) {
  return {ShapeType::Sphere, {}, radius, 0, centre};
}
// The second argument is the straight part between the caps, while ShapeDesc::Capsule takes the
// full height with the caps included.
ScaledShape Capsule(float radius, float cylinderHeight, PVec3 centre = {}) {
  return {ShapeType::Capsule, {}, radius, cylinderHeight, centre};
}

// For a capsule the radius takes the larger of the x and z scales and the full height takes y.
// Radius 0.5 and height 2 scaled by {1.5, 2, 1} give radius 0.75, full height 4 and a straight
// part of 4 - 2 * 0.75 = 2.5. Scaled by {3, 1, 3}, the caps need 3 but the height is 2, so the
// straight part stops at 0 and the type stays Capsule. A negative scale gives positive sizes but
// flips the centre on that axis.
INSTANTIATE_TEST_SUITE_P(
    Rules, ScaleShapeTest,
    ::testing::Values(
        ScaleCase{"BoxPerAxis", ShapeDesc::Box({0.5f, 1, 1.5f}), {2, 3, 0.5f}, Box({1, 3, 0.75f})},
        ScaleCase{"SphereByItsLargestAxis", ShapeDesc::Sphere(0.5f), {1, 3, 2}, Sphere(1.5f)},
        ScaleCase{"CapsuleRadiusByXOrZHeightByY",
                  ShapeDesc::Capsule(0.5f, 2),
                  {1.5f, 2, 1},
                  Capsule(0.75f, 4 - 1.5f)},
        ScaleCase{"CapsuleRadiusIgnoresY", ShapeDesc::Capsule(0.25f, 2), {1, 4, 2}, Capsule(0.5f, 8 - 1)},
        ScaleCase{
            "CapsuleShorterThanItsCapsIsASphere", ShapeDesc::Capsule(0.5f, 2), {3, 1, 3}, Capsule(1.5f, 0)},
        ScaleCase{
            "NegativeScaleSizesByMagnitude", ShapeDesc::Box({0.5f, 1, 1.5f}), {-2, 1, -1}, Box({1, 1, 1.5f})},
        ScaleCase{"NegativeSphereScale", ShapeDesc::Sphere(0.5f), {-4, 1, 1}, Sphere(2)},
        ScaleCase{"CentreScalesPerAxisAndKeepsItsSign",
                  ShapeDesc::Sphere(0.5f, {-1, 2, 0.5f}),
                  {2, 3, 1},
                  Sphere(1.5f, {-2, 6, 0.5f})},
        ScaleCase{"NegativeScaleMirrorsTheCentre",
                  ShapeDesc::Box({0.5f, 0.5f, 0.5f}, {1, 2, 3}),
                  {-2, 1, -1},
                  Box({1, 0.5f, 0.5f}, {-2, 2, -3})}),
    CaseName());

}  // namespace
}  // namespace qh::physics
