#pragma once
// The player's voice: the yell button, its cooldown, and the yell's sound and effect. A yell calms the room
// the player stands in, if any.
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/describe.h"
#include "platform/render/render_state.h"

namespace qh {

class Yelling : public Behaviour {
  QH_OBJECT(Yelling, Behaviour)

 public:
  std::vector<Ref<AudioClip>> yells;  // one at random per yell
  Ref<AudioSource> source;
  Ref<ParticleSystem> yellParticle;
  float t = 0;  // seconds of cooldown left

  // Calms the current yell room, if the player stands in one.
  void CheckRoom();

  static void Describe(TypeBuilder<Yelling>& t);

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace qh
