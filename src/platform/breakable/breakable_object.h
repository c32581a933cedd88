#pragma once
// A prop that a hit swaps for its broken pieces. The package breaks the object; what a hit means to a game
// (points, counters, effects) is the game's, plugged in through the engine's damage hook.
#include "platform/core/describe.h"
#include "platform/scene/assets.h"

namespace qh {

class BreakableObject : public Behaviour {
  QH_OBJECT(BreakableObject, Behaviour)

 public:
  // The broken form: a spawn template or a scene object, copied in at the object's pose. Pointing it at the
  // object itself means the object stays as it is and only makes its sound and message.
  Ref<GameObject> brokenVersion;
  Ref<AudioClip> breakClip;

  // What a hit does is the game's: the engine's hook `breakableDamage`, expected to call Break() itself. A
  // hit of any strength breaks at once; with no hook installed it only breaks.
  void Damage(float damage, Vec3 direction, Ref<GameObject> attacker);
  // Swaps in the broken pieces, plays the break sound, hides the object and stops it colliding (unless it is
  // its own broken form), then sends "Broke" to the object's components.
  void Break();

  static void Describe(TypeBuilder<BreakableObject>& t);
};

void RegisterBreakableTypes();

}  // namespace qh
