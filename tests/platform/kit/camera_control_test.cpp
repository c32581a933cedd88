/*
 * Checks that the camera control turns the player's body for yaw and the camera for pitch, both
 * when aimed at a point and when driven by look input.
 */
#include "platform/kit/kit_rig.h"

namespace qh::test {
namespace {

struct Look : KitFixture {
  Look() {
    Floor();
    BuildPlayer();
    Wake();
    Frames(2);
  }
};

TEST_F(Look, LookAtPointAimsTheCameraRayThroughThePoint) {
  // The eye is built at 0.93 + 0.7 = 1.63, so the last point needs almost pure yaw.
  for (Vec3 p : {Vec3{3, 1.6f, 4}, Vec3{-2, 0.2f, -5}, Vec3{0, 3, 0.5f}, Vec3{1, 1.63f, 0}}) {
    look->LookAtPoint(p);
    Vec3 to = (p - Eye()).Normalized();
    Vec3 fwd = camera->transform().forward();
    EXPECT_GT(Dot(to, fwd), 0.9999f) << p.x << " " << p.y << " " << p.z;
    // The body only yaws; the pitch is the camera's own.
    EXPECT_NEAR(player->transform().forward().y, 0, 1e-5f);
  }
}

TEST_F(Look, LookInputTurnsTheBodyAndTiltsTheCameraUnlessSwitchedOff) {
  Input().SetLook({30, 10});
  Frames(1);
  EXPECT_TRUE(look->rotating);
  EXPECT_NEAR(player->transform().eulerAngles().y, 30, 1e-3f);
  EXPECT_GT(camera->transform().forward().y, 0.1f) << "stick up looks up";
  // The look input was set once and counts for one frame, so this frame sees none.
  Frames(1);
  EXPECT_FALSE(look->rotating);
  look->SetEnabled(false);
  Input().SetLook({30, 0});
  Frames(1);
  // Another 30 degrees would have made 60.
  EXPECT_NEAR(player->transform().eulerAngles().y, 30, 1e-3f);
}

}  // namespace
}  // namespace qh::test
