/*
 * Drives the player's weapon holder through whole engine frames and checks what happens around a
 * switch: button visibility, pausing of its second audio source, pickups, following the camera and
 * the camera toggle. Each test calls Build to make the slots and Settle to get past the opening
 * two seconds, then changes input, time scale or fields and runs frames before reading the result.
 */
#include "player/weapons_rig.h"

namespace qh::test {
namespace {

using FrameSteps = WeaponsFixture;

TEST_F(FrameSteps, HoldingTheCakeHidesTheAttackAndSelectButtons) {
  // Seventeen slots make index 15 exist, and 15 is in the owned set because an unowned slot would
  // be refused.
  Build(17, {1, 2, 15}, 2);
  Settle();
  GameObject* attack = weapons->actionButtons[0].get();
  GameObject* select = weapons->selectButtons[0].get();
  EXPECT_TRUE(attack->activeSelf());
  weapons->StartSelectWeapon(15);
  AfterSwitch();
  EXPECT_TRUE(weapons->cantAttack);
  EXPECT_FALSE(attack->activeSelf());
  EXPECT_FALSE(select->activeSelf());
  weapons->StartSelectWeapon(2);
  AfterSwitch();
  EXPECT_FALSE(weapons->cantAttack);
  EXPECT_TRUE(attack->activeSelf());
  EXPECT_TRUE(select->activeSelf());
}

TEST_F(FrameSteps, PausingPausesThePlayingSecondSourceAndResumingResumesIt) {
  Build(3, {1, 2}, 2);
  Settle();
  AudioSource* second = weapons->aSources[1].get();
  // The first pause finds the source silent. audioPaused must stay false then, since it records
  // that a sound was held, not that the game is paused.
  engine.SetTimeScale(0);
  Frames(2);
  EXPECT_FALSE(weapons->audioPaused) << "nothing was playing";
  engine.SetTimeScale(1);
  second->Play();
  Frames(1);
  engine.SetTimeScale(0);
  Frames(2);
  EXPECT_TRUE(weapons->audioPaused);
  EXPECT_FALSE(second->isPlaying());
  float at = second->time();
  engine.SetTimeScale(1);
  Frames(2);
  EXPECT_FALSE(weapons->audioPaused);
  EXPECT_TRUE(second->isPlaying());
  EXPECT_GE(second->time(), at) << "resumed, not restarted";
}

TEST_F(FrameSteps, APickupAddsTheWeaponTakesItAndShowsTheButtons) {
  struct Case {
    std::set<int> owned;
    bool selectShown;  // the select buttons come only with something already counted
  };
  for (Case c : {Case{{1}, false}, Case{{1, 2}, true}}) {
    SCOPED_TRACE(c.owned.size());
    // Build appends to slot, and its raw pointers belong to the scene being unloaded. Without the
    // clear, slot[3] would still name the previous case's weapon.
    engine.UnloadScene();
    slot.clear();
    Build(4, c.owned, 1);
    Settle();
    // Both are hidden by hand so that a visible button afterwards can only come from the pickup.
    weapons->actionButtons[0]->SetActive(false);
    weapons->selectButtons[0]->SetActive(false);
    GameObject& item = engine.CreateObject("pickup");
    item.transform().SetPosition(Eye() + Vec3{0, 0, 1.2f});
    item.AddComponent<BoxCollider>().size = {0.3f, 0.3f, 0.3f};
    item.AddComponent<WeaponPickup>().weaponNumber = 3;
    Frames(1);
    EXPECT_EQ(fpsPlayer->crosshair, Reticle::Pickup);
    Press("Use");
    AfterSwitch();
    EXPECT_TRUE(slot[3]->haveWeapon);
    EXPECT_EQ(weapons->currentWeapon, 3);
    // The backup in slot 1 is not counted, so {1} ends at 1 (slot 3) and {1, 2} at 2 (slots 2 and
    // 3), which happens to equal the size of the owned set.
    EXPECT_EQ(weapons->totalWeapons, static_cast<int>(c.owned.size()));
    EXPECT_TRUE(weapons->actionButtons[0]->activeSelf());
    EXPECT_EQ(weapons->selectButtons[0]->activeSelf(), c.selectShown);
    EXPECT_EQ(engine.FindRootByName("pickup"), nullptr);
  }
}

TEST_F(FrameSteps, TheHolderFollowsTheCamera) {
  Build(3, {1, 2}, 2);
  Settle();
  Input().SetMove({0.5f, 1});
  Seconds(0.5);
  EXPECT_LT(Distance(holder->transform().position(), Eye()), 1e-4f);
  // Shows that the player really walked; otherwise the distance check would also pass for a holder
  // that never moves.
  EXPECT_GT(Eye().z, 1);
}

TEST_F(FrameSteps, ACameraToggleResetsTheWeaponToIdle) {
  Build(3, {1, 2}, 2);
  Settle();
  slot[2]->gunAnglesTarget = {1, 2, 3};
  look->animationAngles = {4, 5, 6};
  slot[2]->cameraAnimator = cameraAnimator;
  // The flag is a one-shot request: a single frame must act on it and clear it.
  weapons->cameraToggleState = true;
  Frames(1);
  EXPECT_FALSE(weapons->cameraToggleState);
  EXPECT_TRUE(Fired(Anim(2), "IdleForward"));
  EXPECT_TRUE(Fired(Anim(2), "Neutral"));
  EXPECT_TRUE(Fired(cameraAnimator, "CamIdle"));
  EXPECT_EQ(slot[2]->gunAnglesTarget, Vec3{});
  EXPECT_EQ(look->animationAngles, Vec3{});
  // A toggle must not turn into a switch, so slot 2 is still held a second later.
  AfterSwitch();
  EXPECT_EQ(weapons->currentWeapon, 2);
}

}  // namespace
}  // namespace qh::test
