#pragma once
// The room switch: the building is large, so only the flat the player is in keeps its contents active (and,
// while the player stands between two front doors, a second flat). The front doors tell it when the player
// goes in and out; a flat goes dark only once its front door has shut, so nothing vanishes in view.
#include <vector>

#include "platform/core/describe.h"

namespace qh {

class RotateDoor;

class EnableObjects : public Behaviour {
  QH_OBJECT(EnableObjects, Behaviour)

 public:
  // The current room, and a second one while the player stands in two front doors' volumes at once.
  static inline Ref<EnableObjects> enObjNow;
  static inline Ref<EnableObjects> enObjDouble;

  Ref<RotateDoor> door;              // the flat's front door
  std::vector<Ref<GameObject>> gos;  // the flat's contents; unset entries are skipped
  bool startEnable = false;          // the flat the scene starts in
  RoutineHandle disIE;               // the pending switch-off, if any

  // Switches the flat on; with `dis` it also becomes the current room and the previous one goes dark once its
  // door has shut, and a pending switch-off of this flat is called off.
  void EnableObjs(bool dis);
  // Switches the flat off once its door has closed.
  void DisableObjs();
  // The player left a front door's volume while two rooms were registered: keep the one still stood in.
  static void FlipFlop(EnableObjects* eo);
  Routine DisIE();
  // Whether the flat is waiting for its door to shut before it goes dark.
  bool switchOffPending() const;

  static void Describe(TypeBuilder<EnableObjects>& t);

 protected:
  void Start() override;

 private:
  void ShowContents();
  void SetContents(size_t from, size_t to, bool on);
};

}  // namespace qh
