/*
 * Turns hinged doors and checks where the leaf ends up, how long it takes and what moves along
 * with it. A door is built with its leaf and its open and closed markers, loaded, then set going
 * by Open and Close, by a handle or by the player entering its volume. The tests run the frames
 * themselves and watch the opening and closing flags to learn when a turn has ended. Front doors
 * also share the static room slots and enterTrig, which some tests read or set directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "building/building_fixture.h"
#include "building/open_door.h"
#include "items/key_hand_ik.h"
#include "platform/render/render_state.h"

namespace qh::test {
namespace {

// Placed on the marker: exact but for the rounding of passing the world rotation through a parent.
bool Same(const Transform& x, const Transform& y) {
  // The limit is far finer than the 0.05 degrees at which a door already counts as shut, so a leaf
  // that is merely near its marker fails.
  return Quat::Angle(x.rotation(), y.rotation()) < 1e-3f;
}

struct RotateDoorTest : BuildingFixture {
  // How long the turn started now takes, in 0.05 s frames; -1 if it has not ended within `limit`.
  double TurnTime(const RotateDoor& door, double limit = 10) {
    double t = 0;
    while (door.opening || door.closing) {
      // A stuck turn gives -1 and one that never began gives 0, so a caller's check for more than
      // 0 catches both.
      if (t > limit) return -1;
      Frames(1, 0.05);
      t += 0.05;
    }
    return t;
  }
};

TEST_F(RotateDoorTest, AFastDoorLandsWithinHalfASecondAndASlowOneKeepsTurningFromWhereItIs) {
  struct Case {
    float speed;
    double atMost;
    double atLeast;
  };
  for (Case c : {Case{2, 0.55, 0}, Case{0.5, 5, 1}}) {
    SCOPED_TRACE("speed " + std::to_string(c.speed));
    HingedDoor h = Hinged("door" + std::to_string(c.speed), {0, 0, 10 * c.speed});
    h.door->speed = c.speed;
    Load();
    h.door->Open(false);
    double took = TurnTime(*h.door);
    EXPECT_GT(took, 0) << "the turn ends";
    EXPECT_LE(took, c.atMost);
    EXPECT_GE(took, c.atLeast);
    EXPECT_TRUE(Same(*h.leaf, *h.open)) << "landed on the open marker exactly";
    EXPECT_EQ(h.door->timeLeft, 0);
  }
}

TEST_F(RotateDoorTest, ATurnEndsWhereverTheYawsLieRoundTheCircle) {
  // Closing onto 0 from just below 360 must stop: the yaws are compared the short way round.
  struct Case {
    float closed, open;
  };
  // Some pairs cross zero: 350 to 20 is a turn of 30 degrees, not 330, and 0 to 270 is 90 the
  // other way. A plain difference between 359.9 and 0 would not look small.
  const Case cases[] = {{0, 90}, {0, 270}, {350, 20}, {10, 300}, {180, 90}};
  int n = 0;
  for (Case c : cases) {
    SCOPED_TRACE("closed " + std::to_string(c.closed) + ", open " + std::to_string(c.open));
    HingedDoor h = Hinged("door" + std::to_string(n), {0, 0, 10.f * n}, c.closed, c.open);
    ++n;
    h.door->speed = 0.5f;
    Load();
    h.door->Open(false);
    EXPECT_GT(TurnTime(*h.door), 0) << "opens";
    h.door->Close();
    EXPECT_GT(TurnTime(*h.door), 0) << "closes";
    EXPECT_TRUE(Same(*h.leaf, *h.closed));
    EXPECT_TRUE(h.door->ClosedNow());
  }
}

TEST_F(RotateDoorTest, ClosedNowComparesYawsTheShortWayRoundAndSnapsTheLeafShut) {
  struct Case {
    float leaf, closed;
    bool shut;
  };
  const Case cases[] = {{359.95f, 0, true},   {0.05f, 0, true},   {0, 359.95f, true},
                        {180, 180.05f, true}, {359.8f, 0, false}, {10, 350, false}};
  int n = 0;
  std::vector<std::pair<HingedDoor, Case>> doors;
  for (Case c : cases) {
    HingedDoor h = Hinged("door" + std::to_string(n), {0, 0, 10.f * n++}, c.closed);
    h.leaf->SetLocalEulerAngles({0, c.leaf, 0});
    doors.push_back({h, c});
  }
  Load();
  for (auto& [h, c] : doors) {
    SCOPED_TRACE("leaf " + std::to_string(c.leaf) + ", closed " + std::to_string(c.closed));
    // ClosedNow also moves the leaf, so it has to run before the comparison: a leaf at 359.95 is
    // 0.05 degrees from 0 and is put onto the marker, while one at 359.8 is 0.2 away and stays
    // put.
    EXPECT_EQ(h.door->ClosedNow(), c.shut);
    EXPECT_EQ(Same(*h.leaf, *h.closed), c.shut) << "snapped shut exactly when it counts as closed";
  }
}

TEST_F(RotateDoorTest, ADoorWithoutARoomOpensOnlyWhileNoRoomIsRegistered) {
  EnableObjects& room = Object("room").AddComponent<EnableObjects>();
  HingedDoor h = Hinged("door", {});
  Load();
  struct Case {
    bool now, twice, opens;
  };
  for (Case c : {Case{false, false, true}, Case{true, false, true}, Case{false, true, true},
                 Case{true, true, false}}) {
    EnableObjects::enObjNow = c.now ? &room : nullptr;
    EnableObjects::enObjDouble = c.twice ? &room : nullptr;
    // Open leaves the flag on and no frame runs between cases, so without clearing it the last
    // case, refused because both slots are filled, would read the turn of the case before.
    h.door->opening = false;
    h.door->Open(false);
    EXPECT_EQ(h.door->opening, c.opens) << "current room " << c.now << ", second room " << c.twice;
  }
}

TEST_F(RotateDoorTest, AFrontDoorFollowsThePlayerAndSwitchesItsFlatOn) {
  AddPlayer();
  Flat home = AddFlat("home", {0, 0, 20}, true);
  Flat next = AddFlat("next", {10, 0, 0});
  Load();
  ASSERT_EQ(EnableObjects::enObjNow.get(), home.room);
  WalkTo({10, 0, 0});
  EXPECT_TRUE(RotateDoor::enterTrig);
  EXPECT_TRUE(next.front.door->opening);
  EXPECT_TRUE(next.contents->activeSelf());
  EXPECT_EQ(EnableObjects::enObjNow.get(), next.room);
  Settle(*next.front.door);
  EXPECT_TRUE(Same(*next.front.leaf, *next.front.open));
  WalkTo(Away());
  EXPECT_FALSE(RotateDoor::enterTrig);
  EXPECT_TRUE(next.front.door->closing);
  Settle(*next.front.door);
  EXPECT_TRUE(Same(*next.front.leaf, *next.front.closed));
  EXPECT_TRUE(next.contents->activeSelf()) << "the flat the player went into stays on";
}

TEST_F(RotateDoorTest, TheSeniorsDoorSendsHisHandOutOnceOnOpeningAndBackOnceOnClosing) {
  HingedDoor h = Hinged("senior-door", {});
  KeyHandIK& hand = Object("senior").AddComponent<KeyHandIK>();
  h.door->senior = &hand;
  h.door->speed = 0.5f;
  Load();
  h.door->Open(false);
  Frames(3, 0.05);
  EXPECT_TRUE(hand.giveKey);
  EXPECT_TRUE(h.door->change);
  // After 0.15 s the slow door is still turning; the rest of the turn runs here, and a hand
  // reversed on each frame would flip giveKey again.
  Settle(*h.door);
  EXPECT_TRUE(hand.giveKey) << "a long turn reverses the hand only once";
  h.door->Close();
  Frames(3, 0.05);
  EXPECT_FALSE(hand.giveKey);
  EXPECT_FALSE(h.door->change);
  Settle(*h.door);
  EXPECT_FALSE(hand.giveKey);
}

TEST_F(RotateDoorTest, TheDoorMeshBlendShapeFollowsTheAngle) {
  HingedDoor h = Hinged("door", {});
  SkinnedMeshRenderer& mesh = h.leaf->gameObject().AddComponent<SkinnedMeshRenderer>();
  h.door->smr = &mesh;
  Load();
  h.door->Open(false);
  Frames(1, 0.05);
  // Taken from the leaf's actual angle to the open marker, so the check does not depend on how far
  // one frame turns it: 90 degrees gives weight 100, 45 gives 50 and 0 gives 0.
  float angle = Quat::Angle(h.leaf->rotation(), h.open->rotation());
  EXPECT_NEAR(mesh.GetBlendShapeWeight(0), angle / 9 * 10, 1e-3);
  Settle(*h.door);
  EXPECT_NEAR(mesh.GetBlendShapeWeight(0), 0, 1e-3);
  h.door->Close();
  Settle(*h.door);
  EXPECT_NEAR(mesh.GetBlendShapeWeight(0), 100, 1e-3);
}

TEST_F(RotateDoorTest, AHandleOpensItsDoorOnceAndGoes) {
  HingedDoor visit = Hinged("visit", {});
  HingedDoor crime = Hinged("crime", {0, 0, 10});
  ClickOpenDoor& once = visit.leaf->gameObject().AddComponent<ClickOpenDoor>();
  once.door = visit.door;
  ClickOpenDoor& forever = crime.leaf->gameObject().AddComponent<ClickOpenDoor>();
  forever.door = crime.door;
  forever.openForever = true;
  forever.crimeAch =
      true;  // no controller to ask for the achievement in this scene: the door opens all the same
  Load();
  once.Use();
  forever.Use();
  EXPECT_TRUE(visit.door->opening);
  EXPECT_FALSE(visit.door->openByTrigger);
  EXPECT_TRUE(crime.door->opening);
  EXPECT_TRUE(crime.door->openByTrigger && crime.door->closeByTrigger) << "from now on it follows the player";
  Frames(1);
  // Looked up afresh on the leaf, as once and forever refer to components that are gone after the
  // frame.
  EXPECT_EQ(visit.leaf->gameObject().GetComponent<ClickOpenDoor>(), nullptr);
  EXPECT_EQ(crime.leaf->gameObject().GetComponent<ClickOpenDoor>(), nullptr);
  EXPECT_EQ(log.ErrorCount(), 1u) << "the achievement that could not be asked for is said once";
}

}  // namespace
}  // namespace qh::test
