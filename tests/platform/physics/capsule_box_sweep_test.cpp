// The direct capsule-against-box sweep must find what Bullet's general sweep finds: where the capsule first
// touches, and the surface's normal there, for faces, edges, turned boxes and near misses.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <optional>

#include "case_names.h"
#include "platform/physics/capsule_box_sweep.h"

namespace qh::physics {
namespace {

// One row of the table. The mover keeps an identity rotation at both ends, so the capsule stands
// along Y, and expected is the direct sweep's own verdict, Unsure included.
struct SweepCase {
  const char* name;
  bool sphere;           // the mover: a sphere of radius 0.3, else a capsule 0.3 wide and 1.8 tall
  btVector3 start, end;  // the mover's centre
  btVector3 half;        // the box's half extents; at the origin
  btVector3 turnAxis;    // the box turns about this axis
  btScalar turn;         // by this many radians
  BoxSweep expected;
};

void PrintTo(const SweepCase& c, std::ostream* os) {
  *os << c.name;
}

// Bullet's own answer for the same sweep, when it finds a hit.
std::optional<BoxSweepHit> BulletSweep(const btConvexShape& mover, const btTransform& from,
                                       const btTransform& to, btBoxShape& box, const btTransform& boxPose) {
  // A lone collision object is enough here: objectQuerySingle sweeps the mover against that one
  // object, so no collision world has to be built. The callback keeps the closest hit, as a
  // fraction of the way from start to end.
  btCollisionObject object;
  object.setCollisionShape(&box);
  object.setWorldTransform(boxPose);
  btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
  btCollisionWorld::objectQuerySingle(&mover, from, to, &object, &box, boxPose, result, 0);
  if (!result.hasHit()) return std::nullopt;
  return BoxSweepHit{result.m_closestHitFraction, result.m_hitNormalWorld.normalized()};
}

class CapsuleBoxSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(CapsuleBoxSweep, FindsWhatTheGeneralSweepFinds) {
  const SweepCase& c = GetParam();
  btCapsuleShape capsule(0.3f, 1.2f);
  btSphereShape sphere(0.3f);
  // The cast gives both arms of the conditional a common type; the result refers to one of the two
  // locals and copies nothing.
  const btConvexShape& mover = c.sphere ? static_cast<const btConvexShape&>(sphere) : capsule;
  btBoxShape box(c.half);
  // btQuaternion divides by the axis's length, so an axis such as (1, 0, 1) needs no normalising
  // in the table.
  const btTransform boxPose(btQuaternion(c.turnAxis, c.turn), btVector3(0, 0, 0));
  const btTransform from(btQuaternion::getIdentity(), c.start);
  const btTransform to(btQuaternion::getIdentity(), c.end);

