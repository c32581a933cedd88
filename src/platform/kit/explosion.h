#pragma once
// A blast: plays its particles and hurts what is inside its sphere, more near the centre. Characters die
// from it without asking the game for a stronger death impulse. Goes off when it starts (a spawned copy) or
// when Explode is called, and removes its object `lifetime` seconds later.
#include "platform/core/describe.h"

namespace qh {

class ParticleSystem;
class AudioClip;

class Explosion : public Behaviour {
  QH_OBJECT(Explosion, Behaviour)
 public:
  float radius = 4;
  float damage = 200;  // at the centre; none at the rim
  float force = 10;    // impulse given to bodies and to the characters it kills
  int layerMask = -1;
  bool explodeOnStart = true;
  float lifetime = 3;             // 0 keeps the object
  Ref<ParticleSystem> particles;  // its own or a child's if unset
  Ref<AudioClip> clip;
  bool exploded = false;

  void Explode();

  static void Describe(TypeBuilder<Explosion>& t);

 protected:
  void Start() override;
};

}  // namespace qh
