#pragma once
// The two small door kinds: a door whose animator opens it while the player stands in its volume (the fire
// doors, a peephole), and a hinged door's handle that the player uses to open it once.
#include "items/usable_item.h"
#include "platform/core/describe.h"

namespace qh {

class Animator;
class RotateDoor;

class OpenDoor : public Behaviour {
  QH_OBJECT(OpenDoor, Behaviour)

 public:
  Ref<Animator> animator;
  bool useOpen = true;   // walking in opens
  bool useClose = true;  // walking out closes

  static void Describe(TypeBuilder<OpenDoor>& t);

 protected:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void SetOpen(bool open);
};

class ClickOpenDoor : public UsableItem {
  QH_OBJECT(ClickOpenDoor, UsableItem)

 public:
  bool openForever = false;
  Ref<RotateDoor> door;
  bool crimeAch = false;  // the crime flat's door: opening it earns the detective achievement

  void Use() override;
  // Opens the door, then the handle goes: a door is clicked open once.
  void OpenDoor();

  static void Describe(TypeBuilder<ClickOpenDoor>& t);
};

}  // namespace qh
