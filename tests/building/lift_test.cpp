/*
 * Drives the lift through its buttons and checks what a ride leaves behind: cabin position, open
 * doors, sounds, event names, log lines and floors sent to the relay. A press marks the lift used,
 * the cabin sets off a second later and stops on the target's marker, then the landing doors and
 * the cabin doors open and the lift is free again. A busy lift drops presses, so tests wait out
 * one ride before asking for the next. Tables of cases build a new LiftRig for each row, so no
 * counter or open door carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "building/lift_fixture.h"

namespace qh::test {
namespace {

using LiftTest = LiftFixture;

TEST_F(LiftTest, ACallBringsTheCabinToTheFloorAndOpensItsDoors) {
  Load();
  call[0]->Use();
  EXPECT_TRUE(lift->used);
  EXPECT_EQ(Events("Press Lift Call From 1 Floor "), 1);
  Wait(1);
  EXPECT_TRUE(lift->cabinMoved) << "the cabin sets off a second after the press";
  EXPECT_EQ(Played("lift-move"), 1);
  RideOut();
  EXPECT_EQ(cabin->position(), (Vec3{-5, FloorY(1), 0}));
  EXPECT_EQ(Played("lift-end"), 1);
  EXPECT_EQ(Played("door-open"), 1);
  EXPECT_TRUE(IsOpen(landing[0][0]));
  EXPECT_TRUE(IsOpen(landing[0][1]));
  EXPECT_TRUE(IsOpen(cabinDoors[0]));
  EXPECT_FALSE(IsOpen(landing[2][0])) << "only the arrival floor's landing opens";
  Wait(0.5);  // the slide
  // Each leaf starts 0.55 from the middle and slides another 0.55 outwards, hence 1.1 on either
  // side.
  EXPECT_NEAR(landing[0][0]->transform().localPosition().z, -1.1f, 1e-4f);
  EXPECT_NEAR(landing[0][1]->transform().localPosition().z, 1.1f, 1e-4f);
  EXPECT_EQ(lift->CurrentLiftRecord().floor, 1);
  EXPECT_EQ(Played("door-close"), 0);
}

TEST_F(LiftTest, ARideChosenInsideClosesTheDoorsAndReportsItsFloorOnArrival) {
  Load();
  // A call to the floor the cabin already stands at still opens the doors and records floor 3 as
  // the place of departure, which the log line below needs.
  CallTo(3);
  ASSERT_TRUE(IsOpen(cabinDoors[0]));
  ASSERT_TRUE(IsOpen(landing[2][0]));
  inside[4]->Use();
  EXPECT_FALSE(IsOpen(cabinDoors[0]));
  EXPECT_FALSE(IsOpen(cabinDoors[1]));
  EXPECT_FALSE(IsOpen(landing[2][0])) << "the departure floor's landing doors";
  EXPECT_FALSE(IsOpen(landing[2][1]));
  EXPECT_EQ(Played("door-close"), 1);
  EXPECT_EQ(log.Count("currentLift.floor 3"), 1u);
  EXPECT_EQ(Events("Press Inside Lift To 5 Floor "), 1);
  EXPECT_TRUE(arrivals->floors.empty());
  RideOut();
  EXPECT_EQ(arrivals->floors, std::vector<int>{5});
  EXPECT_TRUE(IsOpen(landing[4][0]));
}

TEST_F(LiftTest, OnlyRidesChosenInsideSendGoLift) {
  Load();
  CallTo(1);
  CallTo(4);
  EXPECT_TRUE(arrivals->floors.empty());
  RideTo(2);
  CallTo(5);
  RideTo(1);
  EXPECT_EQ(arrivals->floors, (std::vector<int>{2, 1}));
}

TEST_F(LiftTest, BothEventNamesEndInASpace) {
  Load();
  CallTo(4);
  RideTo(2);
  // The trailing space is part of the recorded name, so trimming it would file the presses under a
  // different event.
  EXPECT_EQ(analytics.Names(),
            (std::vector<std::string>{"Press Lift Call From 4 Floor ", "Press Inside Lift To 2 Floor "}));
}

// Every state but idle drops a press of either kind without a trace; the ride goes on to its first target.
TEST_F(LiftTest, PressesWhileTheLiftIsBusyAreIgnored) {
  struct Case {
    const char* state;
    double after;  // seconds after the accepted press
  };
  // A quarter second falls inside the one-second start delay, and 1.5 s is half a second into the
  // travel. The opening row has no fixed time, so its 0 is not used and the loop below finds the
  // moment.
  const Case cases[] = {{"starting", 0.25}, {"travelling", 1.5}, {"opening", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    LiftRig f;
    f.Load();
    f.call[0]->Use();
    if (std::string(c.state) == "opening") {
      // The height keeps the loop going through the start delay, when cabinMoved is still false.
      // It ends with the cabin standing at floor 1 and the lift still in use.
      while (f.lift->used && (f.lift->cabinMoved || f.cabin->position().y > 0))
        f.Frames(1);
      ASSERT_TRUE(f.lift->used);
      ASSERT_FALSE(f.lift->cabinMoved);
    } else {
      f.Wait(c.after);
    }
    f.inside[4]->Use();
    f.call[3]->Use();
    f.RideOut();
    EXPECT_EQ(f.cabin->position().y, FloorY(1));
    EXPECT_EQ(f.analytics.Names(), std::vector<std::string>{"Press Lift Call From 1 Floor "});
    EXPECT_EQ(f.lift->counterPee, 1) << "a dropped call is not counted";
    EXPECT_EQ(f.Played("door-close"), 0);
  }
}

TEST_F(LiftTest, ACallToTheFloorTheCabinStandsAtArrivesAtOnce) {
  Load();
  call[2]->Use();
  Wait(1);
  ASSERT_TRUE(lift->cabinMoved);
  // Start and marker are the same point here, so progress taken as distance covered over journey
  // length would be 0 / 0. That is why the position is checked for NaN below.
  EXPECT_EQ(lift->journeyLength, 0);
  Frames(1);
  EXPECT_FALSE(lift->cabinMoved) << "the cabin arrived on the first frame of travel";
  Vec3 p = cabin->position();
  EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
  EXPECT_EQ(p, (Vec3{-5, FloorY(3), 0}));
  EXPECT_EQ(Played("lift-move"), 1);
  EXPECT_EQ(Played("lift-end"), 1);
  RideOut();
  EXPECT_TRUE(IsOpen(cabinDoors[0]));
  EXPECT_TRUE(IsOpen(landing[2][0]));
  Settle();
  ExpectHeardOnStart();
}

// The same ride in no time at all: the travel's first frame comes in the frame the travel began.
TEST_F(LiftTest, AZeroLengthRideArrivesEvenWithNoTimePassed) {
  Load();
  call[2]->Use();
  Wait(1);
  ASSERT_TRUE(lift->cabinMoved);
  // A frame of zero length moves nothing, so the arrival cannot depend on time having passed.
  Frames(1, 0);
  EXPECT_FALSE(lift->cabinMoved);
  EXPECT_EQ(cabin->position(), (Vec3{-5, FloorY(3), 0}));
}

TEST_F(LiftTest, TheCabinStopsOnTheMarkerAtAnyFrameLength) {
  const double frames[] = {1.0 / 60, 0.1, 0.25, 0.3, 1.0 / 3, 0.7};
  for (double dt : frames) {
    SCOPED_TRACE(dt);
    LiftRig f;
    f.Load();
    f.lift->speed = 1.7f;  // no frame length here lands on the marker by itself
    f.call[4]->Use();
    float highest = f.cabin->position().y;
    // The height is sampled after every frame, because a cabin that ran past and was set back
    // would still end on the marker. The limit is ample: 6 units at 1.7 take about 3.5 s, and 2000
    // of the shortest frames make 33 s.
    for (int i = 0; i < 2000 && f.lift->used; ++i) {
      f.Frames(1, dt);
      highest = std::max(highest, f.cabin->position().y);
    }
    EXPECT_EQ(highest, FloorY(5)) << "no overshoot";
    EXPECT_EQ(f.cabin->position(), (Vec3{-5, FloorY(5), 0})) << "exactly on the marker";
  }
}

// Travel lasts distance / speed in scaled time, whatever the real frames.
TEST_F(LiftTest, ARideTakesItsDistanceOverItsSpeedInScaledTime) {
  struct Case {
    float speed;
    int from, to;
    float timeScale;
    double seconds;  // scaled
  };
  // Floors are 3 units apart, so 3 to 1 is 6 units, or three seconds at speed 2. At time scale 0.5
  // those three scaled seconds last six real ones; in the last row one scaled second lasts half a
  // real one.
  const Case cases[] = {{2, 3, 1, 1, 3}, {2, 3, 1, 0.5f, 3}, {1.5f, 1, 5, 1, 8}, {3, 5, 4, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " at " << c.speed << " x" << c.timeScale);
    LiftRig f;
    f.cabin->SetPosition({-5, FloorY(c.from), 0});
    f.Load();
    f.lift->speed = c.speed;
    f.engine.SetTimeScale(c.timeScale);
    f.call[c.to - 1]->Use();
    // Skips the start delay, so that only the travel itself is timed.
    while (!f.lift->cabinMoved)
      f.Frames(1);
    const double began = f.engine.time().time;
    double realBegan = f.engine.time().realtimeSinceStartup;
    while (f.lift->cabinMoved)
      f.Frames(1);
    EXPECT_NEAR(f.engine.time().time - began, c.seconds, 1e-4);
    EXPECT_NEAR(f.engine.time().realtimeSinceStartup - realBegan, c.seconds / c.timeScale, 1e-4);
  }
}

TEST_F(LiftTest, TheSecondCallFromOutsideStartsThePuddleSceneOnce) {
  Load();
  CallTo(1);
  EXPECT_FALSE(pee->activeSelf());
  RideTo(3);  // a ride chosen inside is not a call
  EXPECT_FALSE(pee->activeSelf());
  CallTo(3);
  EXPECT_TRUE(pee->activeSelf());
  EXPECT_TRUE(pool->activeSelf());
  pool->SetActive(false);  // cleared meanwhile
  CallTo(5);
  // The counter goes on rising after the scene has started, so the start belongs to the second
  // call and is not repeated by a later one.
  EXPECT_EQ(lift->counterPee, 3);
  EXPECT_FALSE(pool->activeSelf()) << "the third call does not bring it back";
}

TEST_F(LiftTest, ACheckedLiftNeverStartsThePuddleScene) {
  Load();
  // Set before the second call, the check keeps the scene from starting at all. Set once the scene
  // is running, as in the next test, it arms the clean-up instead.
  lift->NeedCheck();
  CallTo(1);
  CallTo(2);
  EXPECT_FALSE(pee->activeSelf());
  EXPECT_FALSE(pool->activeSelf());
}

TEST_F(LiftTest, WithThePisserOutEveryArrivalHoldsTheCleanUpAndAnArmedOneStartsIt) {
  Load();
  CallTo(1);
  CallTo(2);  // the puddle scene starts
  ASSERT_TRUE(pee->activeSelf());
  Wait(6);
  EXPECT_FALSE(cleanUp->cleanUpPending()) << "not armed: check is not set";
  EXPECT_FALSE(cleanUpObject->activeSelf());

  lift->NeedCheck();
  CallTo(4);
  // CallTo returns when the lift is freed, and the clean-up becomes pending in the last half
  // second of the six that follow.
  Wait(5.5);
  EXPECT_FALSE(cleanUp->cleanUpPending());
  Wait(0.5);
  EXPECT_TRUE(cleanUp->cleanUpPending());
  EXPECT_TRUE(cleanUpObject->activeSelf());

  // The next arrival holds the count that was running, and starts it afresh once re-armed.
  CallTo(3);
  EXPECT_FALSE(cleanUp->cleanUpPending()) << "held at the arrival";
  Wait(6);
  ASSERT_TRUE(cleanUp->cleanUpPending());
  // 44.9 s and 45.1 s lie on either side of the 45-second count, which runs in full again with
  // nothing kept from the one held at the arrival.
  Wait(44.9);
  EXPECT_TRUE(pee->activeSelf());
  Wait(0.2);
  EXPECT_FALSE(pee->activeSelf()) << "45 s with nobody in the cabin";
  EXPECT_FALSE(pool->activeSelf());
}

TEST_F(LiftTest, TheLandingDoorsAndTheCabinDoorsOpenAfterTheirOwnDelays) {
  Load();
  call[1]->Use();
  // cabinMoved is also false just after the press, so the height is needed to tell the arrival at
  // floor 2 from the wait at floor 3.
  while (lift->used && !(lift->cabinMoved == false && cabin->position().y == FloorY(2)))
    Frames(1);
  EXPECT_FALSE(IsOpen(landing[1][0]));
  Wait(0.25);
  EXPECT_TRUE(IsOpen(landing[1][0]));
  EXPECT_FALSE(IsOpen(cabinDoors[0]));
  EXPECT_TRUE(lift->used);
  // Both delays run from the arrival, 0.25 s for the landing doors and 0.5 s for the cabin doors,
  // so one more quarter second is enough.
  Wait(0.25);
  EXPECT_TRUE(IsOpen(cabinDoors[0]));
  EXPECT_FALSE(lift->used) << "free again once the cabin doors open";
}

TEST_F(LiftTest, TheSoundsOfARideComeInOrder) {
  Load();
  CallTo(3);
  std::vector<std::string> played;
  // Listening begins after the first call, which keeps that call's sounds out of the list but
  // leaves the doors open, so the ride has something to close first.
  AudioSystem::Of(engine).SetPlayedListener([&](const std::string& clip) { played.push_back(clip); });
  RideTo(1);
  EXPECT_EQ(played, (std::vector<std::string>{"door-close", "lift-move", "lift-end", "door-open"}));
}

// Up the stairs to floor 5, then the lift down to 1: it passes floors 4 to 2, and none of them is faded in
// on the way.
TEST_F(LiftTest, TheSoundscapeFollowsTheRideAndIgnoresTheFloorsPassed) {
  Load();
  Cross(2, true);
  Cross(3, true);
  Settle();
  CallTo(5);
  Settle();
  RideTo(1);
  Settle();
  ExpectHeard({1, 0.5f, 0, 0, 0});
}

TEST_F(LiftTest, ARideToAFloorWithoutAnEntryGoesToThePreviousTarget) {
  Load();
  CallTo(2);
  // RideTo picks a button by its place in the array, so RideTo(5) presses this one, which now asks
  // for floor 7. No entry matches, and the target kept from the call, floor 2, is both ridden to
  // and reported.
  inside[4]->floor = 7;
  RideTo(5);
  EXPECT_EQ(cabin->position().y, FloorY(2));
  EXPECT_EQ(arrivals->floors, std::vector<int>{2});
  EXPECT_EQ(Events("Press Inside Lift To 7 Floor "), 1);
}

// The cabin stands at floor 3, yet with no earlier ride there is no departure record, so the ride
// has to work without one and its log line is absent.
TEST_F(LiftTest, ACabinButtonBeforeAnyCallRidesWithoutADepartureFloor) {
  Load();
  RideTo(4);
  EXPECT_EQ(cabin->position().y, FloorY(4));
  EXPECT_EQ(log.Count("currentLift.floor 3"), 0u);
  EXPECT_FALSE(lift->used);
}

TEST_F(LiftTest, ALiftWithNowhereToGoIsFreedAndSaysWhy) {
  Load();
  call[0]->floor = 9;  // no entry, and no earlier target
  call[0]->Use();
  // Covers the one-second start delay and one more quarter-second frame, by which time the lift
  // has given up and takes presses again.
  Wait(1.25);
  EXPECT_FALSE(lift->used);
  EXPECT_TRUE(Logged("no stop marker for the chosen floor"));
  CallTo(2);
  EXPECT_EQ(cabin->position().y, FloorY(2));
}

TEST_F(LiftTest, WithoutAnAdManagerTheInterstitialIsSkippedWithOneLine) {
  Load();
  CallTo(1);
  EXPECT_FALSE(Logged("no ad manager")) << "a call from outside asks for no ad";
  RideTo(3);
  EXPECT_EQ(log.Count("LiftController on \"scene/lift\": no ad manager; the interstitial is skipped"), 1u);
}

}  // namespace
}  // namespace qh::test
