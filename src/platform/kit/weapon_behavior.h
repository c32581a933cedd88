#pragma once
// One weapon of the player's: what the inventory needs to know of it (owned, selectable, droppable, its slot
// number, ammunition, its animators and lights, its drop template) and its attack. The game's weapons are
// hand-held: an attack is a swing with a short wind-up, then a ray from the camera over the weapon's reach.
// A damageable character there takes the damage; anything else goes to the game's weapon-hit hook.
#include "platform/core/describe.h"

namespace qh {

class Animator;
class Renderer;
class Light;
class AudioClip;

class WeaponBehavior : public Behaviour {
  QH_OBJECT(WeaponBehavior, Behaviour)
 public:
  // --- what the inventory reads and writes
  bool haveWeapon = false;  // owned
  bool cycleSelect = true;  // reachable by next/previous
  bool droppable = true;
  bool addsToTotalWeaps = true;  // counts toward the carrying limit
  int weaponNumber = 0;          // the slot, numbered by the inventory
  int ammo = 0;
  int maxAmmo = 0;
  int bulletsPerClip = 0;   // clip size
  int bulletsToReload = 1;  // bullets put in per reload step
  int bulletsReloaded = 0;
  int bulletsLeft = 0;            // in the clip
  Ref<GameObject> weaponDropObj;  // spawned when the weapon is dropped
  Ref<Animator> weaponAnimator;
  Ref<Animator> cameraAnimator;  // the main camera's if unset
  Ref<GameObject> muzzleFlash;
  bool useLight = false;
  Ref<Renderer> lightConeMesh;
  Ref<Light> spot;
  Ref<Light> point;
  bool verticalWeapon = false;
  bool shooting = false;  // an attack is under way
  bool dropWillDupe = false;
  Vec3 gunAnglesTarget{};
  bool sprintAnim = false;
  bool sprintState = false;
  bool offhandThrow = false;
  Vec3 restPosition{};  // local position in the holder, taken at creation

  // --- the attack
  float meleeSwingDelay = 0.2f;  // wind-up before the blow lands
  float meleeRecover = 0.3f;     // after the blow, before the next attack
  float meleeRange = 2.2f;
  float damage = 50;
  float force = 3;   // impulse given to what is hit
  int hitMask = -1;  // layers the blow meets
  float reloadTime = 1;
  Ref<AudioClip> swingClip;
  Ref<GameObject> lastHit;  // what the last blow landed on
  int hits = 0;             // blows that landed

  void InitializeWeapon();
  // Starts an attack unless one is under way or the weapon cannot strike; returns whether it started.
  bool Attack();
  bool attacking() const { return attacking_; }
  // Fills the clip a few bullets a step over `reloadTime`; started and stopped by name ("Reload").
  Routine Reload();

  static void Describe(TypeBuilder<WeaponBehavior>& t);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  Routine MeleeAttack();
  void Strike();
  bool attacking_ = false;
};

}  // namespace qh
