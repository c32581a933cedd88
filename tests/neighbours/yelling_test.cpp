/*
 * Checks the yell button: when a press is heard, how long the cooldown blocks the next one, and
 * what a yell plays. HoldYell() sets the button, Frames() advances the time, and Yells() tells how
 * many yells were heard. The countdown sits in yelling->t, which a yell sets to 3 and the tests
 * zero when they want the next yell at once.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "neighbours/neighbours_fixture.h"

namespace qh::test {
namespace {

struct YellingTest : NeighboursFixture {};

TEST_F(YellingTest, TheButtonIsIgnoredUntilTheCooldownHasRunOutAndAFrameMore) {
  // Frames are a quarter second: frame 4 is one second after the first yell, 12 is three, 13 three plus a
  // frame.
  struct Case {
    std::set<int> pressed;
    std::vector<int> yelled;
  };
  // A yell in frame 0 sets t to 3, and frames 1 to 12 take off 0.25 each. The press in frame 12 is
  // still refused, the one in frame 13 is heard. A refused press is dropped, not kept for later.
  const Case cases[] = {
      {{0, 4}, {0}},
      {{0, 12}, {0}},
      {{0, 13}, {0, 13}},
      {{0, 4, 13}, {0, 13}},
  };
  Load();
  for (const Case& c : cases) {
    SCOPED_TRACE("second press at frame " + std::to_string(*c.pressed.rbegin()));
    // Clears what is left of the previous case's cooldown, which would swallow the press in frame
    // 0.
    yelling->t = 0;
    std::vector<int> yelled;
    for (int frame = 0; frame <= 14; ++frame) {
      int before = Yells();
      HoldYell(c.pressed.count(frame) > 0);
      Frames(1);
      if (Yells() > before) yelled.push_back(frame);
    }
    HoldYell(false);
    EXPECT_EQ(yelled, c.yelled);
  }
}

TEST_F(YellingTest, AHeldButtonYellsEveryThreeSecondsAndAFrame) {
  Load();
  HoldYell(true);
  // These 39 frames are numbers 0 to 38, so the yell due in frame 39 needs the one extra frame
  // below.
  Frames(13 * 3);
  EXPECT_EQ(Yells(), 3) << "frames 0, 13 and 26";
  Frames(1);
  EXPECT_EQ(Yells(), 4) << "frame 39";
}

TEST_F(YellingTest, TheCooldownRunsOnScaledTime) {
  Load();
  HoldYell(true);
  Frames(1);
  ASSERT_EQ(Yells(), 1);
  engine.SetTimeScale(0.5f);
  Frames(13);
  EXPECT_EQ(Yells(), 1) << "half speed: only 1.625 s of cooldown have passed";
  // Now 26 frames of 0.125 s make 3.25 s, enough for the second yell but far from a third.
  Frames(13);
  EXPECT_EQ(Yells(), 2);
}

TEST_F(YellingTest, WithoutARoomAYellOnlySoundsAndShows) {
  TriggerForYelling& room = YellRoom("kitchen", {20, 0, 0});
  Animator& neighbour = Person("neighbour");
  room.pers = {&neighbour};
  GameObject& notes = Object("notes");
  room.particles = {&notes};
  Load();
  ASSERT_FALSE(TriggerForYelling::tfy);
  HoldYell(true);
  // A short frame, so that the effect is still playing when it is checked.
  Frames(1, 0.02);
  EXPECT_EQ(Yells(), 1);
  EXPECT_TRUE(yellEffect->isPlaying());
  EXPECT_EQ(yelling->t, 3);
  EXPECT_FALSE(neighbour.GetBool("Easy"));
  EXPECT_TRUE(notes.activeSelf());
  EXPECT_FALSE(room.noiseCount);
  EXPECT_EQ(Counted(), 0);
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(YellingTest, EveryClipOfTheListIsChosenAtRandom) {
  yelling->yells = {&Clip("yell a", 1), &Clip("yell b", 1), &Clip("yell c", 1)};
  Load();
  HoldYell(true);
  const int kYells = 60;
  for (int i = 0; i < kYells; ++i) {
    yelling->t = 0;
    Frames(1);
  }
  AudioSystem& audio = AudioSystem::Of(engine);
  int a = audio.PlayCount("yell a"), b = audio.PlayCount("yell b"), c = audio.PlayCount("yell c");
  // The sum shows that each yell played exactly one clip of the list.
  EXPECT_EQ(a + b + c, kYells);
  // With 60 draws each clip missing entirely would be a one-in-ten-million event; the last one missing
  // every time means the upper bound was cut short.
  EXPECT_GT(a, 0);
  EXPECT_GT(b, 0);
  EXPECT_GT(c, 0);
}

TEST_F(YellingTest, AnEmptyClipListStillYellsSilently) {
  yelling->yells.clear();
  Load();
  HoldYell(true);
  Frames(1, 0.02);
  EXPECT_TRUE(yellEffect->isPlaying());
  // The cooldown starts even when there was no clip to choose.
  EXPECT_EQ(yelling->t, 3);
}

TEST_F(YellingTest, TheSourceIsTakenFromThePlayerAtCreation) {
  Load();
  EXPECT_EQ(yelling->source.get(), playerObject->GetComponent<AudioSource>());
}

}  // namespace
}  // namespace qh::test
