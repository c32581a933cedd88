#include "neighbours/trigger_for_yelling.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"

namespace qh {
namespace {

// Acts on every set entry of a listed field; an unset one is named in the log (like "dogs[2]") and skipped.
template <class T, class Act>
void ForEachListed(const Component& owner, const std::vector<Ref<T>>& list, const char* field, Act act) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (T* item = list[i].get())
      act(*item);
    else
      ReportMissing(owner, std::string(field) + "[" + std::to_string(i) + "]");
  }
}

}  // namespace

void TriggerForYelling::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player")) tfy = this;
}

void TriggerForYelling::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("Player")) return;
  Vec3 player = other.transform().position();
  Vec3 self = transform().position();
  bool out = false;
  switch (side) {
    case Side::First:
      out = player.x < self.x;
      break;
    case Side::Second:
      out = player.z > self.z;
      break;
    case Side::Third:
      out = player.x > self.x;
      break;
  }
  // Whichever room is registered: the player has left this part of the building.
  if (out) tfy = nullptr;
}

void TriggerForYelling::Yell() {
  if (room == Room::Dogs) {
    for (auto& dog : dogs)
      if (Dogs* d = dog.get()) d->YellReaction();
  } else {
    if (Transform* b = builder.get()) b->SetLocalEulerAngles({0, b->localEulerAngles().y, 0});
    for (auto& person : pers)
      if (Animator* a = person.get()) a->SetBool("Easy", true);
  }
  for (auto& effect : particles)
    if (GameObject* o = effect.get()) o->SetActive(false);
  for (auto& sound : sounds)
    if (AudioSource* s = sound.get(); s && s->isPlaying()) s->Stop();

  if (noiseCount) return;
  DisableCountNoise();
  noiseCount = true;
  if (TriggerForYelling* linked = second.get()) linked->noiseCount = true;
}

void TriggerForYelling::DisableCountNoise() {
  GameController* controller = SceneController(*this, "the room's noise sources are not counted");
  auto count = [controller] {
    if (controller) controller->CountEliminatedNoiseSources();
  };

  ForEachListed(*this, dogs, "dogs", [&](Dogs& dog) {
    dog.noiseCount = false;
    count();
  });
  // Every listed marker counts, also one an earlier yell of another trigger of the room already removed:
  // the scene's total is set by counting the lists.
  for (auto& marker : noises) {
    if (NoiseSource* n = marker.get()) engine().Destroy(n);
    count();
  }
  ForEachListed(*this, rocks, "rocks", [&](RockSound& band) {
    band.off = true;
    count();
  });
  if (Valve* v = valve.get()) {
    v->noiseCount = false;
    count();
  }
  ForEachListed(*this, characters, "characters", [&](CharacterDamage& character) {
    // The scene's first death listener is what would have counted the character; the yell has counted it.
    character.onDeath.SetListenerEnabled(0, false);
    count();
  });
}

void TriggerForYelling::Describe(TypeBuilder<TriggerForYelling>& t) {
  t.StaticField("tfy", &TriggerForYelling::tfy)
      .Field("second", &TriggerForYelling::second)
      .Field("side", &TriggerForYelling::side)
      .Field("room", &TriggerForYelling::room)
      .Field("pers", &TriggerForYelling::pers)
      .Field("dogs", &TriggerForYelling::dogs)
      .Field("sounds", &TriggerForYelling::sounds)
      .Field("builder", &TriggerForYelling::builder)
      .Field("particles", &TriggerForYelling::particles)
      .Field("noises", &TriggerForYelling::noises)
      .Field("rocks", &TriggerForYelling::rocks)
      .Field("valve", &TriggerForYelling::valve)
      .Field("characters", &TriggerForYelling::characters)
      .Field("noiseCount", &TriggerForYelling::noiseCount)
      .Operation("Yell", &TriggerForYelling::Yell)
      .Operation("DisableCountNoise", &TriggerForYelling::DisableCountNoise);
}

}  // namespace qh
