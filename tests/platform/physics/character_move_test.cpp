/*
 * Exercises PhysicsWorld::MoveCapsule, which sweeps a body's capsule by a wanted displacement and
 * reports where it ended, whether a wall stopped it and whether it stands on ground. Room builds a
 * fresh world with a floor, a wall and a player, so no test sees another's changes. The call moves
 * the body itself, so successive moves in a test carry on from the last position; Teleport puts
 * the player elsewhere when a test needs a different start.
 */
#include <gtest/gtest.h>

#include "physics_test_support.h"

namespace qh::physics {
namespace {

using namespace test;

constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.8f;
constexpr float kSkin = 0.02f;
constexpr float kStandY = kHeight / 2 + kSkin;  // origin height when resting on the floor at y = 0
constexpr float kWallFace = 3.0f;               // the wall's -X face

// A floor with its top at y = 0 and a wall whose face is at x = 3, facing -X.
struct Room {
  PhysicsWorld world;
  BodyId floor;
  BodyId wall;
  BodyId player;

  explicit Room(BodyKind playerKind = BodyKind::Kinematic) {
    floor =
        MustCreate(world, Body(BodyKind::Static, ShapeDesc::Box({20, 0.5f, 20}), At(0, -0.5f, 0), "floor"));
    // The wall gets a layer of its own so that a test can rule it out, by the move's mask or by
    // the layer matrix.
    BodyDesc w = Body(BodyKind::Static, ShapeDesc::Box({0.5f, 2, 20}), At(kWallFace + 0.5f, 2, 0), "wall");
    w.layer = 3;
    wall = MustCreate(world, w);
    player = MustCreate(world,
                        Body(playerKind, ShapeDesc::Capsule(kRadius, kHeight), At(0, kStandY, 0), "player"));
  }
};

TEST(MoveCapsule, WalksFreelyWhereNothingIsInTheWay) {
  Room room;
  const auto r = room.world.MoveCapsule(room.player, {1, 0, 0.5f}, kSkin);
  ASSERT_TRUE(r.has_value()) << room.world.LastError();
  EXPECT_NEAR(r->newPos.x, 1.0f, 1e-4f);
  EXPECT_NEAR(r->newPos.z, 0.5f, 1e-4f);
  EXPECT_NEAR(r->newPos.y, kStandY, 1e-4f);
  EXPECT_FALSE(r->hitWall);
  EXPECT_TRUE(r->grounded);
  EXPECT_NEAR(room.world.GetPose(room.player)->position.x, 1.0f, 1e-4f) << "the body itself moves";
}

struct WallCase {
  const char* name;
  BodyKind kind;
  PVec3 delta;
  float expectedZ;  // the along-wall part of the move survives the slide
};

void PrintTo(const WallCase& c, std::ostream* os) {
  *os << c.name << " (move ";
  PrintTo(c.delta, os);
  *os << ", ends at z " << c.expectedZ << ")";
}

class MoveIntoWallTest : public ::testing::TestWithParam<WallCase> {};

TEST_P(MoveIntoWallTest, StopsAtTheWallAndSlidesAlongIt) {
  const WallCase& c = GetParam();
  Room room(c.kind);
  const auto r = room.world.MoveCapsule(room.player, c.delta, kSkin);
  ASSERT_TRUE(r.has_value()) << room.world.LastError();
  EXPECT_TRUE(r->hitWall);
  // The centre stops a radius and a skin short of the face: 3 - 0.4 - 0.02 = 2.58.
  EXPECT_NEAR(r->newPos.x, kWallFace - kRadius - kSkin, 0.005f);
  EXPECT_NEAR(r->newPos.z, c.expectedZ, 0.01f);
  EXPECT_NEAR(r->newPos.y, kStandY, 0.005f) << "the floor holds it up";
  EXPECT_TRUE(r->grounded);

  // Pressing on does not creep through.
  const auto again = room.world.MoveCapsule(room.player, {1, 0, 0}, kSkin);
  // The first move left the body at the wall, so this one starts there and has almost no room to
  // advance.
  ASSERT_TRUE(again.has_value());
  EXPECT_NEAR(again->newPos.x, r->newPos.x, 0.005f);
  EXPECT_TRUE(again->hitWall);
}

// Each move overshoots the wall in X, so that part is cut to 2.58 while Z arrives whole.
// DiagonalWhileFalling also drives 0.3 into the floor, and StaticPlayer shows that the move is not
// reserved for kinematic bodies.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveIntoWallTest,
    ::testing::Values(WallCase{"Straight", BodyKind::Kinematic, {5, 0, 0}, 0.0f},
                      WallCase{"Diagonal", BodyKind::Kinematic, {4, 0, 1.5f}, 1.5f},
                      WallCase{"DiagonalWhileFalling", BodyKind::Kinematic, {4, -0.3f, -2}, -2},
                      WallCase{"StaticPlayer", BodyKind::Static, {4, 0, 1}, 1.0f}),
    CaseName());

TEST(MoveCapsule, FallsUntilItLandsThenIsGrounded) {
  Room room;
  ASSERT_TRUE(room.world.Teleport(room.player, At(0, 3, 0)));
  // -1 stands for never landing, which the final check then rejects. After eight moves the centre
  // is at y = 1.0, still 0.08 above rest, and that must not count as grounded.
  int landedAfter = -1;
  for (int i = 0; i < 20; ++i) {
    const auto r = room.world.MoveCapsule(room.player, {0, -0.25f, 0}, kSkin);
    ASSERT_TRUE(r.has_value());
    if (r->grounded) {
      landedAfter = i;
      EXPECT_NEAR(r->newPos.y, kStandY, 0.005f);
      break;
    }
    EXPECT_FALSE(r->hitWall);
  }
  // 3 - 0.92 = 2.08 m to fall at 0.25 per move: the ninth move lands.
  EXPECT_EQ(landedAfter, 8);
}

TEST(MoveCapsule, NotGroundedHighInTheAir) {
  Room room;
  ASSERT_TRUE(room.world.Teleport(room.player, At(0, 5, 0)));
  const auto r = room.world.MoveCapsule(room.player, {0.1f, 0, 0}, kSkin);
  ASSERT_TRUE(r.has_value());
  EXPECT_FALSE(r->grounded);
}

TEST(MoveCapsule, WalksThroughTriggersAndIgnoredLayers) {
  Room room;
  MustCreate(room.world, Trigger(ShapeDesc::Box({0.5f, 2, 2}), At(1.5f, 1, 0), "doorway"));
  auto r = room.world.MoveCapsule(room.player, {2, 0, 0}, kSkin);
  ASSERT_TRUE(r.has_value());
  EXPECT_NEAR(r->newPos.x, 2.0f, 1e-4f);
  EXPECT_FALSE(r->hitWall);

  // The player now stands at x = 2, so 3 more would run into the wall at 3; bit 3 of the mask
  // takes the wall's layer out.
  r = room.world.MoveCapsule(room.player, {3, 0, 0}, kSkin, /*ignoreLayers=*/1u << 3);
  ASSERT_TRUE(r.has_value());
  EXPECT_NEAR(r->newPos.x, 5.0f, 1e-4f) << "the wall is on an ignored layer";

  // The last move left the player beyond the wall, so it goes back to the start; otherwise the
  // next one would not meet the wall at all.
  ASSERT_TRUE(room.world.Teleport(room.player, At(0, kStandY, 0)));
  ASSERT_TRUE(room.world.SetLayersInteract(0, 3, false));
  r = room.world.MoveCapsule(room.player, {6, 0, 0}, kSkin);
  ASSERT_TRUE(r.has_value());
  EXPECT_NEAR(r->newPos.x, 6.0f, 1e-4f) << "the layer matrix applies to the sweep";
}

TEST(MoveCapsule, RefusesBadArguments) {
  Room room;
  EXPECT_FALSE(room.world.MoveCapsule(room.player, {std::nanf(""), 0, 0}, kSkin).has_value());
  EXPECT_NE(room.world.LastError().find("'player'"), std::string::npos) << room.world.LastError();
  EXPECT_FALSE(room.world.MoveCapsule(room.player, {1, 0, 0}, -1).has_value());
  EXPECT_NE(room.world.LastError().find("skin"), std::string::npos) << room.world.LastError();
  EXPECT_FALSE(room.world.MoveCapsule(BodyId{}, {1, 0, 0}, kSkin).has_value());
  // None of the refused calls may have moved the player.
  EXPECT_NEAR(room.world.GetPose(room.player)->position.x, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace qh::physics
