#pragma once
// The player: hit points, zoom, the weapon in hand (it attacks on the fire press), and the interaction ray.
// Every frame a ray goes from the main camera straight ahead over `reachDistance`; what it rests on sets the
// crosshair, and a fresh press of the virtual button "Use" picks up a weapon pickup or uses a usable item
// there, once per press.
#include "platform/core/describe.h"
#include "platform/kit/usable.h"

namespace qh {

class WeaponBehavior;

class FPSPlayer : public Behaviour {
  QH_OBJECT(FPSPlayer, Behaviour)
 public:
  float hitPoints = 100;
  float maximumHitPoints = 100;
  bool zoomed = false;
  Ref<WeaponBehavior> weaponBehavior;  // the weapon in hand, set by the inventory
  float reachDistance = 2.1f;
  int rayMask = -1;  // layers the interaction ray meets

  Reticle crosshair = Reticle::Aim;
  Ref<GameObject> lookTarget;  // what the interaction ray rests on, if anything usable

  bool dead() const { return hitPoints < 1; }
  void ApplyDamage(float damage);
  void Heal(float amount);

  static void Describe(TypeBuilder<FPSPlayer>& t);

 protected:
  void Update() override;

 private:
  void InteractionRay(bool usePressed);
};

// The scene's player, or null.
FPSPlayer* FindPlayer(Engine& engine);

}  // namespace qh
