/*
 * Fetches the dog's animation and sound on waking; a yell stops the sound and starts a clip.
 */
#include "neighbours/dogs.h"

#include "platform/core/game_object.h"

namespace qh {

// Replaces whatever the scene had stored in these two fields.
void Dogs::Awake() {
  anim = GetComponent<Animation>();
  source = GetComponent<AudioSource>();
}

void Dogs::YellReaction() {
  if (AudioSource* s = source.get()) s->Stop();
  if (!dead)
    if (Animation* a = anim.get()) a->Play("Eating");
}

void Dogs::Describe(TypeBuilder<Dogs>& t) {
  t.Field("dead", &Dogs::dead)
      .Field("anim", &Dogs::anim)
      .Field("source", &Dogs::source)
      .Field("noiseCount", &Dogs::noiseCount)
      .Operation("YellReaction", &Dogs::YellReaction);
}

}  // namespace qh