  BoxSweepHit hit;
  const BoxSweep swept = SweepAgainstBox(mover, from, to, box, boxPose, hit);
  // The verdict is held to the table before Bullet is asked, so two sweeps that agree on a wrong
  // answer still fail. An Unsure row ends there, as it has no hit to compare.
  ASSERT_EQ(swept, c.expected);
  if (swept == BoxSweep::Unsure) return;
  const std::optional<BoxSweepHit> bullet = BulletSweep(mover, from, to, box, boxPose);
  ASSERT_EQ(swept == BoxSweep::Hit, bullet.has_value());
  if (!bullet) return;
  // Fractions are scaled to metres so that the 2 mm tolerance means the same for a short sweep as
  // for a long one.
  const btScalar length = (c.end - c.start).length();
  EXPECT_NEAR(hit.fraction * length, bullet->fraction * length, 2e-3f) << "where it touches, in metres";
  EXPECT_NEAR(hit.normal.length(), 1.0f, 1e-4f);
  // Between unit vectors the dot product is the cosine of the angle, so 0.999 allows about 2.6
  // degrees between the two normals.
  EXPECT_GT(hit.normal.dot(bullet->normal), 0.999f)
      << "normal (" << hit.normal.x() << ", " << hit.normal.y() << ", " << hit.normal.z() << "), Bullet's ("
      << bullet->normal.x() << ", " << bullet->normal.y() << ", " << bullet->normal.z() << ")";
}

const btVector3 kFloor(5, 0.25f, 5);
const btVector3 kCube(1, 1, 1);
const btVector3 kUp(0, 1, 0);

// The falling capsule's lowest point is 0.9 under its centre and the floor's top is at 0.25, so it
// touches at y = 1.15, half way from 1.5 to 0.8. The sphere in OntoAnEdge heads straight for the
// edge at (-1, 1), so its normal is diagonal. AlongAFaceNotTouching passes 0.05 clear of the face
// at z = 1, and StartingAlreadyTouching begins one radius, 0.3, from the face at x = -1.
INSTANTIATE_TEST_SUITE_P(
    Sweeps, CapsuleBoxSweep,
    ::testing::Values(
        SweepCase{"FallingOntoAFloor",
                  false,
                  {0.3f, 1.5f, -0.2f},
                  {0.3f, 0.8f, -0.2f},
                  kFloor,
                  kUp,
                  0,
                  BoxSweep::Hit},
        SweepCase{"WalkingIntoAWall", false, {-2, 0, 0.1f}, {-0.8f, 0, 0.1f}, kCube, kUp, 0, BoxSweep::Hit},
        SweepCase{
            "SlantingIntoAWall", false, {-2, 0.2f, -1}, {-0.9f, 0.1f, 0.3f}, kCube, kUp, 0, BoxSweep::Hit},
        SweepCase{"IntoATurnedBoxsFace",
                  false,
                  {-1.5f, 0, -1.5f},
                  {-0.5f, 0, -0.5f},
                  kCube,
                  kUp,
                  0.7853982f,
                  BoxSweep::Hit},
        // Tilted about a slanting axis, the box no longer has an axis along the capsule.
        SweepCase{"IntoATiltedBox",
                  false,
                  {-2.5f, 0.3f, 0.2f},
                  {-0.5f, 0.1f, 0},
                  kCube,
                  {1, 0, 1},
                  0.5f,
                  BoxSweep::Hit},
        SweepCase{"PastATiltedBox",
                  false,
                  {-2.5f, 0, 2.2f},
                  {2.5f, 0, 2.2f},
                  kCube,
                  {1, 0, 1},
                  0.5f,
                  BoxSweep::Miss},
        SweepCase{"OntoAnEdge", true, {-2, 2, 0}, {-0.5f, 0.5f, 0}, kCube, kUp, 0, BoxSweep::Hit},
        SweepCase{
            "OntoATurnedBoxsCorner", true, {-2, 0, 0}, {-1, 0, 0}, kCube, kUp, 0.7853982f, BoxSweep::Hit},
        SweepCase{
            "AlongAFaceNotTouching", false, {-2, 0, 1.35f}, {2, 0, 1.35f}, kCube, kUp, 0, BoxSweep::Miss},
        SweepCase{"MovingAway", false, {-1.5f, 0, 0}, {-3, 0, 0}, kCube, kUp, 0, BoxSweep::Miss},
        SweepCase{"StoppingShort", false, {-3, 0, 0}, {-1.5f, 0, 0}, kCube, kUp, 0, BoxSweep::Miss},
        SweepCase{
            "StartingAlreadyTouching", false, {-1.3f, 0, 0}, {-1, 0, 0}, kCube, kUp, 0, BoxSweep::Unsure}),
    test::CaseName());

// Both moves start clear of the cube and end at its centre, so Unsure must come from the kind of
// mover or the turn, not from the path.
TEST(CapsuleBoxSweepShapes, OtherMoversAndTurningMovesAreLeftToTheGeneralSweep) {
  btBoxShape box(btVector3(1, 1, 1));
  btBoxShape boxMover(btVector3(0.2f, 0.2f, 0.2f));
  btCapsuleShape capsule(0.3f, 1.2f);
  const btTransform boxPose = btTransform::getIdentity();
  const btTransform from(btQuaternion::getIdentity(), btVector3(-3, 0, 0));
  BoxSweepHit hit;
  EXPECT_EQ(SweepAgainstBox(boxMover, from, btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 0)), box,
                            boxPose, hit),
            BoxSweep::Unsure);
  // Turning about Y leaves an upright capsule's outline unchanged, yet a change of rotation alone
  // is enough to hand the sweep over.
  EXPECT_EQ(
      SweepAgainstBox(capsule, from, btTransform(btQuaternion(btVector3(0, 1, 0), 0.5f), btVector3(0, 0, 0)),
                      box, boxPose, hit),
      BoxSweep::Unsure);
}

}  // namespace
}  // namespace qh::physics
