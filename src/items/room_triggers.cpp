/*
 * Trigger volumes that answer one kind of visitor, the player by tag or the hammer by object name,
 * and ignore all else. The bicycle's volumes work together through the shared flag see: one with
 * seeTrig sets it, and one without spends it to switch the bicycle.
 */
#include "items/room_triggers.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/physics/colliders.h"
#include "platform/services/analytics.h"

namespace qh {

void MusicNotes::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  gameObject().SetActive(false);  // once per game
  engine().analytics().Send("Notes Trigger " + name);
}

void MusicNotes::Describe(TypeBuilder<MusicNotes>& t) {
  QH_FIELDS(t, name);
}

void Bicycle::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (seeTrig) {
    see = true;
  } else if (see) {
    // Shows a hidden bicycle and hides a shown one. Crossing again without arming in between
    // changes nothing.
    if (GameObject* bike = Need(*this, bicycle, "bicycle")) bike->SetActive(!bike->activeSelf());
    see = false;
  }
}

void Bicycle::Describe(TypeBuilder<Bicycle>& t) {
  t.StaticField("see", &Bicycle::see);
  QH_FIELDS(t, bicycle, seeTrig);
}

void HummerAudio::OnTriggerEnter(Collider& other) {
  if (other.gameObject().name != hammerName) return;
  if (AudioSource* sound = Need(*this, hammerAudio, "hammerAudio")) sound->Play();
}

void HummerAudio::Describe(TypeBuilder<HummerAudio>& t) {
  QH_FIELDS(t, hammerName, hammerAudio);
}

}  // namespace qh
