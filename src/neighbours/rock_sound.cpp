/*
 * Adds up damage to the band until its music stops, and fades that music as the player crosses the
 * door's trigger. Drum pieces report through DrumsBroken to RockSound, which ignores further
 * damage once off is set, here or by a yell. At the door the trigger callbacks only choose a
 * target volume and note the time; Update then does the fading.
 */
#include "neighbours/rock_sound.h"

#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"

namespace qh {

void RockSound::DisableSound(bool drum) {
  if (off) return;
  counter += drum ? 0.5f : 1.f;
  if (counter < needValue) return;
  if (GameController* controller = Need(*this, gameController, "gameController"))
    controller->CountEliminatedNoiseSources();
  off = true;
  if (auto* source = GetComponent<AudioSource>()) source->Stop();
}

void RockSound::Describe(TypeBuilder<RockSound>& t) {
  t.Field("gameController", &RockSound::gameController)
      .Field("needValue", &RockSound::needValue)
      .Field("counter", &RockSound::counter)
      .Field("off", &RockSound::off)
      .Operation("DisableSound", &RockSound::DisableSound);
}

void DrumsBroken::Broke() {
  if (RockSound* band = rs.get()) band->DisableSound(true);
}

void DrumsBroken::Describe(TypeBuilder<DrumsBroken>& t) {
  t.Field("rs", &DrumsBroken::rs).Operation("Broke", &DrumsBroken::Broke);
}

void RockSoundInDoor::Awake() {
  // Both fade targets derive from this volume, so it must be read before any fade changes it.
  if (AudioSource* source = Need(*this, rockSource, "rockSource")) offsetVolume = source->volume;
}

void RockSoundInDoor::OnTriggerEnter(Collider& other) {
  ChangeTo(needVolume * offsetVolume, other);
}

void RockSoundInDoor::OnTriggerExit(Collider& other) {
  ChangeTo(offsetVolume, other);
}

void RockSoundInDoor::ChangeTo(float volume, Collider& other) {
  if (!other.CompareTag("Player")) return;
  AudioSource* source = rockSource.get();
  if (!source || !source->isPlaying()) return;
  // Crossings on the smaller-x side, or exactly level with the door, leave the current target
  // alone.
  if (other.transform().position().x <= transform().position().x) return;
  target = volume;
  change = true;
  timer = static_cast<float>(engine().time().time);
}

void RockSoundInDoor::Update() {
  if (!change) return;
  AudioSource* source = rockSource.get();
  if (!source) return;
  if (source->volume != target) {
    float f = Clamp01(static_cast<float>(engine().time().time) - timer);
    // Adds a share of the remaining gap that grows with the seconds since the crossing: from 0.25
    // towards 0.5, a frame at half a second gives 0.375. After one second the whole gap is added.
    source->volume += (target - source->volume) * f;
  } else {
    change = false;
  }
}

void RockSoundInDoor::Describe(TypeBuilder<RockSoundInDoor>& t) {
  t.Field("rockSource", &RockSoundInDoor::rockSource)
      .Field("needVolume", &RockSoundInDoor::needVolume)
      .Field("offsetVolume", &RockSoundInDoor::offsetVolume)
      .Field("change", &RockSoundInDoor::change)
      .Field("target", &RockSoundInDoor::target)
      .Field("timer", &RockSoundInDoor::timer);
}

}  // namespace qh
