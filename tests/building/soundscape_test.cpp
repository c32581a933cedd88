#include <gtest/gtest.h>

#include <array>

#include "building/stairwell_fixture.h"

namespace qh::test {
namespace {

using SoundscapeTest = StairwellFixture;

TEST_F(SoundscapeTest, TheNightStartsOnFloorThreeWithItsNeighboursAtHalf) {
  Load();
  ExpectHeardOnStart();
  // The volumes the flights captured are the scene's, whatever the start then did to the sources.
  EXPECT_EQ(flight[2]->lowFloor.volumes, std::vector<float>{1.0f});
  EXPECT_EQ(flight[2]->lowFloor.volDopHigh, std::vector<float>{0.25f});
  EXPECT_EQ(flight[2]->lowFloor.volDopLow, std::vector<float>{0.375f});
}

TEST_F(SoundscapeTest, TheNoiseFollowsThePlayerUpAndDownTheStairs) {
  Load();
  Cross(2, true);
  Settle();
  ExpectHeard({0, 0, 0.5f, 1, 0.5f});
  EXPECT_TRUE(soundscape->lastHigher);

  Cross(3, true);
  Settle();
  ExpectHeard({0, 0, 0, 0.5f, 1});

  Cross(3, false);
  Settle();
  Cross(2, false);
  Settle();
  Cross(1, false);
  Settle();
  ExpectHeard({0.5f, 1, 0.5f, 0, 0});
  EXPECT_FALSE(soundscape->lastHigher);
}

TEST_F(SoundscapeTest, ACrossingThatEndsWhereItBeganChangesNothing) {
  Load();
  StepTo(FlightX(2) - 3);
  StepTo(FlightX(2) - 0.2f);
  StepTo(FlightX(2) - 3);
  Settle();
  ExpectHeardOnStart();
  EXPECT_FALSE(soundscape->soundUp);
}

TEST_F(SoundscapeTest, ASecondCrossingCutsTheFirstFadesOffAtTheirEnd) {
  Load();
  Cross(2, true);
  Frames(3, 0.02);  // the first fades have only begun
  ASSERT_LT(Volume(4), 0.5f);
  Cross(3, true);
  // The cut put floor 3 at its half at once (it fades out from there, as floor 4's downward neighbour) and
  // floor 2, floor 3's downward neighbour, out; without it floor 3 would still be near full.
  EXPECT_LE(Volume(3), 0.5f);
  EXPECT_GT(Volume(3), 0.4f);
  EXPECT_FLOAT_EQ(Volume(2), 0);
  Settle();
  ExpectHeard({0, 0, 0, 0.5f, 1});
}

// Floor numbers to the record the lift's calls use: floor 3 is the high record of the second flight, not the
// low record of the third (the one the start uses).
TEST_F(SoundscapeTest, EachFloorNumberNamesOneRecord) {
  struct Case {
    int floor;
    int flight;  // -1: none
    bool high;
  };
  const Case cases[] = {{0, -1, false}, {1, 0, false}, {2, 0, true},   {3, 1, true},
                        {4, 2, true},   {5, 3, true},  {6, -1, false}, {-3, -1, false}};
  Load();
  for (const Case& c : cases) {
    FloorGroup g = soundscape->GroupOfFloor(c.floor);
    if (c.flight < 0) {
      EXPECT_EQ(g.get(), nullptr) << "floor " << c.floor;
      continue;
    }
    EXPECT_EQ(g.flight.get(), flight[c.flight]) << "floor " << c.floor;
    EXPECT_EQ(g.high, c.high) << "floor " << c.floor;
  }
}

TEST_F(SoundscapeTest, TheLiftCallsOutsideTheFiveFloorsDoNothing) {
  Load();
  FloorGroup before = soundscape->currentFloor;
  soundscape->SoundOn(0);
  soundscape->SoundOff(6);
  Settle();
  ExpectHeardOnStart();
  EXPECT_EQ(soundscape->currentFloor.flight, before.flight);
  EXPECT_EQ(soundscape->lastFloor.get(), nullptr);
}

TEST_F(SoundscapeTest, ALiftRideSilencesTheDepartureAndBringsTheArrivalInWhole) {
  Load();
  Frames(1, 0.25);
  soundscape->SoundOff(3);
  Settle();
  ExpectHeard({0, 0, 0, 0, 0});
  soundscape->SoundOn(1);
  Settle();
  ExpectHeard({1, 0.5f, 0, 0, 0});
}

// With quarter-second frames a fade makes four steps of 0.25 and stops: a source with room to rise by one
// whole unit rises by exactly that, a source with less stops at its target.
TEST_F(SoundscapeTest, AFadeStepsByTheFrameTimeItStartedWithForOneSecond) {
  Load();
  Frames(1, 0.25);
  soundscape->SoundOff(3);  // floor 3's group: floors 2, 3 and 4
  const float fadeOut[] = {0.75f, 0.5f, 0.25f, 0.f};
  for (float expected : fadeOut) {
    EXPECT_FLOAT_EQ(Volume(3), expected);
    Frames(1, 0.25);
  }
  noise[2]->volume = 0.6f;
  Frames(3, 0.25);
  EXPECT_FLOAT_EQ(Volume(3), 0.6f) << "the fade-out made a fifth step";

  noise[2]->volume = 0;
  noise[3]->volume = 0;
  soundscape->SoundOn(3);
  const float fadeIn[] = {0.25f, 0.5f, 0.75f, 1.f};
  for (float expected : fadeIn) {
    EXPECT_FLOAT_EQ(Volume(3), expected);
    EXPECT_FLOAT_EQ(Volume(4), std::min(expected, 0.25f));  // floor 4 at its half target
    Frames(1, 0.25);
  }
  noise[2]->volume = 0;
  Frames(3, 0.25);
  EXPECT_FLOAT_EQ(Volume(3), 0) << "the fade-in made a fifth step";
}

TEST_F(SoundscapeTest, APausedGameDoesNotStopAFadeThatIsRunning) {
  Load();
  Frames(1, 0.25);
  soundscape->SoundOff(3);
  engine.SetTimeScale(0);
  Frames(4, 0.25);
  EXPECT_FLOAT_EQ(Volume(3), 0);
}

TEST_F(SoundscapeTest, AFadeStartedWhileTimeStandsStillEndsWithoutChangingAnything) {
  Load();
  engine.SetTimeScale(0);
  Frames(1, 0.25);
  soundscape->SoundOff(3);
  engine.SetTimeScale(1);
  Frames(8, 0.25);
  ExpectHeardOnStart();
}

TEST_F(SoundscapeTest, TheControllerFindsTheSoundscapeAndTheStairsReachItThere) {
  Load();
  EXPECT_EQ(controller->soundsOnFloor.get(), soundscape);
  controller->soundsOnFloor = nullptr;
  Cross(2, true);
  Settle();
  ExpectHeardOnStart();
  EXPECT_TRUE(Logged("soundsOnFloor is not set")) << "the missing link is said, not skipped silently";
}

}  // namespace
}  // namespace qh::test
