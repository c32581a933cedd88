/*
 * Checks which yell room the static TriggerForYelling::tfy holds as colliders enter and leave
 * trigger volumes. Entering registers the room, and leaving clears the registration when the exit
 * direction matches that room's side. WalkTo moves the player and runs frames, so the physics
 * contacts have happened before an expectation reads the result. The rooms share one registration,
 * which is why the overlap tests look at how one room's exit affects another's entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "neighbours/neighbours_fixture.h"

namespace qh::test {
namespace {

struct YellRegistrationTest : NeighboursFixture {};

TEST_F(YellRegistrationTest, EachSideClearsOnlyWhenThePlayerLeavesThatWay) {
  struct Case {
    Side side;
    Vec3 exit;  // where the player goes, from the trigger at the origin (4 units wide)
    bool cleared;
  };
  const Vec3 smallerX{-3, 0, 0}, largerX{3, 0, 0}, smallerZ{0, 0, -3}, largerZ{0, 0, 3};
  // First clears toward smaller x, Second toward larger z and Third toward larger x; none clears
  // toward smaller z. An exit at 3 is outside the trigger, which ends at 2, even with the player's
  // radius of 0.2.
  const Case cases[] = {
      {Side::First, smallerX, true},   {Side::First, largerX, false},  {Side::First, largerZ, false},
      {Side::First, smallerZ, false},  {Side::Second, largerZ, true},  {Side::Second, smallerZ, false},
      {Side::Second, smallerX, false}, {Side::Second, largerX, false}, {Side::Third, largerX, true},
      {Side::Third, smallerX, false},  {Side::Third, largerZ, false},  {Side::Third, smallerZ, false},
  };
  TriggerForYelling& room = YellRoom("room", {0, 0, 0});
  Load();
  for (const Case& c : cases) {
    SCOPED_TRACE("side " + std::to_string(static_cast<int>(c.side)) + ", leaving to (" +
                 std::to_string(c.exit.x) + ", " + std::to_string(c.exit.z) + ")");
    room.side = c.side;
    WalkTo({0, 0, 0});
    ASSERT_EQ(TriggerForYelling::tfy.get(), &room);
    WalkTo(c.exit);
    EXPECT_EQ(!TriggerForYelling::tfy, c.cleared);
    // Nine of the twelve cases leave the room registered; without this reset the next entry check
    // could pass on the old value.
    TriggerForYelling::tfy = nullptr;
  }
}

TEST_F(YellRegistrationTest, OnlyThePlayerRegistersAndClears) {
  TriggerForYelling& room = YellRoom("room", {0, 0, 0});
  room.side = Side::First;
  GameObject& cat = Object("cat");
  cat.transform().SetPosition(kHallway);
  cat.AddComponent<SphereCollider>().radius = 0.2f;
  cat.AddComponent<Rigidbody>().isKinematic = true;
  Load();
  cat.transform().SetPosition({0, 0, 0});
  Frames(2, 0.02);
  EXPECT_FALSE(TriggerForYelling::tfy) << "untagged colliders do not register";
  WalkTo({0, 0, 0});
  // Smaller x is the exit that clears a First room for the player, so the direction alone must not
  // be enough.
  cat.transform().SetPosition({-3, 0, 0});
  Frames(2, 0.02);
  EXPECT_EQ(TriggerForYelling::tfy.get(), &room) << "nor do they clear";
}

TEST_F(YellRegistrationTest, ScenesSetTheSideAndRoomByEnumeratorName) {
  TriggerForYelling& room = YellRoom("room", {0, 0, 0});
  const TypeInfo& type = *TypeRegistry::Get().Find("TriggerForYelling");
  // Qualified because plain Object here is the fixture's helper that builds game objects.
  qh::Object* self = &room;
  EXPECT_EQ(type.FindField("side")->set(self, Value("Second")), "");
  EXPECT_EQ(type.FindField("room")->set(self, Value("Dogs")), "");
  EXPECT_EQ(room.side, Side::Second);
  EXPECT_EQ(room.room, Room::Dogs);
  // A successful set returns an empty string; a refused one returns a message quoting the name and
  // leaves the field at its last value.
  std::string err = type.FindField("side")->set(self, Value("Fourth"));
  EXPECT_NE(err.find("Fourth"), std::string::npos) << err;
  EXPECT_EQ(room.side, Side::Second);
}

// A is the doorway (x -2..2), B the room behind it (x 1..5): the two overlap between 1 and 2.
struct OverlappingRooms : YellRegistrationTest {
  TriggerForYelling* a = nullptr;
  TriggerForYelling* b = nullptr;
  void SetUp() override {
    a = &YellRoom("doorway", {0, 0, 0});
    b = &YellRoom("room", {3, 0, 0});
    b->side = Side::First;
    Load();
    WalkTo({0, 0, 0});
    ASSERT_EQ(TriggerForYelling::tfy.get(), a);
    // x 1.5 lies in both volumes, so the player enters b without leaving a.
    WalkTo({1.5f, 0, 0});
  }
};

TEST_F(OverlappingRooms, TheLastEnteredIsRegistered) {
  EXPECT_EQ(TriggerForYelling::tfy.get(), b);
}

TEST_F(OverlappingRooms, LeavingTheFirstOnItsOuterSideClearsTheSecond) {
  a->side = Side::Third;
  // The player leaves a toward larger x, the Third side, while standing at the centre of b. That
  // exit clears the registration although it holds b, and no new entry into b restores it.
  WalkTo({3, 0, 0});
  EXPECT_FALSE(TriggerForYelling::tfy) << "still inside the room, but its doorway said the player left";
}

TEST_F(OverlappingRooms, LeavingTheFirstOnItsInnerSideKeepsTheSecond) {
  a->side = Side::First;
  WalkTo({3, 0, 0});
  EXPECT_EQ(TriggerForYelling::tfy.get(), b);
}

TEST_F(OverlappingRooms, TheRoomIsReadThroughTheClassTableAndAFreshLaunchForgetsIt) {
  // The field is static, so it is read with a null object, and the reference comes back as the
  // target's id.
  Value seen = TypeRegistry::Get().Find("TriggerForYelling")->FindField("tfy")->get(nullptr);
  ASSERT_TRUE(seen.is<RefValue>());
  EXPECT_EQ(seen.as<RefValue>().id, b->id());
  TypeRegistry::Get().ResetStatics();
  EXPECT_FALSE(TriggerForYelling::tfy.assigned()) << "a fresh launch starts with no room";
}

}  // namespace
}  // namespace qh::test
