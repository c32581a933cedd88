#pragma once
// Rooms' one-off reactions to a bell, a use, a weapon hit or a break: the zombie's groan after his bell, the
// toilet's flush, the painting that changes when hit, the weed plants, and the Order's secret room that comes
// on when its wall breaks.
#include "items/usable_item.h"
#include "platform/core/describe.h"

namespace qh {

class AudioClip;
class AudioSource;
class Material;
class Renderer;
class WeaponEffects;

class ZombieSound : public Behaviour {
  QH_OBJECT(ZombieSound, Behaviour)

 public:
  Ref<AudioSource> source;  // on its own object, taken at creation
  Ref<AudioClip> clip;      // the groan
  bool act = false;         // the groan has been set off

  // The bell on this object rang: only its first ring brings the groan, two seconds later.
  void Sound();
  Routine Groan();

  static void Describe(TypeBuilder<ZombieSound>& t);

 protected:
  void Awake() override;
};

class ToiletButton : public UsableItem {
  QH_OBJECT(ToiletButton, UsableItem)

 public:
  bool alreadyRing = false;  // the flush is playing

  void Use() override;
  // Flushes unless a flush is still playing.
  Routine WashOff();

  static void Describe(TypeBuilder<ToiletButton>& t);
};

class Painting : public Behaviour {
  QH_OBJECT(Painting, Behaviour)

 public:
  Ref<WeaponEffects> weaponEffects;  // the player's, found at creation through the main camera
  Ref<Material> newMat;              // what the painting shows once hit
  Ref<Renderer> placeMat;            // the renderer that shows it
  Ref<GameObject> firework;          // its sparkles, switched off by the hit

  // A weapon hit broke the painting.
  void LetsPaint();

  static void Describe(TypeBuilder<Painting>& t);

 protected:
  void Start() override;
};

class DestrWeed : public Behaviour {
  QH_OBJECT(DestrWeed, Behaviour)

 public:
  Ref<GameObject> particleLeafs;  // template of the leaves the plant bursts into

  // A weapon hit the plant: the achievement asked for, leaves, the score, and the plant is gone.
  void HitWeed();

  static void Describe(TypeBuilder<DestrWeed>& t);
};

class ActivateIezuits : public Behaviour {
  QH_OBJECT(ActivateIezuits, Behaviour)

 public:
  // The breakable on this object broke: the room switch on it brings its objects on.
  void Broke();

  static void Describe(TypeBuilder<ActivateIezuits>& t);
};

}  // namespace qh
