#pragma once
// A hinged door: the flats' front doors and the other doors that swing. It turns between a closed and an open
// orientation given by two markers, when the player walks into and out of its trigger volume or when a panel,
// a lock, a bell or a click asks. Front doors also tell the room switch which flat the player is in; a door
// can put the player's weapon away in a narrow doorway, drive a blend shape on its mesh, and send the senior
// neighbour's hand out with the key.
#include "platform/core/describe.h"

namespace qh {

class DoorBell;
class EnableObjects;
class KeyHandIK;
class PlayerWeapons;
class SkinnedMeshRenderer;

class RotateDoor : public Behaviour {
  QH_OBJECT(RotateDoor, Behaviour)

 public:
  // The player stands in some front door's trigger volume; shared by every front door.
  static inline bool enterTrig = false;

  Ref<Transform> door;               // the leaf that turns
  float speed = 1;                   // how fast the turn closes in on its target
  Ref<Transform> a;                  // closed orientation
  Ref<Transform> b;                  // open orientation
  Ref<EnableObjects> enableObjects;  // the flat behind the door, if any
  Ref<SkinnedMeshRenderer> smr;      // a mesh whose first blend shape follows the angle, if any
  bool openByTrigger = false;
  bool closeByTrigger = false;
  bool opening = false;
  bool closing = false;
  bool hideWeapon = false;
  Ref<DoorBell> doorbell;  // this door's bell; leaving asks it to stop answering
  bool frontDoor = false;
  Ref<KeyHandIK> senior;  // set only on the senior neighbour's door
  bool change = false;    // this door's opening has sent his hand out
  float timeLeft = 0;     // seconds into the current turn, wrapping at 1

  void Open(bool en);
  // From now on the door follows the player's presence; it opens now.
  void OpenForever(bool en);
  void Close();
  void EnableObject();
  // Whether the leaf has reached its closed yaw; if so it is snapped exactly shut.
  bool ClosedNow();

  static void Describe(TypeBuilder<RotateDoor>& t);

 protected:
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void TurnOpen(Transform& leaf, Transform& open, float dt);
  void TurnClosed(Transform& leaf, Transform& shut, float dt);
  void StartClosing();
  PlayerWeapons* Weapons();
  bool reportedNoWeapons_ = false;
};

}  // namespace qh
