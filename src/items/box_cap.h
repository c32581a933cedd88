#pragma once
// The lid of the box that hides the atomic bomb: it opens only for the player holding the crowbar, and then
// uncovers the bomb's own usable collider.
#include "items/usable_item.h"
#include "platform/core/describe.h"

namespace qh {

class AudioClip;
class AudioSource;
class BoxCollider;

class BoxCap : public UsableItem {
  QH_OBJECT(BoxCap, UsableItem)

 public:
  // The weapon slot of the crowbar that prises the lid.
  static constexpr int kLidWeapon = 18;

  Ref<GameObject> sprite;        // the hint over the lid
  Ref<BoxCollider> bombTrigger;  // the bomb's usable collider, off until the lid is open
  Ref<AudioSource> source;
  Ref<AudioClip> clip;

  void Use() override;

  static void Describe(TypeBuilder<BoxCap>& t);
};

}  // namespace qh
