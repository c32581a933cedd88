/*
 * Makes the player component classes known to the engine by type and connects weapon pickups to
 * the on-screen buttons. RegisterPlayerTypes only stores the hook; ShowWeaponButtons runs later,
 * whenever the engine reports a pickup.
 */
#include "player/register_player.h"

#include "platform/core/describe.h"
#include "platform/core/hooks.h"
#include "player/button_feedback.h"
#include "player/hand_ik.h"
#include "player/link_physics_object.h"
#include "player/player_weapons.h"
#include "player/posture.h"
#include "player/weapon_selector.h"

namespace qh {
namespace {

// A pickup always brings the attack buttons; the select buttons only once there is something to switch to.
void ShowWeaponButtons(WeaponInventory& inventory, int totalBefore) {
  // The hook receives the general inventory type; an inventory that is not a PlayerWeapons has no
  // such buttons and is passed over.
  auto* weapons = dynamic_cast<PlayerWeapons*>(&inventory);
  if (!weapons) return;
  weapons->ShowMobileActionButtons();
  // With 0 weapons before, only the attack buttons appear; with 1, the select buttons join them.
  if (totalBefore >= 1) weapons->ShowMobileSelectButtons();
}

}  // namespace

void RegisterPlayerTypes() {
  RegisterType<PlayerWeapons>();
  RegisterType<LinkPhysicsObject>();
  RegisterType<circle>();
  RegisterType<FindWeapon>();
  RegisterType<HandIK>();
  RegisterType<MoveHead>();
  RegisterType<LookOnPlayer>();
  RegisterType<RagdollSettings>();
  RegisterType<EdgeClimbTriggerActivate>();
  RegisterType<ButtomScale>();
  RegisterType<ShakerTest>();
  RegisterType<CommonOnScreenControl>();
  RegisterHooks("player", [](EngineHooks& hooks) { hooks.weaponPickedUp = ShowWeaponButtons; });
}

}  // namespace qh
