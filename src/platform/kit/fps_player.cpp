/*
 * Keeps the player's hit points within bounds and turns the view ray and the frame's presses into
 * actions. Update casts the interaction ray first, then lets the weapon attack if the player is
 * alive and the weapon is enabled. The ray works out crosshair and lookTarget anew each time, so
 * they describe the current frame only.
 */
#include "platform/kit/fps_player.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/kit/character_damage.h"
#include "platform/kit/fps_input.h"
#include "platform/kit/kit_ray.h"
#include "platform/kit/weapon_behavior.h"
#include "platform/kit/weapon_pickup.h"
#include "platform/render/render_state.h"

namespace qh {

FPSPlayer* FindPlayer(Engine& engine) {
  return engine.FindObjectOfType<FPSPlayer>();
}

void FPSPlayer::ApplyDamage(float damage) {
  // Death starts below 1, not at 0, so 0.5 hit points already count as dead.
  if (dead()) return;
  hitPoints = std::max(0.f, hitPoints - damage);
}

void FPSPlayer::Heal(float amount) {
  // A dead player cannot be healed back to life.
  if (dead()) return;
  // The sum is capped: 90 of 100 plus 25 gives 100.
  hitPoints = std::min(maximumHitPoints, hitPoints + amount);
}

void FPSPlayer::Update() {
  InteractionRay(InputSystem::Of(engine()).GetButtonDown("Use"));
  // The weapon in hand strikes on the fire press. Poll gives the same answers all frame long, so reading it
  // here does not depend on the input component stepping before the player.
  WeaponBehavior* weapon = weaponBehavior.get();
  if (!weapon || dead() || !weapon->enabled()) return;
  if (auto* input = GetComponent<FPSInput>()) {
    input->Poll();
    if (input->firePress) weapon->Attack();
  }
}

void FPSPlayer::InteractionRay(bool usePressed) {
  // Resetting first means that each early return below leaves the plain aim reticle and no target.
  crosshair = Reticle::Aim;
  lookTarget = nullptr;
  Camera* cam = Camera::Main(engine());
  if (!cam) return;
  Transform& eye = cam->transform();
  auto hit = EyeRay(engine(), eye.position(), eye.forward(), reachDistance, rayMask, &gameObject(),
                    kInteractionLayer);
  if (!hit) return;
  GameObject& target = hit->collider->gameObject();

  // The kit's own pickups take the press themselves, on whatever layer they lie.
  if (auto* pickup = target.GetComponent<WeaponPickup>()) {
    crosshair = Reticle::Pickup;
    lookTarget = &target;
    if (usePressed) pickup->PickUpItem();
    return;
  }
  if (target.layer != kInteractionLayer || target.CompareTag("Usable")) return;
  // A character that can be hurt never counts as usable, even if it also has a Usable component.
  if (target.GetComponent<CharacterDamage>()) return;
  auto* item = target.GetComponent<Usable>();
  if (!item) return;
  // The reticle is read before Use runs, so if using the item changes it, the crosshair follows on
  // the next frame.
  crosshair = item->ReticleShown();
  lookTarget = &target;
  if (usePressed) item->Use();
}

void FPSPlayer::Describe(TypeBuilder<FPSPlayer>& t) {
  t.Field("hitPoints", &FPSPlayer::hitPoints)
      .Field("maximumHitPoints", &FPSPlayer::maximumHitPoints)
      .Field("zoomed", &FPSPlayer::zoomed)
      .Field("weaponBehavior", &FPSPlayer::weaponBehavior)
      .Field("reachDistance", &FPSPlayer::reachDistance)
      .Field("rayMask", &FPSPlayer::rayMask)
      .Field("crosshair", &FPSPlayer::crosshair)
      .Field("lookTarget", &FPSPlayer::lookTarget)
      .ReadOnly("dead", &FPSPlayer::dead)
      .Operation("ApplyDamage", &FPSPlayer::ApplyDamage)
      .Operation("Heal", &FPSPlayer::Heal);
}

}  // namespace qh
