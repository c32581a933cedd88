#pragma once
// The rock band: its music is a noise source that enough broken drum pieces (or a yell in its room) switch
// off, and its door, where the music is louder while the player stands outside it.
#include "platform/audio/audio.h"
#include "platform/core/describe.h"
#include "progress/game_controller.h"

namespace qh {

// On the band's audio source.
class RockSound : public Behaviour {
  QH_OBJECT(RockSound, Behaviour)

 public:
  Ref<GameController> gameController;
  float needValue = 2.5f;  // damage that silences the band: five drum pieces by default
  float counter = 0;
  bool off = false;  // silenced and counted, by the drums or by a yell

  // A broken drum piece adds 0.5, anything else 1.
  void DisableSound(bool drum);

  static void Describe(TypeBuilder<RockSound>& t);
};

// On each breakable drum piece.
class DrumsBroken : public Behaviour {
  QH_OBJECT(DrumsBroken, Behaviour)

 public:
  Ref<RockSound> rs;

  // Receives the breakable object's "Broke".
  void Broke();

  static void Describe(TypeBuilder<DrumsBroken>& t);
};

// A trigger volume at the band's door. The band plays on the larger-x side of the door's trigger: the player
// entering from there turns the music up, leaving towards there turns it back down.
class RockSoundInDoor : public Behaviour {
  QH_OBJECT(RockSoundInDoor, Behaviour)

 public:
  Ref<AudioSource> rockSource;
  float needVolume = 2;  // times the band's own volume while the player is at the door
  float offsetVolume = 0;
  bool change = false;
  float target = 0;
  float timer = 0;  // game time at which the change began

  static void Describe(TypeBuilder<RockSoundInDoor>& t);

 protected:
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void ChangeTo(float volume, Collider& other);
};

}  // namespace qh
