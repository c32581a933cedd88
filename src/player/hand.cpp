/*
 * Finds the player's weapons through the game controller's shared instance, and uses up an item by
 * dropping it and destroying the copy DropWeapon returns.
 */
#include "player/hand.h"

#include "platform/core/engine.h"
#include "player/player_weapons.h"
#include "progress/game_controller.h"

namespace qh {

PlayerWeapons* PlayerHand() {
  GameController* controller = GameController::Instance.get();
  return controller ? controller->playerWeapons.get() : nullptr;
}

void UseUpItemInHand(PlayerWeapons& weapons) {
  if (GameObject* copy = weapons.DropWeapon(weapons.currentWeapon)) weapons.engine().Destroy(copy);
}

}  // namespace qh
