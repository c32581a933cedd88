/*
 * Swings a bat at boxes and characters and checks when the blow lands and who receives it. Attack
 * starts a swing, the blow falls after meleeSwingDelay, and the weapon is free again after
 * meleeRecover. Hits on plain objects go to the weaponHit hook, which the fixture records in a
 * list, while characters take the damage themselves. The last test uses the same weapon to check
 * that a reload clears the aim's reloading flag however it ends.
 */
#include <functional>

#include "platform/kit/character_damage.h"
#include "platform/kit/kit_rig.h"

namespace qh::test {
namespace {

struct Melee : KitFixture {
  WeaponBehavior* bat = nullptr;
  std::vector<KitWeaponHit> handed;

  Melee() {
    Floor();
    BuildPlayer();
    // Added before Wake, so the bat comes alive together with its holder and the player.
    bat = &AddWeapon("bat", true);
    Wake();
    fpsPlayer->weaponBehavior = bat;
    engine.hooks().weaponHit = [this](const KitWeaponHit& h) { handed.push_back(h); };
    Frames(3);
  }
  GameObject& Target(float distance) { return Box("vase", Eye() + Vec3{0, 0, distance}, {0.5f, 0.5f, 0.5f}); }
};

TEST_F(Melee, ABlowLandsAfterTheWindUpAndGoesToTheHookWithTheObjectHit) {
  GameObject& vase = Target(1.5f);
  ASSERT_TRUE(bat->Attack());
  EXPECT_TRUE(bat->shooting);
  EXPECT_TRUE(Fired(bat->weaponAnimator.get(), "Fire"));
  EXPECT_FALSE(bat->Attack()) << "a second attack during the swing";
  Seconds(bat->meleeSwingDelay * 0.5);
  EXPECT_TRUE(handed.empty()) << "landed before the wind-up ended";
  // Together with the half delay above, this makes 1.5 times the wind-up, so the blow has fallen
  // by now.
  Seconds(bat->meleeSwingDelay);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].object, &vase);
  EXPECT_EQ(handed[0].collider, vase.GetComponent<Collider>());
  EXPECT_EQ(handed[0].attacker.get(), player);
  EXPECT_NEAR(handed[0].direction.z, 1, 1e-4f);
  EXPECT_FLOAT_EQ(handed[0].damage, bat->damage);
  Seconds(bat->meleeRecover + 0.05);
  EXPECT_FALSE(bat->attacking());
  EXPECT_FALSE(bat->shooting);
  // Still one entry after recovery: a swing hands over a single hit.
  EXPECT_EQ(handed.size(), 1u);
}

TEST_F(Melee, TheFirePressAttacksWithTheWeaponInHandOnly) {
  Target(1.5f);
  // The holder is already awake, so the spare is active too. What sets the bat apart is that the
  // player's weaponBehavior points to it.
  WeaponBehavior& other = AddWeapon("spare", true);
  Input().SetButton("Fire", true);
  Frames(1);
  Input().SetButton("Fire", false);
  EXPECT_TRUE(bat->attacking());
  EXPECT_FALSE(other.attacking());
  Seconds(1);
  EXPECT_EQ(handed.size(), 1u);
}

TEST_F(Melee, TheSwingComesOnThePressFrameWhateverOrderThePlayerAndItsInputStepIn) {
  Target(1.5f);
  // Switched off and on, the input steps after the player from now on.
  input->SetEnabled(false);
  Frames(1);
  input->SetEnabled(true);
  Frames(1);
  Input().SetButton("Fire", true);
  // Exactly one frame, since a second would hide a press that arrives a frame late.
  Frames(1);
  Input().SetButton("Fire", false);
  EXPECT_TRUE(bat->attacking()) << "the press is seen in its own frame";
}

TEST_F(Melee, MissesWhatIsOutOfReachAndCharactersNeverReachTheHook) {
  // The box is 0.5 m deep, so its near face is still 0.25 m beyond meleeRange.
  Target(bat->meleeRange + 0.5f);
  bat->Attack();
  Seconds(1);
  EXPECT_TRUE(handed.empty());
  EXPECT_EQ(bat->hits, 0);

  GameObject& thug = Box("thug", Eye() + Vec3{0, 0, 1.2f}, {0.6f, 1.8f, 0.6f});
  auto& damage = thug.AddComponent<CharacterDamage>();
  // One and a half blows' worth: the first leaves half a blow's damage in hit points and the
  // second kills.
  damage.hitPoints = bat->damage * 1.5f;
  bat->Attack();
  // Long enough for the swing and its recovery, otherwise the next Attack would be refused.
  Seconds(1);
  EXPECT_TRUE(handed.empty());
  EXPECT_FLOAT_EQ(damage.hitPoints, bat->damage * 0.5f);
  EXPECT_FALSE(damage.dead);
  bat->Attack();
  Seconds(1);
  EXPECT_TRUE(damage.dead);
  EXPECT_TRUE(damage.lastHitByPlayer);
}

TEST_F(Melee, PuttingTheWeaponAwayMidSwingCancelsTheBlow) {
  Target(1.5f);
  bat->Attack();
  // These two frames must stay shorter than meleeSwingDelay, or the blow would land before the
  // weapon is put away.
  Frames(2);
  bat->gameObject().SetActive(false);
  Seconds(1);
  EXPECT_TRUE(handed.empty());
  EXPECT_FALSE(bat->attacking());
  EXPECT_FALSE(bat->shooting);
}

TEST_F(Melee, HoweverAReloadEndsTheAimIsNoLongerReloading) {
  struct Case {
    const char* name;
    std::function<void(WeaponBehavior&)> end;  // none: it runs out by itself
    bool fills;
  };
  const Case cases[] = {
      {"runs out", nullptr, true},
      {"stopped by name", [](WeaponBehavior& w) { w.StopCoroutine("Reload"); }, false},
      {"put away", [](WeaponBehavior& w) { w.gameObject().SetActive(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings the bat back if an earlier case put it away, since the reload is started on an active
    // weapon.
    bat->gameObject().SetActive(true);
    bat->bulletsPerClip = 6;
    bat->bulletsToReload = 1;
    bat->bulletsLeft = 0;
    bat->ammo = 20;
    bat->reloadTime = 0.6f;
    ASSERT_TRUE(bat->StartCoroutine("Reload"));
    Seconds(0.25);
    EXPECT_TRUE(aim->reloading);
    // The count partway through the reload. An interrupted reload must stay at this number, while
    // one left alone goes on to the full 6.
    const int loaded = bat->bulletsLeft;
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, bat->bulletsPerClip);
    if (c.end) c.end(*bat);
    Seconds(1);
    EXPECT_FALSE(aim->reloading);
    EXPECT_EQ(bat->bulletsLeft, c.fills ? bat->bulletsPerClip : loaded);
  }
}

}  // namespace
}  // namespace qh::test
