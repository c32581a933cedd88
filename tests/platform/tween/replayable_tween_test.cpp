/*
 * Checks a tween that stands still until Play is called and can be played any number of times.
 * Each Play must put the value back at the start at once, before the next Update, whether the last
 * run finished or was still under way.
 */
#include <gtest/gtest.h>

#include "platform/tween/tween.h"

namespace qh::anim {
namespace {

TEST(ReplayableTween, RunsFromAToBAndReplaysFromTheStart) {
  ReplayableTween<Vec2> move({100, 50}, {300, 250}, 2.0f);
  EXPECT_FALSE(move.IsPlaying());
  move.Update(1.0f);
  EXPECT_EQ(move.Value(), (Vec2{100, 50})) << "nothing moves before Play";

  for (int round = 0; round < 3; ++round) {
    move.Play();
    EXPECT_TRUE(move.IsPlaying());
    EXPECT_EQ(move.Value(), (Vec2{100, 50})) << "round " << round;
    move.Update(0.5f);  // linear by default: a quarter of the way
    EXPECT_FLOAT_EQ(move.Value().x, 150.0f);
    EXPECT_FLOAT_EQ(move.Value().y, 100.0f);
    // Makes 2.1 s in all against a 2 s duration, so the overshoot must end on the target exactly.
    // The next round then starts from that end value and shows that Play resets it.
    move.Update(1.6f);
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_EQ(move.Value(), (Vec2{300, 250}));
  }
}

TEST(ReplayableTween, PlayWhilePlayingRestarts) {
  ReplayableTween<Vec2> move({0, 0}, {10, 0}, 1.0f, Ease::OutQuad);
  move.Play();
  move.Update(0.5f);
  EXPECT_FLOAT_EQ(move.Value().x, 7.5f);  // OutQuad(0.5) = 0.75
  move.Play();
  EXPECT_EQ(move.Value(), (Vec2{0, 0}));
  EXPECT_TRUE(move.IsPlaying());
}

// The start is larger than the end here. 0.125 s of 0.5 s is a quarter, so the value falls from 1
// to 0.75.
TEST(ReplayableTween, FadesOneToZeroAndReplays) {
  ReplayableTween<float> fade(1.0f, 0.0f, 0.5f);
  EXPECT_FLOAT_EQ(fade.Value(), 1.0f);
  for (int round = 0; round < 2; ++round) {
    fade.Play();
    EXPECT_FLOAT_EQ(fade.Value(), 1.0f);
    fade.Update(0.125f);
    EXPECT_FLOAT_EQ(fade.Value(), 0.75f);
    EXPECT_TRUE(fade.IsPlaying());
    fade.Update(1.0f);
    EXPECT_EQ(fade.Value(), 0.0f);
    EXPECT_FALSE(fade.IsPlaying());
  }
}

}  // namespace
}  // namespace qh::anim
