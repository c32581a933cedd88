#pragma once
// The guard dogs of the dogs' room. So far only what the yell in their room needs: the dog falls silent and
// eats, and the yell takes over counting it as a noise source.
#include "platform/animation/animation_component.h"
#include "platform/audio/audio.h"
#include "platform/core/describe.h"

namespace qh {

class Dogs : public Behaviour {
  QH_OBJECT(Dogs, Behaviour)

 public:
  bool dead = false;
  Ref<Animation> anim;
  Ref<AudioSource> source;  // the barking
  // True while the dog still counts itself as a noise source; the yell in its room clears it.
  bool noiseCount = true;

  // The yell of the dogs' room: barking stops for good and a living dog eats. Flags and running routines
  // stay as they are.
  void YellReaction();

  static void Describe(TypeBuilder<Dogs>& t);

 protected:
  void Awake() override;
};

}  // namespace qh
