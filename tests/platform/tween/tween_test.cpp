/*
 * Checks single tweens first and then sequences that lay tweens, gaps, callbacks and other
 * sequences out on one timeline. Time moves only through Update, so each test picks its own steps,
 * from many small ones to one that jumps past the end. Callbacks count or record what happened,
 * which shows both the order of events and that nothing fires twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/tween.h"

namespace qh::anim {
namespace {

TEST(Tween, WaitsForItsDelayThenEasesToTheEnd) {
  std::vector<float> seen;
  int completions = 0;
  Tween<float> tween(10.0f, 20.0f, 2.0f, Ease::InQuad);
  tween.SetDelay(0.5f).OnUpdate([&](const float& v) { seen.push_back(v); }).OnComplete([&] {
    ++completions;
  });
  // The total includes the delay: 0.5 s of waiting plus 2 s of movement.
  EXPECT_FLOAT_EQ(tween.TotalDuration(), 2.5f);

  tween.Update(0.4f);
  EXPECT_TRUE(seen.empty()) << "no updates during the delay";
  EXPECT_FLOAT_EQ(tween.Value(), 10.0f);
  tween.Update(1.1f);  // 1 s into the 2 s: InQuad(0.5) = 0.25
  // The step that crosses the end of the delay passes its remainder on to the movement: 0.4 + 1.1
  // - 0.5 = 1 s, and 10 + 0.25 * 10 = 12.5. It causes a single update.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FLOAT_EQ(seen.back(), 12.5f);
  EXPECT_FALSE(tween.IsComplete());

  // The first call overshoots and reports the end value; the second must do nothing, so two
  // updates and one completion remain.
  tween.Update(5.0f);
  tween.Update(1.0f);
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_EQ(tween.Value(), 20.0f) << "the last value is the end value exactly";
  EXPECT_EQ(seen.size(), 2u) << "no updates after completion";
  EXPECT_EQ(completions, 1);
}

TEST(Tween, MovesVectors) {
  Tween<Vec3> tween({0, 0, 0}, {2, 4, -6}, 1.0f);
  tween.Update(0.25f);
  EXPECT_FLOAT_EQ(tween.Value().x, 0.5f);
  EXPECT_FLOAT_EQ(tween.Value().y, 1.0f);
  EXPECT_FLOAT_EQ(tween.Value().z, -1.5f);
}

// Elapsed time over duration would be 0 / 0 here. The tween must count as done and land on its end
// value, even for a step of zero.
TEST(Tween, ZeroDurationCompletesOnFirstUpdate) {
  int completions = 0;
  Tween<float> tween(0.0f, 1.0f, 0.0f);
  tween.OnComplete([&] { ++completions; });
  tween.Update(0.0f);
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_EQ(tween.Value(), 1.0f);
  EXPECT_EQ(completions, 1);
}

// A killed tween keeps the value it last had and calls neither callback again, however much time
// follows.
TEST(Tween, KillStopsWithoutCompleting) {
  int updates = 0;
  int completions = 0;
  Tween<float> tween(0.0f, 1.0f, 1.0f);
  tween.OnUpdate([&](const float&) { ++updates; }).OnComplete([&] { ++completions; });
  tween.Update(0.5f);
  tween.Kill();
  tween.Update(1.0f);
  EXPECT_TRUE(tween.IsKilled());
  EXPECT_FALSE(tween.IsComplete());
  EXPECT_FLOAT_EQ(tween.Value(), 0.5f);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completions, 0);
}

TEST(Tween, RestartRunsItAgainFromTheStartWithItsDelay) {
  for (const bool killFirst : {false, true}) {
    SCOPED_TRACE(killFirst ? "after a kill" : "after completing");
    int completions = 0;
    Tween<float> tween(2.0f, 4.0f, 1.0f);
    tween.SetDelay(0.5f).OnComplete([&] { ++completions; });
    // With the delay the run lasts 1.5 s, so 1 s leaves the tween half way when it is killed, and
    // 2 s completes it.
    tween.Update(killFirst ? 1.0f : 2.0f);
    if (killFirst) tween.Kill();
    tween.Restart();
    EXPECT_EQ(tween.Value(), 2.0f);
    EXPECT_FALSE(tween.IsComplete());
    EXPECT_FALSE(tween.IsKilled());
    tween.Update(0.75f);  // a quarter past the delay
    // 0.75 s less the 0.5 s delay is a quarter of the movement: 2 + 0.25 * 2 = 2.5. Had Restart
    // dropped the delay, the value would be 3.5.
    EXPECT_FLOAT_EQ(tween.Value(), 2.5f);
    tween.Update(1.0f);
    EXPECT_TRUE(tween.IsComplete());
    // The killed run never completed, so only the restarted one counts; otherwise both do.
    EXPECT_EQ(completions, killFirst ? 1 : 2) << "the callbacks stay";
  }
}

// Records when (in sequence time) each named event happened.
struct Log {
  float now = 0.0f;
  std::vector<std::pair<std::string, float>> events;
  // The callback keeps a pointer to this Log, so the Log must stay in place and outlive the
  // sequence. The name is copied into it.
  auto At(std::string name) {
    return [this, name] { events.emplace_back(name, now); };
  }
};

void Drive(Sequence& sequence, Log& log, float dt, int steps) {
  for (int i = 0; i < steps; ++i) {
    // The clock moves before the update, so an event is logged with the time at the end of the
    // step it fired in.
    log.now += dt;
    sequence.Update(dt);
  }
}

TEST(Sequence, LaysChildrenOutOnATimeline) {
  Log log;
  Sequence seq;
  seq.Append(Tween<float>(0, 1, 1.0f).OnComplete(log.At("a")))                   // 0..1
      .Join(Tween<float>(0, 1, 0.5f).OnComplete(log.At("joined")))               // 0..0.5
      .AppendInterval(0.5f)                                                      // 1..1.5
      .AppendCallback(log.At("callback"))                                        // 1.5
      .Append(Tween<float>(0, 1, 1.0f).SetDelay(0.25f).OnComplete(log.At("b")))  // 1.5..2.75
      .Insert(0.2f, Tween<float>(0, 1, 0.1f).OnComplete(log.At("inserted")))     // 0.2..0.3
      .OnComplete(log.At("sequence"));
  // The appended parts add up to 1 + 0.5 + (0.25 + 1) = 2.75. The joined and inserted tweens lie
  // inside the first second and add nothing.
  EXPECT_FLOAT_EQ(seq.Duration(), 2.75f);

  Drive(seq, log, 0.05f, 70);
  const std::vector<std::pair<std::string, float>> expected = {{"inserted", 0.3f}, {"joined", 0.5f},
                                                               {"a", 1.0f},        {"callback", 1.5f},
                                                               {"b", 2.75f},       {"sequence", 2.75f}};
  // The loop below indexes both lists, so a wrong count has to stop the test here.
  ASSERT_EQ(log.events.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log.events[i].first, expected[i].first);
    // Fires on the first step at or past its time (0.05 s steps, float accumulation).
    EXPECT_NEAR(log.events[i].second, expected[i].second, 0.051f) << expected[i].first;
  }
  EXPECT_TRUE(seq.IsComplete());
}

TEST(Sequence, DrivesChildValuesByElapsedTime) {
  // -1 lies outside the range of both tweens, so it shows that a tween has not reported a value
  // yet.
  float a = -1.0f;
  float b = -1.0f;
  Sequence seq;
  seq.Append(Tween<float>(0, 10, 1.0f).OnUpdate([&](const float& v) { a = v; }))
      .Append(Tween<float>(100, 200, 2.0f).OnUpdate([&](const float& v) { b = v; }));
  seq.Update(0.5f);
  EXPECT_FLOAT_EQ(a, 5.0f);
  EXPECT_FLOAT_EQ(b, -1.0f) << "the second tween has not started";
  // This step runs across the boundary at 1 s: the first tween must still get its end value, and
  // the second receives the 0.5 s left over, a quarter of its 2 s.
  seq.Update(1.0f);  // 1.5 s: first done, second 0.5 s in
  EXPECT_FLOAT_EQ(a, 10.0f);
  EXPECT_FLOAT_EQ(b, 125.0f);
}

TEST(Sequence, OneBigStepFiresEverythingOnceInOrder) {
  Log log;
  Sequence seq;
  seq.AppendCallback(log.At("start"))
      .Append(Tween<float>(0, 1, 0.3f).OnComplete(log.At("t1")))
      .AppendCallback(log.At("middle"))
      .Append(Tween<float>(0, 1, 0.7f).OnComplete(log.At("t2")))
      .OnComplete(log.At("end"));
  // The whole timeline lasts 1 s, so this one step covers it all and must still fire events in
  // timeline order. The second step shows that nothing repeats.
  seq.Update(10.0f);
  seq.Update(10.0f);
  std::vector<std::string> names;
  // The times are ignored: the test does not go through Drive, so log.now stays 0.
  for (const auto& [name, time] : log.events)
    names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"start", "t1", "middle", "t2", "end"}));
}

TEST(Sequence, ChildEndingWithTheSequenceCompletesDespiteRounding) {
  // In float the tween's own share of 0.1 s steps sums to 0.19999999 while the sequence reaches 0.5; the
  // tween must still complete with the sequence.
  int completions = 0;
  Sequence seq;
  seq.AppendInterval(0.3f).Append(Tween<float>(0, 1, 0.2f).OnComplete([&] { ++completions; }));
  // The limit of 20 steps ends the loop even if the sequence never completes.
  for (int i = 0; i < 20 && !seq.IsComplete(); ++i)
    seq.Update(0.1f);
  EXPECT_TRUE(seq.IsComplete());
  EXPECT_EQ(completions, 1);
}

TEST(Sequence, NestsAndKills) {
  int inner = 0;
  int outer = 0;
  Sequence child;
  child.AppendInterval(1.0f).AppendCallback([&] { ++inner; });
  Sequence seq;
  // The child starts at 0.5 s, so its callback, at the very end of its 1 s, falls at 1.5 s
  // together with the end of the outer sequence. The updates stop just short at 1.49 s and then
  // pass it at 1.51 s.
  seq.AppendInterval(0.5f).Append(std::move(child)).OnComplete([&] { ++outer; });
  EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
  seq.Update(1.49f);
  EXPECT_EQ(inner, 0);
  seq.Update(0.02f);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(outer, 1);

  // One counter serves both the callback and the completion, so either of them firing after the
  // kill fails the test.
  int never = 0;
  Sequence killed;
  killed.AppendInterval(1.0f).AppendCallback([&] { ++never; }).OnComplete([&] { ++never; });
  killed.Update(0.5f);
  killed.Kill();
  killed.Update(5.0f);
  EXPECT_EQ(never, 0);
  EXPECT_FALSE(killed.IsComplete());
}

// Even an empty sequence needs an Update to complete, and a zero step is enough. The second Update
// must not complete it again.
TEST(Sequence, EmptyCompletesOnFirstUpdate) {
  int completions = 0;
  Sequence seq;
  seq.OnComplete([&] { ++completions; });
  seq.Update(0.0f);
  seq.Update(1.0f);
  EXPECT_TRUE(seq.IsComplete());
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace qh::anim
