/*
 * Checks which slot the weapon holder ends up with after keys, cycling or direct StartSelectWeapon
 * calls, and what a switch does on the way. A normal switch has two steps: the old weapon is
 * lowered first, and only then does currentWeapon change. During the first two seconds the change
 * is immediate and input is ignored. Tests therefore call Settle after Build and AfterSwitch
 * before reading the result, except where creation or timing is itself being checked.
 */
#include "player/weapons_rig.h"

namespace qh::test {
namespace {

using Switching = WeaponsFixture;

TEST_F(Switching, CreationNumbersSlotsSelectsTheFirstWeaponAndSetsUpTheBackup) {
  Build(5, {1, 3}, 3);
  EXPECT_EQ(weapons->currentWeapon, 3);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(slot[i]->weaponNumber, i);
    EXPECT_EQ(Active(i), i == 3) << i;
  }
  EXPECT_FALSE(slot[1]->droppable);
  EXPECT_FALSE(slot[1]->addsToTotalWeaps);
  EXPECT_EQ(weapons->totalWeapons, 1) << "slot 3 only: the backup and slot 0 never count";
  EXPECT_FALSE(slot[0]->haveWeapon) << "taking slot 3 leaves empty hands out of cycling";
  EXPECT_EQ(weapons->weaponBehaviors.size(), 5u);
  ASSERT_TRUE(weapons->aSource);
  // aSource is the source on the player object, not one of the two that Build adds to the holder.
  EXPECT_EQ(&weapons->aSource->gameObject(), player);
  EXPECT_EQ(weapons->aSource->spatialBlend, 0);
  EXPECT_EQ(fpsPlayer->weaponBehavior.get(), slot[3]);
  EXPECT_EQ(aim->weaponBehavior.get(), slot[3]);
  EXPECT_EQ(look->gunObj.get(), &slot[3]->gameObject());
  // The first second is silent and the new weapon comes up with "IdleForward", without the lowering wait.
  EXPECT_EQ(Plays("change"), 0);
  EXPECT_FALSE(Fired(cameraAnimator, "CamSwitch"));
  EXPECT_TRUE(Fired(Anim(3), "IdleForward"));
  EXPECT_FALSE(Fired(Anim(3), "SwitchReverse"));
}

TEST_F(Switching, AnUnownedFirstWeaponLeavesEmptyHands) {
  // Slot 2 exists but is not owned, so it can't be the first weapon. The fallback is slot 0, even
  // though the owned backup in slot 1 would be available.
  Build(4, {1}, 2);
  EXPECT_EQ(weapons->currentWeapon, 0);
  EXPECT_TRUE(Active(0));
  EXPECT_TRUE(slot[0]->haveWeapon);
}

TEST_F(Switching, CyclingForwardAndBackWithItsWrapArounds) {
  struct Case {
    const char* name;
    std::set<int> owned;
    int from;
    bool forward;
    bool dropWeapon;
    int expect;
  };
  // With slots 0 to 4 and {1, 2, 4} owned, slot 3 is the gap to step over. The drop flag matters
  // only going forward: from 4 the wrap would land on 1, but with the flag it goes on to 2, and
  // with {1, 4} it comes all the way round to 4. Going back from 2 with the flag set still gives
  // 1.
  const std::vector<Case> cases{
      {"next skips unowned", {1, 2, 4}, 1, true, false, 2},
      {"next to the last", {1, 2, 4}, 2, true, false, 4},
      {"next from the last wraps to the lowest", {1, 2, 4}, 4, true, false, 1},
      {"next after a drop skips the backup", {1, 2, 4}, 4, true, true, 2},
      {"next with only the backup left after a drop", {1, 4}, 4, true, true, 4},
      {"previous", {1, 2, 4}, 4, false, false, 2},
      {"previous from the lowest wraps to the top", {1, 2, 4}, 1, false, false, 4},
      {"previous never skips the backup", {1, 2, 4}, 2, false, true, 1},
      {"previous from empty hands starts at the top", {1, 2}, 0, false, false, 2},
      {"next from empty hands", {1, 2}, 0, true, false, 1},
      {"nothing else to take", {1}, 1, true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.UnloadScene();
    slot.clear();
    Build(5, c.owned, c.from == 0 ? 1 : c.from);
    Settle();
    // Empty hands are reached by a real switch from the backup, which has to finish before the
    // cycling call is made.
    if (c.from == 0) {
      weapons->StartSelectWeapon(0);
      AfterSwitch();
    }
    // A wrong starting slot would make the expected one meaningless, so this stops the whole test.
    ASSERT_EQ(weapons->currentWeapon, c.from);
    // Only the flag is set and nothing is thrown, so the weapon in hand stays owned. That is why a
    // case can come back round to slot 4.
    weapons->dropWeapon = c.dropWeapon;
    if (c.forward)
      weapons->NextWeapon();
    else
      weapons->PrevWeapon();
    AfterSwitch();
    EXPECT_EQ(weapons->currentWeapon, c.expect);
    EXPECT_TRUE(Active(c.expect));
  }
}

TEST_F(Switching, EmptyHandsLeaveCyclingButStayReachableByHolster) {
  Build(3, {1, 2}, 1);
  Settle();
  Press("Holster");
  AfterSwitch();
  EXPECT_EQ(weapons->currentWeapon, 0) << "slot 0 is selectable though not owned";
  Press("SelectNext");
  AfterSwitch();
  EXPECT_EQ(weapons->currentWeapon, 1);
  // From slot 1 these presses go 2, 1, 2, 1, 2, so the wrap past slot 0 is crossed in both
  // directions.
  for (const char* button : {"SelectNext", "SelectNext", "SelectPrev", "SelectPrev", "SelectPrev"}) {
    Press(button);
    AfterSwitch();
    EXPECT_NE(weapons->currentWeapon, 0) << button;
  }
}

TEST_F(Switching, SlotKeysBeyondTheListAreSkippedAndTheNextKeyTried) {
  Build(2, {1}, 1);
  Settle();
  // Starting from empty hands makes a later move to slot 1 a visible change.
  weapons->StartSelectWeapon(0);
  AfterSwitch();
  Press("Slot3");
  AfterSwitch();
  EXPECT_EQ(weapons->currentWeapon, 0) << "a key beyond the list does nothing";
  // Only slots 0 and 1 exist, so Slot2 is beyond the list too. Held in the same frame as Slot1, it
  // must not use up the frame's selection.
  Input().SetButton("Slot2", true);
  Input().SetButton("Slot1", true);
  Frames(1);
  Input().SetButton("Slot2", false);
  Input().SetButton("Slot1", false);
  AfterSwitch();
  EXPECT_EQ(weapons->currentWeapon, 1);
  // The holster key wins over a slot key of the same frame.
  Input().SetButton("Holster", true);
  Input().SetKey("1", true);
  Frames(1);
  Input().SetButton("Holster", false);
  Input().SetKey("1", false);
  AfterSwitch();
  EXPECT_EQ(weapons->currentWeapon, 0);
}

TEST_F(Switching, TheFirstTwoSecondsIgnoreInputAndSwitchAtOnce) {
  Build(3, {1, 2}, 1);
  // Lands between the first second, when switches are silent, and the second one, when input
  // starts to count.
  Seconds(1.2);
  Press("Slot2");
  EXPECT_EQ(weapons->currentWeapon, 1) << "input is ignored";
  // The answer is dropped on purpose: the call uses up the trigger left from creation, so the last
  // check of this test sees only what the return to slot 1 fires.
  Fired(Anim(1), "IdleForward");
  weapons->StartSelectWeapon(2);
  EXPECT_EQ(weapons->currentWeapon, 2) << "no lowering wait";
  EXPECT_TRUE(Fired(Anim(2), "IdleForward"));
  EXPECT_TRUE(Fired(Anim(1), "Switch"));
  EXPECT_EQ(Plays("change"), 1) << "past the first second the switch sounds";
  EXPECT_TRUE(Fired(cameraAnimator, "CamSwitch"));

  // Brings the clock to about 2.4 s, past the opening, so the next switch takes the lowering path.
  // The weapon is still 2 right after the press and becomes 1 within the following 0.25 s.
  Seconds(1.2);
  Press("Slot1");
  EXPECT_EQ(weapons->currentWeapon, 2) << "the new weapon waits for the old one to go down";
  EXPECT_FLOAT_EQ(aim->switchMove, -0.4f);
  Seconds(0.25);
  EXPECT_EQ(weapons->currentWeapon, 1);
  EXPECT_FLOAT_EQ(aim->switchMove, 0);
  EXPECT_TRUE(Fired(Anim(1), "SwitchReverse"));
  EXPECT_FALSE(Fired(Anim(1), "IdleForward"));
}

TEST_F(Switching, ASwitchBlocksInputForItsTime) {
  Build(4, {1, 2, 3}, 1);
  Settle();
  Press("SelectNext");
  Seconds(0.5);
  EXPECT_EQ(weapons->currentWeapon, 2);
  EXPECT_TRUE(weapons->switching);
  // This press comes about 0.5 s after the switch began and must be lost, not queued. The next one
  // comes after about 1 s, when the block has run out, and leads to slot 3.
  Press("SelectNext");
  Seconds(0.5);
  EXPECT_EQ(weapons->currentWeapon, 2) << "pressed within 0.87 s of the switch";
  EXPECT_FALSE(weapons->switching);
  Press("SelectNext");
  AfterSwitch();
  EXPECT_EQ(weapons->currentWeapon, 3);
}

TEST_F(Switching, RefusedSelectionsChangeNothing) {
  struct Case {
    const char* name;
    // Takes the fixture and runs after Build and Settle, because it changes objects that are
    // created anew for each case.
    std::function<void(WeaponsFixture&)> setUp;
    int index;
  };
  // Slot 2 is owned and would normally be accepted, so in its cases the changed field is the only
  // cause of the refusal. Index 3 exists but is unowned, while 9 is outside the four slots.
  const std::vector<Case> cases{
      {"not owned", [](WeaponsFixture&) {}, 3},
      {"not cycle-selectable", [](WeaponsFixture& f) { f.slot[2]->cycleSelect = false; }, 2},
      {"weapon hidden in a narrow place", [](WeaponsFixture& f) { f.walker->hideWeapon = true; }, 2},
      {"grenade being pulled", [](WeaponsFixture& f) { f.weapons->pullGrenadeState = true; }, 2},
      {"beyond the list", [](WeaponsFixture&) {}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.UnloadScene();
    slot.clear();
    Build(4, {1, 2}, 1);
    Settle();
    c.setUp(*this);
    weapons->dropWeapon = true;
    // Compared exactly afterwards: a refused call must not leave the time of a switch that never
    // happened.
    float before = weapons->switchTime;
    weapons->StartSelectWeapon(c.index);
    AfterSwitch();
    EXPECT_EQ(weapons->currentWeapon, 1);
    EXPECT_TRUE(Active(1));
    EXPECT_EQ(weapons->switchTime, before);
    EXPECT_FALSE(weapons->dropWeapon) << "cleared even when refused";
    // 4 is the slot count given to Build, so only the case with index 9 gets here.
    if (c.index >= 4) {
      EXPECT_EQ(log.ErrorCount(), 1u) << "a slot beyond the list is a scene mistake worth a line";
      log.Clear();
    }
  }
}

TEST_F(Switching, SwitchingAwayMidReloadStopsTheReload) {
  Build(3, {1, 2}, 2);
  Settle();
  // Loading one bullet at a time into a clip of 6 lets the 0.6 s wait stop partway, with some
  // bullets in and the reload still running.
  slot[2]->bulletsPerClip = 6;
  slot[2]->bulletsToReload = 1;
  slot[2]->ammo = 20;
  slot[2]->reloadTime = 3;
  ASSERT_TRUE(slot[2]->StartCoroutine("Reload"));
  Seconds(0.6);
  EXPECT_TRUE(aim->reloading);
  int loaded = slot[2]->bulletsLeft;
  EXPECT_GT(loaded, 0);
  // Uses up any earlier Neutral trigger, so the check below can only see the one fired by the
  // switch.
  Fired(Anim(2), "Neutral");
  weapons->StartSelectWeapon(1);
  // No frame has run since the call, so the reload has to be cancelled inside StartSelectWeapon
  // itself and not on a later update.
  EXPECT_FALSE(aim->reloading);
  EXPECT_EQ(slot[2]->bulletsReloaded, 0);
  EXPECT_TRUE(Fired(Anim(2), "Neutral"));
  // Long enough for a reload that was still running to add more bullets.
  Seconds(3);
  EXPECT_EQ(slot[2]->bulletsLeft, loaded) << "the reload went on after the switch";
}

}  // namespace
}  // namespace qh::test
