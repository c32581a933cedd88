/*
 * Checks one sliding door from the first request until it is back in its closed place: the slide,
 * the wait, the automatic closing, and requests that come in the middle of these. The fixture
 * gives it a one-second slide and a two-second wait and keeps both end positions in world space,
 * so a test sends requests, lets time run and compares. The count of the sound shows how many
 * slides really began.
 */
#include <gtest/gtest.h>

#include "building/building_fixture.h"
#include "building/door.h"

namespace qh::test {
namespace {

// A lift door turned a quarter round, so its sliding axis in the world is not its own z.
struct SlidingDoorTest : BuildingFixture {
  Door* door = nullptr;
  Vec3 closedAt{2, 0, 3};
  Vec3 openAt{};
  SlidingDoorTest() {
    GameObject& o = Object("lift-door");
    o.transform().SetPosition(closedAt);
    o.transform().SetLocalEulerAngles({0, 90, 0});
    AudioSource& s = o.AddComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = &Clip("slide");
    door = &o.AddComponent<Door>();
    door->translateValue = 0.5f;
    door->easeTime = 1;
    door->waitTime = 2;
    Load();
    // The quarter turn carries local z onto world x, so half a unit against it puts the open place
    // at (1.5, 0, 3).
    openAt = closedAt - o.transform().rotation() * Vec3{0, 0, 1} * 0.5f;
  }
  Vec3 At() const { return door->transform().position(); }
};

TEST_F(SlidingDoorTest, OpensAgainstItsTurnedAxisAndClosesByItselfAfterItsWait) {
  door->OpenDoor();
  EXPECT_FALSE(door->doorClosed);
  Wait(1.5);
  EXPECT_TRUE(NearlyEqual(At(), openAt)) << "open after its slide";
  EXPECT_TRUE(NearlyEqual(door->endlocalPos, openAt));
  // Three seconds after the request it still stands open, so the two seconds count from the end of
  // the slide, not from the request.
  Wait(1.5);
  EXPECT_FALSE(door->doorClosed) << "still waiting";
  Wait(1);
  EXPECT_TRUE(door->doorClosed) << "the wait is over and it closes";
  Wait(1.5);
  EXPECT_TRUE(NearlyEqual(At(), closedAt));
  EXPECT_EQ(Played("slide"), 2);
  EXPECT_TRUE(OTween::tweens.empty());
}

TEST_F(SlidingDoorTest, CloseDoorOnAClosedOrClosingDoorDoesNothing) {
  door->CloseDoor();
  EXPECT_EQ(Played("slide"), 0);
  EXPECT_TRUE(OTween::tweens.empty());
  door->OpenDoor();
  Wait(1.5);
  door->CloseDoor();
  ASSERT_EQ(Played("slide"), 2) << "an open door closes at once";
  door->CloseDoor();
  Wait(5);
  EXPECT_EQ(Played("slide"), 2) << "a closing door is left alone, and the skipped wait closes nothing";
  EXPECT_TRUE(NearlyEqual(At(), closedAt));
}

TEST_F(SlidingDoorTest, AskedToOpenWhileClosingItEndsOpenAndClosesAgainAfterItsWait) {
  door->OpenDoor();
  Wait(1.5);
  door->CloseDoor();
  Wait(0.5);
  door->OpenDoor();
  EXPECT_FALSE(door->doorClosed);
  Wait(1.25);
  EXPECT_TRUE(NearlyEqual(At(), openAt)) << "the later opening decides where it stands";
  Wait(1.5);
  EXPECT_TRUE(NearlyEqual(At(), openAt)) << "and it waits there";
  Wait(2);
  EXPECT_TRUE(door->doorClosed);
  EXPECT_TRUE(NearlyEqual(At(), closedAt));
}

}  // namespace
}  // namespace qh::test
