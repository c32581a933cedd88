/*
 * Runs a weapon's two timed actions as coroutines, a melee swing and a clip reload. Attack starts
 * MeleeAttack, which waits out the wind-up, calls Strike for the ray and its consequences, then
 * waits out the recovery. The attacking_ and shooting flags span the whole swing and are cleared
 * at its end, on disable and on initialization. Reload works apart from the swing: it moves
 * bullets from ammo to bulletsLeft and reports its progress through the player's WeaponAim.
 */
#include "platform/kit/weapon_behavior.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/core/transform.h"
#include "platform/kit/character_damage.h"
#include "platform/kit/fps_player.h"
#include "platform/kit/kit_anim.h"
#include "platform/kit/kit_hooks.h"
#include "platform/kit/kit_ray.h"
#include "platform/kit/weapon_aim.h"
#include "platform/render/render_state.h"

namespace qh {

void WeaponBehavior::Awake() {
  restPosition = transform().localPosition();
}

void WeaponBehavior::OnDisable() {
  // Putting the weapon away ends its routines; nothing may stay half-swung.
  attacking_ = false;
  shooting = false;
}

void WeaponBehavior::InitializeWeapon() {
  attacking_ = false;
  shooting = false;
  sprintAnim = false;
  if (muzzleFlash) muzzleFlash->SetActive(false);
  // An animator already set is kept; the main camera is searched only when there is none.
  if (!cameraAnimator)
    if (Camera* cam = Camera::Main(engine())) cameraAnimator = cam->GetComponent<Animator>();
}

// The swing runs as a routine on this object, so an inactive one is turned away, as is an unowned
// weapon or one without reach. True means that a swing was started, not that it will hit.
bool WeaponBehavior::Attack() {
  if (attacking_ || !haveWeapon || meleeRange <= 0 || !gameObject().activeInHierarchy()) return false;
  StartCoroutine(MeleeAttack());
  return true;
}

// With the default times the blow lands 0.2 s in and the flags clear at 0.5 s. A routine stopped
// part-way does not reach its last lines, which is why OnDisable clears the same two flags.
Routine WeaponBehavior::MeleeAttack() {
  attacking_ = true;
  shooting = true;
  TriggerIfPresent(weaponAnimator.get(), "Fire");
  if (swingClip)
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(swingClip.get());
  co_await Seconds(meleeSwingDelay);
  // The ray is cast after the wind-up, so the blow meets what is in front of the camera now, not
  // when the attack began.
  Strike();
  co_await Seconds(meleeRecover);
  attacking_ = false;
  shooting = false;
}

void WeaponBehavior::Strike() {
  Vec3 origin = transform().position(), dir = transform().forward();
  // The blow follows the player's view; the weapon's own position and direction serve only when
  // there is no main camera.
  if (Camera* cam = Camera::Main(engine())) {
    origin = cam->transform().position();
    dir = cam->transform().forward();
  }
  FPSPlayer* player = FindPlayer(engine());
  GameObject* self = player ? &player->gameObject() : nullptr;
  // With no trigger layer passed, the ray skips triggers, and it ignores the player's own
  // colliders when a player is found.
  auto hit = EyeRay(engine(), origin, dir, meleeRange, hitMask, self);
  if (!hit) return;
  GameObject& target = hit->collider->gameObject();
  lastHit = &target;
  ++hits;
  Ref<Rigidbody> body(hit->collider->attachedRigidbody());

  // The search goes up through the parents, so a hit on a child collider still finds its
  // character. That path returns early: the body and force go to ApplyDamage, and neither the hook
  // nor the impulse below runs.
  if (auto* character = target.GetComponentInParent<CharacterDamage>()) {
    Ref<Transform> attacker(self ? &self->transform() : nullptr);
    character->ApplyDamage(damage, dir, origin, attacker, true, false, body, force);
    return;
  }
  EngineHooks& hooks = engine().hooks();
  if (hooks.weaponHit)
    hooks.weaponHit({&target, hit->collider, hit->point, dir, damage, Ref<GameObject>(self)});
  if (body && !body->isKinematic) body->AddForce(dir * force, ForceMode::Impulse);
}

Routine WeaponBehavior::Reload() {
  if (bulletsPerClip <= 0 || bulletsLeft >= bulletsPerClip || ammo <= 0) co_return;
  Ref<WeaponAim> aim;
  if (FPSPlayer* player = FindPlayer(engine())) aim = player->GetComponent<WeaponAim>();
  if (aim) aim->reloading = true;
  // Whether the reload runs out or is stopped part-way, the aim is no longer reloading when it ends.
  struct EndsReloading {
    Ref<WeaponAim> aim;
    ~EndsReloading() {
      if (WeaponAim* a = aim.get()) a->reloading = false;
    }
  } ends{aim};
  bulletsReloaded = 0;
  // At least one bullet a step keeps the division valid and the loop moving. The step count rounds
  // up: a clip of 8 filled 3 at a time gives (8 + 2) / 3 = 3 steps.
  const int perStep = std::max(1, bulletsToReload);
  const int steps = std::max(1, (bulletsPerClip + perStep - 1) / perStep);
  while (bulletsLeft < bulletsPerClip && ammo > 0) {
    // Each step waits its share first, so stopping the reload keeps the bullets already loaded.
    // For that clip of 8, an empty one takes 3, 3 and 2 over the full reloadTime, while one
    // holding 6 takes 2 after a third of it.
    co_await Seconds(reloadTime / steps);
    int n = std::min({perStep, bulletsPerClip - bulletsLeft, ammo});
    bulletsLeft += n;
    ammo -= n;
    bulletsReloaded += n;
  }
}

void WeaponBehavior::Describe(TypeBuilder<WeaponBehavior>& t) {
  t.Field("haveWeapon", &WeaponBehavior::haveWeapon)
      .Field("cycleSelect", &WeaponBehavior::cycleSelect)
      .Field("droppable", &WeaponBehavior::droppable)
      .Field("addsToTotalWeaps", &WeaponBehavior::addsToTotalWeaps)
      .Field("weaponNumber", &WeaponBehavior::weaponNumber)
      .Field("ammo", &WeaponBehavior::ammo)
      .Field("maxAmmo", &WeaponBehavior::maxAmmo)
      .Field("bulletsPerClip", &WeaponBehavior::bulletsPerClip)
      .Field("bulletsToReload", &WeaponBehavior::bulletsToReload)
      .Field("bulletsReloaded", &WeaponBehavior::bulletsReloaded)
      .Field("bulletsLeft", &WeaponBehavior::bulletsLeft)
      .Field("weaponDropObj", &WeaponBehavior::weaponDropObj)
      .Field("weaponAnimator", &WeaponBehavior::weaponAnimator)
      .Field("cameraAnimator", &WeaponBehavior::cameraAnimator)
      .Field("muzzleFlash", &WeaponBehavior::muzzleFlash)
      .Field("useLight", &WeaponBehavior::useLight)
      .Field("lightConeMesh", &WeaponBehavior::lightConeMesh)
      .Field("spot", &WeaponBehavior::spot)
      .Field("point", &WeaponBehavior::point)
      .Field("verticalWeapon", &WeaponBehavior::verticalWeapon)
      .Field("shooting", &WeaponBehavior::shooting)
      .Field("dropWillDupe", &WeaponBehavior::dropWillDupe)
      .Field("gunAnglesTarget", &WeaponBehavior::gunAnglesTarget)
      .Field("sprintAnim", &WeaponBehavior::sprintAnim)
      .Field("sprintState", &WeaponBehavior::sprintState)
      .Field("offhandThrow", &WeaponBehavior::offhandThrow)
      .Field("restPosition", &WeaponBehavior::restPosition)
      .Field("meleeSwingDelay", &WeaponBehavior::meleeSwingDelay)
      .Field("meleeRecover", &WeaponBehavior::meleeRecover)
      .Field("meleeRange", &WeaponBehavior::meleeRange)
      .Field("damage", &WeaponBehavior::damage)
      .Field("force", &WeaponBehavior::force)
      .Field("hitMask", &WeaponBehavior::hitMask)
      .Field("reloadTime", &WeaponBehavior::reloadTime)
      .Field("swingClip", &WeaponBehavior::swingClip)
      .Field("lastHit", &WeaponBehavior::lastHit)
      .Field("hits", &WeaponBehavior::hits)
      .ReadOnly("attacking", &WeaponBehavior::attacking)
      .Operation("InitializeWeapon", &WeaponBehavior::InitializeWeapon)
      .Operation("Attack", &WeaponBehavior::Attack)
      .Operation("Reload", &WeaponBehavior::Reload);
}

}  // namespace qh
