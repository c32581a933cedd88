#pragma once
// A noisy room's yell trigger: while the player is inside, it is the room a yell calms; it lists what calms
// down and, on the room's first yell, what counts as eliminated noise.
#include <vector>

#include "neighbours/dogs.h"
#include "neighbours/rock_sound.h"
#include "neighbours/valve.h"
#include "platform/animation/animator_component.h"
#include "platform/audio/audio.h"
#include "platform/core/describe.h"
#include "platform/kit/character_damage.h"
#include "progress/game_controller.h"

namespace qh {

// Which way out of the trigger ends its registration; leaving the other way leads deeper into the room.
// First: towards smaller x; Second: towards larger z; Third: towards larger x.
QH_ENUM(Side, First = 0, Second = 1, Third = 2)

// Normal: a room with people.
QH_ENUM(Room, Normal = 0, Dogs = 1)

class TriggerForYelling : public Behaviour {
  QH_OBJECT(TriggerForYelling, Behaviour)

 public:
  // The room the player stands in, for the whole process.
  static inline Ref<TriggerForYelling> tfy;

  Ref<TriggerForYelling> second;  // another trigger of the same room, marked counted with this one
  Side side = Side::First;
  Room room = Room::Normal;
  std::vector<Ref<Animator>> pers;
  std::vector<Ref<Dogs>> dogs;
  std::vector<Ref<AudioSource>> sounds;
  Ref<Transform> builder;  // stood upright by the yell
  std::vector<Ref<GameObject>> particles;
  std::vector<Ref<NoiseSource>> noises;
  std::vector<Ref<RockSound>> rocks;
  Ref<Valve> valve;
  std::vector<Ref<CharacterDamage>> characters;
  bool noiseCount = false;  // this room's noise sources have been counted

  // Calms the room; the first time also counts it.
  void Yell();
  // Takes over the counting of everything the room lists, and counts each item once.
  void DisableCountNoise();

  static void Describe(TypeBuilder<TriggerForYelling>& t);

 protected:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace qh
