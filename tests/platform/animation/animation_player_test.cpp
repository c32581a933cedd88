/*
 * Checks the clip player on its own, with no engine or object: the tests call Update() with
 * seconds and read back time, loops and current clip. Lift() gives each test a fresh player with
 * one clip of either wrap mode.
 */
#include <gtest/gtest.h>

#include "platform/animation/animation_player.h"

namespace qh::anim {
namespace {

AnimationPlayer Lift() {
  AnimationPlayer player;
  player.AddClip("Up", 2.0f, WrapMode::Once);
  player.AddClip("Hum", 0.5f, WrapMode::Loop);
  return player;
}

TEST(AnimationPlayer, PlayReplacesTheClipAndRestartsAtZero) {
  AnimationPlayer player = Lift();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FALSE(player.Play("Down"));
  EXPECT_FALSE(player.IsPlaying()) << "an unknown name must not start anything";

  ASSERT_TRUE(player.Play("Up"));
  player.Update(1.5f);
  ASSERT_TRUE(player.Play("Hum"));
  EXPECT_TRUE(player.IsPlaying("Hum"));
  EXPECT_FALSE(player.IsPlaying("Up"));
  EXPECT_FLOAT_EQ(player.Time(), 0.0f);

  // Moves the time off zero first; otherwise the restart could not be seen.
  player.Update(0.1f);
  ASSERT_TRUE(player.Play("Hum"));  // replaying the same clip also restarts it
  EXPECT_FLOAT_EQ(player.Time(), 0.0f);
  EXPECT_FALSE(player.Play("Nope"));
  EXPECT_TRUE(player.IsPlaying("Hum")) << "a failed Play leaves the current clip alone";
}

TEST(AnimationPlayer, OnceClipRunsOutAtItsLength) {
  AnimationPlayer player = Lift();
  player.Play("Up");
  player.Update(1.0f);
  player.Update(0.9f);
  EXPECT_TRUE(player.IsPlaying("Up"));
  EXPECT_NEAR(player.NormalizedTime(), 0.95f, 1e-5f);
  // The sum is 2.1 s, past the 2 s length, so the time is held at 2. The clip's name stays, unlike
  // after Stop().
  player.Update(0.2f);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FALSE(player.IsPlaying("Up"));
  EXPECT_FLOAT_EQ(player.Time(), 2.0f) << "a finished clip rests on its last frame";
  EXPECT_EQ(player.CurrentClip(), "Up");
}

TEST(AnimationPlayer, LoopClipWrapsAndCountsLoops) {
  AnimationPlayer player = Lift();
  player.Play("Hum");
  // Two steps of 0.4 s make 0.8 s: one wrap of the 0.5 s loop and 0.3 s left.
  player.Update(0.4f);
  player.Update(0.4f);
  EXPECT_TRUE(player.IsPlaying("Hum"));
  EXPECT_NEAR(player.Time(), 0.3f, 1e-5f);
  EXPECT_EQ(player.LoopCount(), 1);
  player.Update(1.1f);  // 1.4 s in: 2 more wraps
  EXPECT_NEAR(player.Time(), 0.4f, 1e-5f);
  EXPECT_EQ(player.LoopCount(), 3);
  EXPECT_TRUE(player.IsPlaying());
}

TEST(AnimationPlayer, StopClearsTheClip) {
  AnimationPlayer player = Lift();
  player.Play("Hum");
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FALSE(player.IsPlaying("Hum"));
  EXPECT_EQ(player.CurrentClip(), "");
  // With no clip the clock must not run.
  player.Update(1.0f);
  EXPECT_FLOAT_EQ(player.Time(), 0.0f);
}

}  // namespace
}  // namespace qh::anim
