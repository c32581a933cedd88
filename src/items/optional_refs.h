#pragma once
// The puzzles' panels show and hide many optional pictures and play many optional clips: a scene that leaves
// one out loses that picture or sound and nothing else.
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/game_object.h"

namespace qh {

inline void PlayOnce(const Ref<AudioSource>& source, const Ref<AudioClip>& clip, float volumeScale = 1) {
  if (AudioSource* s = source.get())
    if (AudioClip* c = clip.get()) s->PlayOneShot(c, volumeScale);
}

inline void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

inline void ShowAll(const std::vector<Ref<GameObject>>& objects, bool shown) {
  for (const Ref<GameObject>& o : objects)
    Show(o, shown);
}

}  // namespace qh
