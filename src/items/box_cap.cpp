/*
 * Uncovers the bomb when the lid is used with the right weapon in hand. Use finds the weapons
 * through the scene's controller, hides the hint, enables bombTrigger and switches the lid's own
 * object off.
 */
#include "items/box_cap.h"

#include "platform/audio/audio.h"
#include "platform/physics/colliders.h"
#include "player/player_weapons.h"
#include "progress/game_controller.h"
#include "progress/scene_data.h"

namespace qh {

void BoxCap::Use() {
  GameController* controller = SceneController(*this, "the lid stays shut");
  if (!controller) return;
  PlayerWeapons* weapons = Need(*controller, controller->playerWeapons, "playerWeapons");
  // A wrong weapon changes nothing, hint included, so the lid can be tried again.
  if (!weapons || weapons->currentWeapon != kLidWeapon) return;
  if (GameObject* hint = sprite.get()) hint->SetActive(false);
  if (BoxCollider* bomb = Need(*this, bombTrigger, "bombTrigger")) bomb->SetEnabled(true);
  if (AudioSource* s = source.get())
    if (AudioClip* c = clip.get()) s->PlayOneShot(c);
  gameObject().SetActive(false);
}

void BoxCap::Describe(TypeBuilder<BoxCap>& t) {
  t.Field("sprite", &BoxCap::sprite)
      .Field("bombTrigger", &BoxCap::bombTrigger)
      .Field("source", &BoxCap::source)
      .Field("clip", &BoxCap::clip);
}

}  // namespace qh
