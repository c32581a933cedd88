#include "player/register_player.h"

#include "platform/core/describe.h"
#include "platform/kit/kit_hooks.h"
#include "player/body_animation.h"
#include "player/link_physics_object.h"
#include "player/player_weapons.h"

namespace qh {
namespace {

// A pickup always brings the attack buttons; the select buttons only once there is something to switch to.
void ShowWeaponButtons(WeaponInventory& inventory, int totalBefore) {
  auto* weapons = dynamic_cast<PlayerWeapons*>(&inventory);
  if (!weapons) return;
  weapons->ShowMobileActionButtons();
  if (totalBefore >= 1) weapons->ShowMobileSelectButtons();
}

}  // namespace

void RegisterPlayerTypes() {
  RegisterType<PlayerWeapons>();
  RegisterType<LinkPhysicsObject>();
  RegisterType<HandIK>();
  RegisterType<MoveHead>();
  KitHooks::Defaults().weaponPickedUp = ShowWeaponButtons;
}

}  // namespace qh
