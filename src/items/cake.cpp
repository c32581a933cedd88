#include "items/cake.h"

#include "building/door_bell.h"
#include "building/rotate_door.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/kit/weapon_pickup.h"
#include "platform/physics/colliders.h"
#include "player/player_weapons.h"
#include "progress/game_controller.h"

namespace qh {
namespace {
constexpr float kTakenAfter = 6;  // scaled seconds from the cake's return to its leaving the hands
constexpr float kGoneAfter = 2;   // and from then until the dropped cake is gone
}  // namespace

bool CakeIsFake::HaveCake() {
  if (haveCake) return true;
  if (firstBell) {
    PlayerWeapons* weapons = SceneControllerPart(*this, &GameController::playerWeapons, "playerWeapons",
                                                 "the cake in hand is not seen");
    if (!weapons || weapons->currentWeapon != kCakeWeapon) return false;
    StartCoroutine(CakeDrop());
    haveCake = true;
    return true;
  }
  if (BoxCollider* pickup = Need(*this, cake, "cake")) pickup->SetEnabled(true);
  firstBell = true;
  return false;
}

// Whatever is in hand when the time is up leaves it: a weapon switched to meanwhile is the one dropped.
Routine CakeIsFake::CakeDrop() {
  co_await Seconds(kTakenAfter);
  PlayerWeapons* weapons = SceneControllerPart(*this, &GameController::playerWeapons, "playerWeapons",
                                               "the cake is not taken from the player");
  // Empty hands have nothing to drop (dropping them would leave the player without hands).
  if (!weapons || weapons->currentWeapon == 0) co_return;
  Ref<GameObject> dropped = weapons->DropWeapon(weapons->currentWeapon);
  if (!dropped) co_return;
  if (auto* pickup = dropped->GetComponent<WeaponPickup>()) engine().Destroy(pickup);
  co_await Seconds(kGoneAfter);
  if (GameObject* copy = dropped.get()) engine().Destroy(copy);
}

void CakeIsFake::Describe(TypeBuilder<CakeIsFake>& t) {
  QH_FIELDS(t, firstBell, haveCake, cake)
      .Operation("HaveCake", &CakeIsFake::HaveCake)
      .Operation("CakeDrop", &CakeIsFake::CakeDrop);
}

void TakeCake::OnDisable() {
  RotateDoor* flatDoor = door.get();
  if (!flatDoor) return;
  flatDoor->hideWeapon = false;
  if (DoorBell* bell = flatDoor->doorbell.get()) bell->again = false;
}

void TakeCake::Describe(TypeBuilder<TakeCake>& t) {
  QH_FIELDS(t, door);
}

}  // namespace qh
