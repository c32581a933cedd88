/*
 * Drives the engine's tween runner frame by frame and watches what the tweens' callbacks report. A
 * tween is built with its range, duration and callbacks, then moved into the runner, which
 * advances it each frame and drops it once it finishes, is killed or loses its owner. Frames last
 * 0.125 s, which binary floating point holds exactly, so sums of steps carry no rounding error.
 */
#include <gtest/gtest.h>

#include "platform/animation/tween_runner.h"
#include "platform/core/test_support.h"

namespace qh::test {
namespace {

struct TweenRunnerTest : EngineFixture {
  TweenRunner& runner = TweenRunner::Of(engine);
};

TEST_F(TweenRunnerTest, EasesShapeTheValueAtHalfTime) {
  struct Case {
    anim::Ease ease;
    float atHalf;
  };
  // t^4 and 1-(1-t)^2 at t = 0.5.
  for (Case c : {Case{anim::Ease::InQuart, 0.0625f}, Case{anim::Ease::OutQuad, 0.75f},
                 Case{anim::Ease::Linear, 0.5f}}) {
    SCOPED_TRACE(std::string(anim::EaseName(c.ease)));
    float seen = -1;
    bool done = false;
    anim::Tween<float> fade(0, 1, 1, c.ease);
    fade.OnUpdate([&](const float& v) { seen = v; }).OnComplete([&] { done = true; });
    TweenHandle h = runner.Run(std::move(fade));
    // Four frames are 0.5 s of a 1 s tween.
    Frames(4, 0.125);
    EXPECT_FLOAT_EQ(seen, c.atHalf);
    EXPECT_TRUE(runner.IsRunning(h));
    Frames(4, 0.125);
    EXPECT_EQ(seen, 1.f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(runner.IsRunning(h)) << "a finished tween leaves the runner";
  }
}

TEST_F(TweenRunnerTest, RealTimeTweensRunWhileTheGameIsPaused) {
  float scaled = 0, real = 0;
  runner.Run(anim::Tween<float>(0, 1, 1).OnUpdate([&](const float& v) { scaled = v; }));
  runner.Run(anim::Tween<float>(0, 1, 1).OnUpdate([&](const float& v) { real = v; }), TweenClock::Real);
  Frames(2, 0.125);
  engine.SetTimeScale(0);
  Frames(2, 0.125);
  // The scaled tween saw only the two frames before the pause, 2 * 0.125; the real-time one saw
  // all four.
  EXPECT_FLOAT_EQ(scaled, 0.25f);
  EXPECT_FLOAT_EQ(real, 0.5f);
}

TEST_F(TweenRunnerTest, KilledTweensStopWithoutCompleting) {
  int updates = 0, completions = 0;
  TweenHandle h =
      runner.Run(anim::Tween<float>(0, 1, 1).OnUpdate([&](const float&) { ++updates; }).OnComplete([&] {
        ++completions;
      }));
  Frames(2, 0.125);
  runner.Kill(h);
  Frames(10, 0.125);
  // One update per frame and none from Run itself.
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(runner.IsRunning(h));
  runner.Kill(h);  // twice is harmless
}

TEST_F(TweenRunnerTest, ATweenDiesWithItsOwner) {
  GameObject& splash = engine.CreateObject("splash");
  int updates = 0;
  runner.Run(anim::Tween<float>(0, 1, 1).OnUpdate([&](const float&) { ++updates; }), TweenClock::Scaled,
             &splash);
  Frames(1, 0.125);
  engine.Destroy(&splash);
  Frames(3, 0.125);
  // One update from the frame before and one from the frame in which the owner was destroyed.
  EXPECT_EQ(updates, 2) << "the frame of the destroy still ran it";
  EXPECT_EQ(runner.runningCount(), 0u);
}

TEST_F(TweenRunnerTest, SequencesRunTheirStepsInOrderAndCallbacksMayStartMoreTweens) {
  std::vector<std::string> steps;
  anim::Sequence splash;
  splash.Append(anim::Tween<float>(0, 1, 0.25f).OnComplete([&] { steps.push_back("logo in"); }))
      .AppendInterval(0.25f)
      .AppendCallback([&] {
        steps.push_back("hold over");
        // This adds a tween to the runner while the runner is still advancing the sequence, so its
        // list must cope with growing in mid-update.
        runner.Run(anim::Tween<float>(1, 0, 0.25f).OnComplete([&] { steps.push_back("logo out"); }));
      });
  runner.Run(std::move(splash));
  Frames(2, 0.125);
  EXPECT_EQ(steps, (std::vector<std::string>{"logo in"}));
  Frames(2, 0.125);
  EXPECT_EQ(steps, (std::vector<std::string>{"logo in", "hold over"}));
  // The 0.25 s need two frames; the third allows for a tween that takes its first step only in the
  // frame after the callback.
  Frames(3, 0.125);
  EXPECT_EQ(steps, (std::vector<std::string>{"logo in", "hold over", "logo out"}));
}

}  // namespace
}  // namespace qh::test
