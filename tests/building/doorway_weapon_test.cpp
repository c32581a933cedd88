#include <gtest/gtest.h>

#include "building/rotate_door.h"
#include "player/weapons_rig.h"
#include "progress/game_controller.h"

namespace qh::test {
namespace {

// The real player with its weapons holder walking through a narrow doorway: a hinged door whose trigger
// volume puts the weapon away while the player is inside it, and a wide one that does not.
struct DoorwayWeapon : WeaponsFixture {
  // The top owned slot, held at the start. The way back out takes up the previous weapon from empty hands,
  // which is the top owned one, whatever was in hand on the way in.
  static constexpr int kTopOwned = 3;

  DoorwayWeapon() {
    Build(4, {1, 2, kTopOwned}, kTopOwned);
    engine.CreateObject("gc").AddComponent<GameController>().playerWeapons = weapons;
    Doorway("narrow", {0, 1, 6}, true);
    Doorway("wide", {8, 1, 6}, false);
    Settle();
  }

  void Doorway(const std::string& name, Vec3 at, bool hideWeapon) {
    GameObject& o = engine.CreateObject(name);
    o.SetActive(false);
    o.transform().SetPosition(at);
    auto& volume = o.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {1.2f, 2, 1};
    auto& door = o.AddComponent<RotateDoor>();
    door.door = &engine.CreateObject("leaf", &o).transform();
    door.a = &engine.CreateObject("a", &o).transform();
    door.b = &engine.CreateObject("b", &o).transform();
    door.hideWeapon = hideWeapon;
    o.SetActive(true);
  }

  // The player's feet there, then time for the doorway's physics steps and any switch to finish.
  void StandAt(Vec3 feet) {
    player->transform().SetPosition(feet + Vec3{0, 0.9f + 0.03f, 0});
    AfterSwitch();
  }
  bool InHand(int i) const { return weapons->currentWeapon == i && Active(i); }
};

TEST_F(DoorwayWeapon, TheNarrowDoorwayEmptiesTheHandsOnTheWayInAndTakesUpTheTopOwnedWeaponOnTheWayOut) {
  ASSERT_TRUE(InHand(kTopOwned));
  StandAt({0, 0, 6});
  EXPECT_TRUE(InHand(0)) << "empty hands inside the doorway";
  EXPECT_FALSE(Active(kTopOwned));
  StandAt({0, 0, 0});
  EXPECT_TRUE(InHand(kTopOwned)) << "a weapon is in hand again once the player is through";
  // And again on the next pass: nothing is used up by the first.
  StandAt({0, 0, 6});
  EXPECT_TRUE(InHand(0));
  StandAt({0, 0, 12});
  EXPECT_TRUE(InHand(kTopOwned));
}

TEST_F(DoorwayWeapon, AWeaponBelowTheTopOneIsNotGivenBackOnTheWayOutButTheTopOwnedOneIsTakenUp) {
  weapons->StartSelectWeapon(1);
  AfterSwitch();
  ASSERT_TRUE(InHand(1));
  StandAt({0, 0, 6});
  EXPECT_TRUE(InHand(0));
  StandAt({0, 0, 0});
  EXPECT_TRUE(InHand(kTopOwned)) << "the previous weapon from empty hands is the top owned one";
  EXPECT_FALSE(Active(1));
}

TEST_F(DoorwayWeapon, AWeaponTakenUpInsideTheDoorwayIsPutAwayAgain) {
  StandAt({0, 0, 6});
  ASSERT_TRUE(InHand(0));
  weapons->StartSelectWeapon(2);
  AfterSwitch();
  EXPECT_TRUE(InHand(0)) << "the doorway keeps the hands empty while the player stands in it";
  StandAt({0, 0, 0});
  EXPECT_TRUE(InHand(kTopOwned));
}

TEST_F(DoorwayWeapon, AWideDoorwayAndAnythingButThePlayerLeaveTheWeaponInHand) {
  StandAt({8, 0, 6});
  EXPECT_TRUE(InHand(kTopOwned)) << "a door that does not hide the weapon";
  StandAt({8, 0, 0});
  EXPECT_TRUE(InHand(kTopOwned));
  GameObject& crate = Box("crate", {0, 1, 6}, {0.5f, 0.5f, 0.5f});
  crate.AddComponent<Rigidbody>().isKinematic = true;
  AfterSwitch();
  crate.transform().SetPosition({0, 1, 0});
  AfterSwitch();
  EXPECT_TRUE(InHand(kTopOwned)) << "only the player's presence counts";
}

}  // namespace
}  // namespace qh::test
