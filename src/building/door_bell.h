#pragma once
// Flats' door bells and what answers them. Ringing plays the bell and tells analytics whose door it was; the
// first ring (or every ring, for a door opened per visit) brings the neighbour: the flat comes on, an
// interstitial is asked for on the way, and after the bell's delay the front door opens, for that visit or
// for good. Beside some doors a volume sends the neighbour back in when the player walks off the doorstep.
#include <string>

#include "items/usable_item.h"
#include "platform/core/describe.h"

namespace qh {

class Animator;
class AudioMixer;
class RotateDoor;

class DoorBell : public UsableItem {
  QH_OBJECT(DoorBell, UsableItem)

 public:
  float delayBeforeOpen = 0;     // scaled seconds from the ring to the door opening
  Ref<RotateDoor> doorNeighbor;  // the front door the neighbour opens; a bell without one only rings
  std::string neighbor;          // whose door it is, for analytics
  bool again = false;            // every ring opens the door for that visit; else the first, for good
  bool itsWork = true;           // the neighbour is in; a room timer sets it for flats that open later
  bool alreadyRing = false;      // a ring is being answered, or (for good) has been

  void Use() override { Ring(); }
  void Ring();
  // The player has gone: the neighbour stops coming to the door. A per-visit bell can be answered again.
  void StopCor();
  Routine OpenDoor();

  static void Describe(TypeBuilder<DoorBell>& t);
};

class DoorNeighbor : public Behaviour {
  QH_OBJECT(DoorNeighbor, Behaviour)

 public:
  Ref<Animator> animator;  // at the neighbour's door: its bool "open" goes false as the player leaves
  Ref<DoorBell> doorBell;
  Ref<AudioMixer> masterMixer;

  // A second after the player has left, the muffling of the building's sound is put back.
  Routine LowpassSimple();

  static void Describe(TypeBuilder<DoorNeighbor>& t);

 protected:
  void Start() override;
  void OnTriggerExit(Collider& other) override;

 private:
  void SetLowpass();
};

}  // namespace qh
