/*
 * Makes the kit's component classes and the Reticle enumeration known through one call,
 * RegisterKitTypes, with one registration line per type. A class added to the kit needs its own
 * line here before this call will register it.
 */
#include "platform/kit/register_kit.h"

#include "platform/kit/camera_control.h"
#include "platform/kit/character_damage.h"
#include "platform/kit/explosion.h"
#include "platform/kit/fps_input.h"
#include "platform/kit/fps_player.h"
#include "platform/kit/fps_walker.h"
#include "platform/kit/npc_controller.h"
#include "platform/kit/usable.h"
#include "platform/kit/use_counter.h"
#include "platform/kit/weapon_aim.h"
#include "platform/kit/weapon_behavior.h"
#include "platform/kit/weapon_effects.h"
#include "platform/kit/weapon_inventory.h"
#include "platform/kit/weapon_pickup.h"

namespace qh {

void RegisterKitTypes() {
  // The enumeration goes first, and Usable stands before UseCounter, which derives from it.
  RegisterEnum<Reticle>();
  RegisterType<Usable>();
  RegisterType<UseCounter>();
  RegisterType<FPSInput>();
  RegisterType<FPSWalker>();
  RegisterType<CameraControl>();
  RegisterType<FPSPlayer>();
  RegisterType<WeaponAim>();
  RegisterType<WeaponBehavior>();
  RegisterType<WeaponInventory>();
  RegisterType<WeaponPickup>();
  RegisterType<CharacterDamage>();
  RegisterType<NpcController>();
  RegisterType<Explosion>();
  RegisterType<WeaponEffects>();
}

}  // namespace qh
