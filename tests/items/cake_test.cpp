/*
 * Plays through the birthday cake errand: the first HaveCake() call offers the cake, and a call
 * with it in hand starts a timed hand-over. The fixture puts a CakeIsFake beside the weapons rig
 * and joins the two through the game controller. The tests then switch weapons and let game time
 * run, because the drop and the removal happen well after the call that starts them. What was
 * dropped is found by object name, as the component hands out no reference to it.
 */
#include <gtest/gtest.h>

#include "items/cake.h"
#include "items/rooms_fixture.h"
#include "platform/kit/weapon_pickup.h"
#include "player/weapons_rig.h"
#include "progress/game_controller.h"

namespace qh::test {

// The player with the bat in hand and the cake (slot 15) owned, and the birthday flat's cake component.
struct CakeTest : WeaponsFixture {
  CakeIsFake* cake = nullptr;
  BoxCollider* pickup = nullptr;

  CakeTest() {
    // Sixteen slots, so that index 15, the cake's, exists; the bat in slot 2 starts in hand.
    Build(16, {1, 2, CakeIsFake::kCakeWeapon}, 2);
    GameController& controller = engine.CreateObject("gc").AddComponent<GameController>();
    controller.playerWeapons = weapons;
    GameObject& flat = engine.CreateObject("f4-cake");
    cake = &flat.AddComponent<CakeIsFake>();
    GameObject& onTable = engine.CreateObject("cake");
    pickup = &onTable.AddComponent<BoxCollider>();
    // Starts disabled so that a test can see the first HaveCake() switch it on.
    pickup->SetEnabled(false);
    cake->cake = pickup;
    Settle();
  }
  // The ASSERT leaves this helper alone, not the calling test, which runs on after a failed
  // switch.
  void Hold(int weapon) {
    weapons->StartSelectWeapon(weapon);
    AfterSwitch();
    ASSERT_EQ(weapons->currentWeapon, weapon);
  }
  bool Owns(int weapon) const { return slot[static_cast<size_t>(weapon)]->haveWeapon; }
  // Null when no object's name begins with "drop-"; with several, the last one visited wins.
  GameObject* DroppedCopy() const {
    GameObject* found = nullptr;
    engine.ForEachObject([&](GameObject& o) {
      if (o.name.rfind("drop-", 0) == 0) found = &o;
    });
    return found;
  }
};

namespace {

TEST_F(CakeTest, TheFirstVisitOffersTheCakeAndLaterVisitsWithoutItInHandShowTheWaitingTable) {
  EXPECT_FALSE(cake->HaveCake());
  EXPECT_TRUE(pickup->enabled()) << "the cake can be picked up from the first visit on";
  EXPECT_TRUE(cake->firstBell);
  EXPECT_EQ(weapons->currentWeapon, 2);
  EXPECT_FALSE(cake->HaveCake());
  EXPECT_FALSE(cake->haveCake);
}

TEST_F(CakeTest, TheCakeBroughtBackLeavesTheHandsSixSecondsLaterAndIsGoneTwoAfterThat) {
  cake->HaveCake();
  Hold(CakeIsFake::kCakeWeapon);
  EXPECT_TRUE(cake->HaveCake());
  EXPECT_TRUE(cake->haveCake);
  // The two waits bracket the six second mark: 5.9 s is just before it, 5.9 + 0.2 = 6.1 s just
  // after.
  Seconds(5.9);
  EXPECT_TRUE(Owns(CakeIsFake::kCakeWeapon));
  Seconds(0.2);
  EXPECT_FALSE(Owns(CakeIsFake::kCakeWeapon));
  GameObject* copy = DroppedCopy();
  ASSERT_NE(copy, nullptr);
  Frames(1);
  EXPECT_EQ(copy->GetComponent<WeaponPickup>(), nullptr) << "the dropped cake cannot be picked up again";
  // Counted from the drop at 6 s: about 7.9 s is still inside the two seconds, about 8.2 s is past
  // them.
  Seconds(1.8);
  EXPECT_NE(DroppedCopy(), nullptr);
  Seconds(0.3);
  EXPECT_EQ(DroppedCopy(), nullptr);
  EXPECT_TRUE(cake->HaveCake()) << "every visit after shows the party";
}

TEST_F(CakeTest, AWeaponSwitchedToWithinTheSixSecondsIsTheOneDropped) {
  cake->HaveCake();
  Hold(CakeIsFake::kCakeWeapon);
  ASSERT_TRUE(cake->HaveCake());
  // The drop takes whatever is in hand when the time is up, so the cake stays owned here.
  Hold(2);
  Seconds(6);
  EXPECT_FALSE(Owns(2)) << "the bat in hand when the time is up";
  EXPECT_TRUE(Owns(CakeIsFake::kCakeWeapon));
}

}  // namespace
}  // namespace qh::test
