#pragma once
// Volumes that note where the player has been or set a small scene going: the music notes on the landings,
// the lobby bicycle that comes and goes, and the builder's hammer that sounds where it lands.
#include <string>

#include "platform/core/describe.h"

namespace qh {

class AudioSource;

class MusicNotes : public Behaviour {
  QH_OBJECT(MusicNotes, Behaviour)

 public:
  std::string name;  // the label sent with the event

  static void Describe(TypeBuilder<MusicNotes>& t);

 protected:
  void OnTriggerEnter(Collider& other) override;
};

class Bicycle : public Behaviour {
  QH_OBJECT(Bicycle, Behaviour)

 public:
  // Armed: the player has passed a trigger in view of the bicycle. One flag for every Bicycle, kept for the
  // whole run, a reload of the level included.
  static inline bool see = false;

  Ref<GameObject> bicycle;  // what comes and goes
  bool seeTrig = false;     // this trigger only arms

  static void Describe(TypeBuilder<Bicycle>& t);

 protected:
  void OnTriggerEnter(Collider& other) override;
};

class HummerAudio : public Behaviour {
  QH_OBJECT(HummerAudio, Behaviour)

 public:
  std::string hammerName = "Hammer_02_Top";  // the object name of the part that strikes
  Ref<AudioSource> hammerAudio;

  static void Describe(TypeBuilder<HummerAudio>& t);

 protected:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace qh
