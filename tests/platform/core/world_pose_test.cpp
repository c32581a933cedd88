// A transform keeps its world pose between changes. Whatever changes along its parent chain, the pose read
// next must be the new one, never the one kept from before.
#include <cmath>
#include <functional>
#include <vector>

#include "case_names.h"
#include "test_support.h"

namespace qh {
namespace {

// Holds references, so a case's change acts on the very objects the test reads afterwards.
struct Chain {
  GameObject& grandparent;
  GameObject& parent;
  GameObject& child;
};

struct PoseCase {
  const char* name;
  std::function<void(Engine&, Chain&)> change;
  // World position expected after the change, not the local one.
  Vec3 childPosition;
  float childYaw;  // degrees about Y
};

// GoogleTest finds this by argument-dependent lookup and prints a case by its name, so it must
// stay in the same namespace as PoseCase.
void PrintTo(const PoseCase& c, std::ostream* os) {
  *os << c.name;
}

// The parameter makes each case a test of its own with a fresh engine, so no change leaks into the
// next.
struct WorldPose : test::EngineFixture, ::testing::WithParamInterface<PoseCase> {};

TEST_P(WorldPose, FollowsAnyChangeAlongTheParentChain) {
  const PoseCase& c = GetParam();
  GameObject& grandparent = engine.CreateObject("grandparent");
  GameObject& parent = engine.CreateObject("parent");
  GameObject& child = engine.CreateObject("child");
  parent.SetParent(&grandparent, false);
  child.SetParent(&parent, false);
  grandparent.transform().SetLocalPosition({1, 0, 0});
  parent.transform().SetLocalPosition({0, 1, 0});
  child.transform().SetLocalPosition({0, 0, 1});
  // Read once, so whatever is kept is the pose before the change.
  ASSERT_NEAR(Distance(child.transform().position(), {1, 1, 1}), 0, 1e-5f);
  ASSERT_NEAR(Distance(parent.transform().position(), {1, 1, 0}), 0, 1e-5f);
  // Reads the rotation too, so that a kept rotation, and not just a kept position, could show up
  // as stale.
  ASSERT_NEAR(child.transform().rotation().ToEuler().y, 0, 1e-3f);

  Chain chain{grandparent, parent, child};
  c.change(engine, chain);
  const Vec3 at = child.transform().position();
  EXPECT_NEAR(Distance(at, c.childPosition), 0, 1e-4f)
      << "at (" << at.x << ", " << at.y << ", " << at.z << ")";
  const Vec3 forward = child.transform().forward();
  // Yaw is taken from the forward vector and turned from radians into degrees: forward (1, 0, 0)
  // gives atan2(1, 0), which is 90, and (0, 0, 1) gives 0.
  const float yaw = std::atan2(forward.x, forward.z) * 57.2957795f;
  EXPECT_NEAR(yaw, c.childYaw, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WorldPose,
    ::testing::Values(PoseCase{"GrandparentMoved",
                               [](Engine&, Chain& c) {
                                 // The offsets just add up: (5, 0, 0) + (0, 1, 0) + (0, 0, 1) =
                                 // (5, 1, 1).
                                 c.grandparent.transform().SetPosition({5, 0, 0});
                               },
                               {5, 1, 1},
                               0},
                      PoseCase{"GrandparentTurned",
                               [](Engine&, Chain& c) {
                                 // A quarter turn swings the child's offset from +z to +x, so x is
                                 // 1 + 1 = 2 and z is 0; the parent's offset lies on the axis and
                                 // stays.
                                 c.grandparent.transform().SetLocalEulerAngles({0, 90, 0});
                               },
                               {2, 1, 0},
                               90},
                      PoseCase{"ParentScaled",
                               [](Engine&, Chain& c) {
                                 // The scale doubles the child's offset but not the parent's own
                                 // position, so just z changes, from 1 to 2.
                                 c.parent.transform().SetLocalScale({2, 2, 2});
                               },
                               {1, 1, 2},
                               0},
                      PoseCase{"ChildMovedToTheGrandparentKeepingItsLocalPose",
                               [](Engine&, Chain& c) { c.child.SetParent(&c.grandparent, false); },
                               {1, 0, 1},
                               0},
                      PoseCase{"ParentMovedToTheTopThenTurned",
                               [](Engine&, Chain& c) {
                                 // Keeping its local pose, the parent lands at (0, 1, 0) in the
                                 // world. The turn by -90 then swings the child's offset to -x,
                                 // giving (-1, 1, 0).
                                 c.parent.SetParent(nullptr, false);
                                 c.parent.transform().Rotate({0, -90, 0});
                               },
                               {-1, 1, 0},
                               -90},
                      PoseCase{"ChildItselfMoved",
                               [](Engine&, Chain& c) {
                                 // Nothing in the chain is turned or scaled, so the move adds
                                 // straight to z: 1 + 2 = 3.
                                 c.child.transform().Translate({0, 0, 2});
                               },
                               {1, 1, 3},
                               0}),
    test::CaseName());

}  // namespace
}  // namespace qh
