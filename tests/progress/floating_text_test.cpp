/*
 * Checks the two small animations behind the floating score: one moves a transform along a path,
 * the other fades a text out. Each is given its element and duration by Prepare, started by Play
 * and driven by Advance with elapsed seconds. The last test runs them through the score HUD, where
 * engine time does the advancing.
 */
#include <gtest/gtest.h>

#include "progress/floating_text.h"
#include "progress/progress_fixture.h"

namespace qh::test {
namespace {

struct FloatingTextTest : ProgressFixture {};

TEST_F(FloatingTextTest, MovesAndFadesOverItsSecondsAndReplaysFromTheStart) {
  GameObject& o = Object("label");
  Text& text = o.AddComponent<Text>();
  FloatingMove move;
  FloatingFade fade;
  move.Prepare(&o.transform(), {0, 0, 0}, {0, 100, 0}, 2);
  fade.Prepare(&text, 2);
  EXPECT_FALSE(move.isPlaying());

  move.Play();
  fade.Play();
  EXPECT_EQ(o.transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(text.color.a, 1);
  // 0.5 s of 2 s is a quarter of the way: y is 100 * 0.25 = 25 and alpha is 1 - 0.25 = 0.75.
  move.Advance(0.5f);
  fade.Advance(0.5f);
  EXPECT_EQ(o.transform().localPosition(), (Vec3{0, 25, 0}));
  EXPECT_EQ(text.color.a, 0.75f);
  // Far more than the 1.5 s left, so both must clamp at their ends and stop playing.
  move.Advance(5);
  fade.Advance(5);
  EXPECT_EQ(o.transform().localPosition(), (Vec3{0, 100, 0})) << "never past its end";
  EXPECT_EQ(text.color.a, 0);
  EXPECT_FALSE(move.isPlaying());
  EXPECT_FALSE(fade.isPlaying());

  move.Play();
  fade.Play();
  EXPECT_EQ(o.transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(text.color.a, 1);
}

TEST_F(FloatingTextTest, WithoutAnElementOrTimeItDoesNothingOrJumpsToTheEnd) {
  FloatingMove unset;
  unset.Play();
  EXPECT_FALSE(unset.isPlaying());

  GameObject& o = Object("label");
  FloatingMove instant;
  // A duration of zero has to finish inside Play, with no Advance call and no division by the
  // duration showing in the position.
  instant.Prepare(&o.transform(), {1, 1, 1}, {2, 2, 2}, 0);
  instant.Play();
  EXPECT_EQ(o.transform().localPosition(), (Vec3{2, 2, 2}));
  EXPECT_FALSE(instant.isPlaying());
}

TEST_F(FloatingTextTest, PathEndsAreTakenIntoTheElementsParentSpace) {
  GameObject& panel = Object("panel");
  panel.transform().SetLocalPosition({10, 0, 0});
  GameObject& label = Object("label", &panel);
  GameObject& marker = Object("marker");
  // The marker sits at (10, 50, 0) outside the panel. Taking off the panel's own (10, 0, 0) leaves
  // (0, 50, 0) in the label's parent space.
  marker.transform().SetLocalPosition({10, 50, 0});
  EXPECT_EQ(LocalCentreOf(label.transform(), marker.transform()), (Vec3{0, 50, 0}));
}

TEST_F(FloatingTextTest, TheScoreTextFloatsFromOriginToTargetOnScaledTime) {
  AddController(10);
  ScoreHud hud = AddScoreHud();
  Load();
  hud.score->ShowScore(0);
  Transform& label = hud.floatingScore->transform();
  // The fixture's path runs from y -100 to y 300, so half the time gives -100 + 400 * 0.5 = 100.
  EXPECT_EQ(label.localPosition(), (Vec3{0, -100, 0}));
  Wait(1);
  EXPECT_EQ(label.localPosition(), (Vec3{0, 100, 0})) << "half of the two seconds";
  EXPECT_EQ(hud.floatingScore->color.a, 0.5f);
  engine.SetTimeScale(FrameTime::kFrozenTimeScale);
  Wait(5);
  EXPECT_EQ(label.localPosition(), (Vec3{0, 100, 0})) << "a frozen game holds it";
  engine.SetTimeScale(1);
  Wait(1);
  EXPECT_EQ(label.localPosition(), (Vec3{0, 300, 0}));
  EXPECT_EQ(hud.floatingScore->color.a, 0);
}

}  // namespace
}  // namespace qh::test
