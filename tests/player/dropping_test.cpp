/*
 * Checks what happens when a weapon is dropped: the copy thrown into the world, the slot it
 * leaves, and the weapon selected next. Tests call DropWeapon directly, press a button, or let the
 * player die, then give the rig time to finish switching. Weapon 1 is the backup throughout; it is
 * not counted in totalWeapons and cannot be dropped with the button.
 */
#include "player/link_physics_object.h"
#include "player/weapons_rig.h"

namespace qh::test {
namespace {

using Dropping = WeaponsFixture;

// A null copy gives zero velocity instead of a crash. Any other copy must carry a Rigidbody.
Vec3 Velocity(GameObject* copy) {
  return copy ? copy->GetComponent<Rigidbody>()->velocity() : Vec3{};
}

TEST_F(Dropping, ThrowStrengthFollowsTheWalkAndDeath) {
  struct Case {
    float forwardInput;
    bool dead;
    float strength;
  };
  // Alive, the throw is 8 walking forward, 4 standing and 2 walking back. Death halves the first
  // two to 4 and 2 but leaves walking back at 2, so it is not a plain halving.
  for (Case c : {Case{1, false, 8}, Case{-1, false, 2}, Case{0, false, 4}, Case{1, true, 4}, Case{0, true, 2},
                 Case{-1, true, 2}}) {
    SCOPED_TRACE("forward " + std::to_string(c.forwardInput) + (c.dead ? ", dead" : ", alive"));
    // Each case starts from an empty scene. The slots are cleared as well, since they would still
    // refer to weapons of the scene just unloaded.
    engine.UnloadScene();
    slot.clear();
    Build(4, {1, 2, 3}, 2);
    Settle();
    weapons->deadDropped = c.dead;
    walker->inputY = c.forwardInput;
    GameObject* copy = weapons->DropWeapon(2);
    ASSERT_NE(copy, nullptr);
    Vec3 v = Velocity(copy);
    Vec3 fwd = player->transform().forward();
    // Only the part of the velocity along the player's facing is measured; sideways or upward
    // motion does not count here.
    EXPECT_NEAR(Dot(v, fwd), c.strength, 1e-3f);
    EXPECT_GT(copy->GetComponent<Rigidbody>()->angularVelocity().Length(), 1) << "the spin";
    EXPECT_NE(copy->GetComponent<LinkPhysicsObject>(), nullptr);
    EXPECT_FALSE(slot[2]->haveWeapon);
  }
}

TEST_F(Dropping, TheCopyLeavesFromInFrontOfTheEyeTurnedLikeTheCamera) {
  Build(3, {1, 2}, 2);
  Settle();
  look->LookAtPoint(Eye() + Vec3{1, -0.2f, 1});
  GameObject* copy = weapons->DropWeapon(2);
  ASSERT_NE(copy, nullptr);
  // The position is offset along the player's forward direction, while the copy is turned like the
  // camera. The look target lies to the side and below the eye, so the camera is pitched when the
  // copy is made.
  Vec3 expect = Eye() + player->transform().forward() * 0.25f + Vec3{0, -0.25f, 0};
  EXPECT_LT(Distance(copy->transform().position(), expect), 1e-3f);
  EXPECT_GT(Dot(copy->transform().forward(), camera->transform().forward()), 0.9999f);
}

TEST_F(Dropping, WhenDropWeaponIsSetAndWhatIsSelectedNext) {
  struct Case {
    const char* name;
    std::set<int> owned;
    int current;
    int drop;
    float hitPoints;
    bool expectDropFlag;  // still set after the call: a follow-up selection made there clears it
    int expectCurrent;    // once things settle
  };
  // With {1, 2} owned, weapon 2 is the only counted one, so dropping it leaves just the backup.
  // With {1, 2, 3} the selection moves from 2 to 3.
  const std::vector<Case> cases{
      {"others left: the next frame cycles on, past the backup", {1, 2, 3}, 2, 2, 100, true, 3},
      {"the last counted weapon: back to the backup", {1, 2}, 2, 2, 100, false, 1},
      {"the last counted weapon at 1 hit point: empty hands", {1, 2}, 2, 2, 1, false, 0},
      {"dropping while the backup is in hand", {1, 2}, 1, 2, 100, false, 1},
      {"dropping while empty-handed", {1, 2}, 0, 2, 100, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.UnloadScene();
    slot.clear();
    // A current weapon of 0 means empty hands. Such a case is built with weapon 1 in hand and then
    // switched to 0.
    Build(4, c.owned, c.current == 0 ? 1 : c.current);
    Settle();
    if (c.current == 0) {
      weapons->StartSelectWeapon(0);
      AfterSwitch();
    }
    // Set just before the drop, because the choice between the backup and empty hands depends on
    // it.
    fpsPlayer->hitPoints = c.hitPoints;
    ASSERT_NE(weapons->DropWeapon(c.drop), nullptr);
    EXPECT_EQ(weapons->dropWeapon, c.expectDropFlag);
    Seconds(1.5);
    EXPECT_EQ(weapons->currentWeapon, c.expectCurrent);
    EXPECT_FALSE(weapons->dropWeapon);
  }
}

TEST_F(Dropping, NothingHappensForAnUnownedSlotAndNothingSpawnsWithoutATemplate) {
  Build(4, {1, 2}, 2);
  Settle();
  EXPECT_EQ(weapons->DropWeapon(3), nullptr);
  EXPECT_EQ(Copies(), 0);
  EXPECT_EQ(weapons->totalWeapons, 1);
  EXPECT_FALSE(weapons->dropWeapon);
  // Without a template the call returns null, yet the weapon is still given up and the count falls
  // to 0. A null result therefore does not mean that the slot kept its weapon. The repeated call
  // must not take the count below 0.
  slot[2]->weaponDropObj = nullptr;
  int before = Copies();
  EXPECT_EQ(weapons->DropWeapon(2), nullptr);
  EXPECT_EQ(Copies(), before);
  EXPECT_FALSE(slot[2]->haveWeapon);
  EXPECT_EQ(weapons->totalWeapons, 0);
  EXPECT_EQ(weapons->DropWeapon(2), nullptr) << "already gone";
  EXPECT_EQ(weapons->totalWeapons, 0);
}

TEST_F(Dropping, TheDropButtonDropsTheWeaponInHandButNeverTheBackup) {
  Build(4, {1, 2, 3}, 2);
  Settle();
  Press("Drop");
  EXPECT_EQ(Copies(), 1);
  EXPECT_FALSE(slot[2]->haveWeapon);
  AfterSwitch();
  EXPECT_EQ(weapons->currentWeapon, 3);
  // The second drop input: weapon 3 leaves as the second copy, and only the backup remains to be
  // selected.
  Press("DpadDown");
  AfterSwitch();
  EXPECT_EQ(Copies(), 2);
  EXPECT_EQ(weapons->currentWeapon, 1);
  Press("Drop");
  AfterSwitch();
  EXPECT_EQ(Copies(), 2) << "the backup is not droppable";
  EXPECT_TRUE(slot[1]->haveWeapon);
}

TEST_F(Dropping, DeathDropsTheWeaponOnceThenEmptyHands) {
  Build(4, {1, 2, 3}, 2);
  Seconds(1);
  fpsPlayer->hitPoints = 0;
  // The delay does not run from the moment of death. The player dies about 1 s into the scene, and
  // the checks fall about 0.5 s and 1.5 s later, on either side of the two-second mark of the
  // scene.
  Seconds(0.5);
  EXPECT_EQ(Copies(), 0) << "nothing within the first two seconds";
  Seconds(1);
  EXPECT_TRUE(weapons->deadDropped);
  EXPECT_EQ(Copies(), 1);
  EXPECT_FALSE(slot[2]->haveWeapon);
  Seconds(2);
  // Weapon 3 is still owned, but after death the rig goes to empty hands instead of cycling on to
  // it.
  EXPECT_EQ(weapons->currentWeapon, 0);
  EXPECT_EQ(Copies(), 1) << "dropped once";
  EXPECT_TRUE(slot[3]->haveWeapon);
}

}  // namespace
}  // namespace qh::test
