#include <gtest/gtest.h>

#include "building/disable_lift.h"
#include "building/stairwell_fixture.h"
#include "platform/render/render_state.h"

namespace qh::test {
namespace {

constexpr float kVolumeX = 60;

struct DisableLiftTest : StairwellFixture {
  MeshRenderer* shaft = nullptr;
  MeshRenderer* cabin = nullptr;
  MeshRenderer* hidden = nullptr;  // under an inactive child: not gathered

  DisableLiftTest() {
    GameObject& lift = Object("lift-visual");
    shaft = &lift.AddComponent<MeshRenderer>();
    cabin = &Object("cabin", &lift).AddComponent<MeshRenderer>();
    GameObject& off = Object("spare", &lift);
    off.SetActive(false);
    hidden = &off.AddComponent<MeshRenderer>();
    GameObject& volume = Object("disable-lift");
    volume.transform().SetPosition({kVolumeX, 0, 0});
    BoxCollider& box = volume.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {1, 3, 3};
    volume.AddComponent<DisableLift>().lift = &lift;
  }
  void Pass(float fromX, float throughX, float toX) {
    StepTo(fromX);
    StepTo(throughX);
    StepTo(toX);
  }
};

// The lift's meshes go when the player comes in from the lift's (low-x) side and come back only when the
// player leaves on that side; what happens on the far side changes nothing.
TEST_F(DisableLiftTest, TheLiftHidesWhileThePlayerIsBeyondTheVolume) {
  struct Case {
    const char* walk;
    float from, to;
    bool shownAfter;
  };
  const Case cases[] = {
      {"in from the lift side, out beyond", kVolumeX - 3, kVolumeX + 3, false},
      {"back in from beyond, out on the lift side", kVolumeX + 3, kVolumeX - 3, true},
      {"in from the lift side and back", kVolumeX - 3, kVolumeX - 3, true},
  };
  Load();
  for (const Case& c : cases) {
    Pass(c.from, c.from < kVolumeX ? kVolumeX - 0.2f : kVolumeX + 0.2f, c.to);
    EXPECT_EQ(shaft->enabled(), c.shownAfter) << c.walk;
    EXPECT_EQ(cabin->enabled(), c.shownAfter) << c.walk;
  }
  // From beyond and back out beyond: nothing counts on that side.
  Pass(kVolumeX - 3, kVolumeX - 0.2f, kVolumeX + 3);
  ASSERT_FALSE(shaft->enabled());
  Pass(kVolumeX + 3, kVolumeX + 0.2f, kVolumeX + 3);
  EXPECT_FALSE(shaft->enabled());
  EXPECT_TRUE(hidden->enabled()) << "an inactive part was never gathered";
}

}  // namespace
}  // namespace qh::test
