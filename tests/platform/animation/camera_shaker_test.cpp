/*
 * Runs a camera shaker on a real engine object and checks that the shake ends where it began. Each
 * test starts a shake, steps frames of 0.05 s and compares the transform with the rest pose set in
 * the fixture, or with the pose the game set meanwhile.
 */
#include <gtest/gtest.h>

#include "platform/animation/camera_shaker.h"
#include "platform/core/test_support.h"

namespace qh::test {
namespace {

constexpr double kDt = 0.05;

struct CameraShakerTest : EngineFixture {
  GameObject& camera = engine.CreateObject("camera");
  CameraShaker& shaker = camera.AddComponent<CameraShaker>();
  Transform& t = camera.transform();
  CameraShakerTest() {
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalEulerAngles({10, 20, 0});
    Frames(1, kDt);  // started
  }
};

TEST_F(CameraShakerTest, ShakesAroundTheRestPoseAndPutsItBackExactly) {
  shaker.ShakeOnce(4, 10, 0.1f, 0.4f);
  float farthest = 0;
  for (int i = 0; i < 8; ++i) {
    Frames(1, kDt);
    farthest = std::max(farthest, Distance(t.localPosition(), {1, 2, 3}));
  }
  EXPECT_GT(farthest, 0.01f) << "it moved";
  // The limit is 1.08. Even 4 * 0.15 = 0.6 on all three axes at once gives only about 1.04.
  EXPECT_LT(farthest, 4 * 0.15f * 1.8f) << "within the position influence of the magnitude";
  // 8 frames made 0.4 s; these bring it to 0.6 s, past the 0.5 s of both fades.
  Frames(4, kDt);  // past fade-in plus fade-out
  EXPECT_EQ(shaker.shakeCount(), 0);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(t.localEulerAngles(), (Vec3{10, 20, 0})) << "the angles read back as the game set them";
}

TEST_F(CameraShakerTest, AMoveByTheGameDuringTheShakeBecomesTheNewRestPose) {
  shaker.ShakeOnce(4, 10, 0.1f, 0.4f);
  Frames(3, kDt);
  t.SetLocalPosition({5, 5, 5});  // the player walked; the angles stay the shaker's
  Frames(20, kDt);
  EXPECT_EQ(t.localPosition(), (Vec3{5, 5, 5}));
  EXPECT_EQ(t.localEulerAngles(), (Vec3{10, 20, 0}));
}

TEST_F(CameraShakerTest, SwitchingTheShakerOffEndsTheShakeAtRest) {
  shaker.ShakeOnce(4, 10, 0.5f, 0.5f);
  Frames(3, kDt);
  ASSERT_NE(t.localPosition(), (Vec3{1, 2, 3}));
  // No frame runs before the checks, so the switch itself must restore the pose.
  shaker.SetEnabled(false);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(shaker.shakeCount(), 0);
}

}  // namespace
}  // namespace qh::test
