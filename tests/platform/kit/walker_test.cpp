#include "platform/kit/kit_rig.h"

namespace qh::test {
namespace {

struct Walker : KitFixture {
  Walker() {
    Floor();
    BuildPlayer();
    Wake();
    Frames(5);  // settle onto the floor
  }
  Vec3 At() const { return player->transform().position(); }
};

TEST_F(Walker, StandsOnTheFloorAndWalksAtItsSpeed) {
  EXPECT_TRUE(walker->grounded);
  EXPECT_NEAR(At().y, 0.9f, 0.05f);
  Input().SetMove({0, 1});
  Seconds(1);
  EXPECT_NEAR(At().z, walker->walkSpeed, 0.25f);
  EXPECT_NEAR(At().x, 0, 1e-3f);
  EXPECT_NEAR(At().y, 0.9f, 0.05f);
  EXPECT_GT(walker->inputY, 0);
}

TEST_F(Walker, WallsStopItAndItSlidesAlongThem) {
  // A wall across the way, its near face at z = 2.
  Box("wall", {0, 1, 2.5f}, {20, 2, 1});
  struct Case {
    const char* name;
    Vec2 stick;
  };
  for (Case c : {Case{"straight at it", {0, 1}}, Case{"at an angle", {0.7071f, 0.7071f}}}) {
    SCOPED_TRACE(c.name);
    // The same player serves both cases, so each one puts it back at the start.
    player->transform().SetPosition({0, 0.93f, 0});
    Frames(2);
    Input().SetMove(c.stick);
    Seconds(2);
    Input().SetMove({});
    Frames(1);
    // With the face at z = 2 the centre must end between 1.6 and 1.701.
    EXPECT_LE(At().z, 2 - 0.3f + 1e-3f) << "went into the wall";
    EXPECT_GT(At().z, 2 - 0.3f - 0.1f) << "stopped short of the wall";
    // Along the wall it keeps the sideways part of the stick for the whole time.
    EXPECT_NEAR(At().x, walker->walkSpeed * c.stick.x * 2, 0.01f);
  }
}

TEST_F(Walker, FallsOffALedgeAndLandsBelow) {
  player->transform().SetPosition({0, 5, 0});
  Frames(2);
  EXPECT_FALSE(walker->grounded);
  Seconds(1.5);
  EXPECT_TRUE(walker->grounded);
  EXPECT_NEAR(At().y, 0.9f, 0.05f);
}

TEST_F(Walker, AHighBodyDragHoldsItStillInTheAirAndWalkingAndLettingGoLetsItFall) {
  Rigidbody* body = player->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  body->drag = 100;  // what a scripted move (the ladder) sets while it places the player itself
  player->transform().SetPosition({0, 5, 0});
  Input().SetMove({0, 1});
  Seconds(1);
  EXPECT_NEAR(At().y, 5, 1e-3f);
  EXPECT_NEAR(At().z, 0, 1e-3f);
  Input().SetMove({});
  body->drag = 0;
  Seconds(1.5);
  EXPECT_TRUE(walker->grounded);
  EXPECT_NEAR(At().y, 0.9f, 0.05f);
}

TEST_F(Walker, SprintsOnlyForwardAndOnTheGround) {
  struct Case {
    const char* name;
    Vec2 stick;
    float height;  // of the body's centre when the sprint is held
    bool sprints;
  };
  for (Case c : {Case{"forward on the ground", {0, 1}, 0.93f, true},
                 Case{"backward on the ground", {0, -1}, 0.93f, false},
                 Case{"forward in the air", {0, 1}, 8, false}}) {
    SCOPED_TRACE(c.name);
    player->transform().SetPosition({0, c.height, 0});
    Frames(2);
    Input().SetButton("Sprint", true);
    Input().SetMove(c.stick);
    Seconds(0.3);
    // The height doubles as the grounded expectation: a body dropped from 8 must still be falling
    // after 0.3 s.
    EXPECT_EQ(walker->grounded, c.height < 1);
    EXPECT_EQ(walker->sprintActive, c.sprints);
    const float speed = c.sprints ? walker->sprintSpeed : walker->walkSpeed;
    // The stick's sign carries through, so walking backward expects -walkSpeed.
    EXPECT_NEAR(walker->velocity.z, speed * c.stick.y, 0.05f);
    EXPECT_NEAR(walker->velocity.x, 0, 1e-3f);
    Input().SetButton("Sprint", false);
    Input().SetMove({});
  }
}

}  // namespace
}  // namespace qh::test

namespace qh::test {
namespace {

// A floor that moves under the player carries it, as the lift's cabin carries a rider, whichever way it goes.
TEST_F(Walker, RidesAFloorThatMovesUnderIt) {
  struct Case {
    const char* name;
    Vec3 velocity;  // of the floor, metres per second
  };
  const Case cases[] = {{"up", {0, 1.5f, 0}}, {"down", {0, -1.5f, 0}}, {"sideways", {1, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& cabin = Box(std::string("cabin ") + c.name, {0, 20.1f, 40}, {3, 0.2f, 3});
    player->transform().SetPosition({0, 20.2f + 0.93f, 40});
    Frames(10);
    ASSERT_TRUE(walker->grounded);
    const double dt = 1.0 / 60;
    for (int i = 0; i < 180; ++i) {
      cabin.transform().SetPosition(cabin.transform().position() + c.velocity * static_cast<float>(dt));
      Frames(1, dt);
    }
    const Vec3 top = cabin.transform().position() + Vec3{0, 0.1f, 0};
    EXPECT_NEAR(At().y, top.y + 0.9f, 0.06f) << "stayed on the floor";
    EXPECT_NEAR(At().x, top.x, 0.05f) << "moved with it";
    EXPECT_TRUE(walker->grounded);
    engine.Destroy(&cabin);
    Frames(1);
  }
}

}  // namespace
}  // namespace qh::test
