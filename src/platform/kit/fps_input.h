#pragma once
// The player's controls as the kit reads them once a frame from the input system. Every press is true for
// the one frame the button or key went down.
//
// Virtual buttons (on-screen, or the scenario runner's hold/tap): "Drop", "DpadDown", "DpadLeft",
// "DpadRight", "SelectNext", "SelectPrev", "Holster", "Slot1".."Slot9", "WheelUp" and "WheelDown" (the mouse
// wheel, +1 and -1 for the frame), "CameraToggle" and "Sprint" (held), "Fire". Keyboard keys "1".."9" select
// slots too. The move and look sticks are the input system's.
#include <array>

#include "platform/core/describe.h"

namespace qh {

class FPSInput : public Behaviour {
  QH_OBJECT(FPSInput, Behaviour)
 public:
  static constexpr int kSlotKeys = 9;

  bool dropPress = false;
  bool dpadDownPress = false;
  bool dpadLeftPress = false;
  bool dpadRightPress = false;
  float mouseWheel = 0;  // above 0: next, below 0: previous
  bool selectNextPress = false;
  bool selectPrevPress = false;
  bool holsterPress = false;
  bool selectWeap1Press = false;
  bool selectWeap2Press = false;
  bool selectWeap3Press = false;
  bool selectWeap4Press = false;
  bool selectWeap5Press = false;
  bool selectWeap6Press = false;
  bool selectWeap7Press = false;
  bool selectWeap8Press = false;
  bool selectWeap9Press = false;
  bool camToggleHold = false;
  bool sprintHold = false;
  bool firePress = false;
  bool fireHold = false;
  float moveX = 0;  // stick, right
  float moveY = 0;  // stick, forward

  // Select-slot presses 1 to 9, in order.
  std::array<bool, kSlotKeys> SlotPresses() const;
  // Reads this frame's state. The same in every call within a frame, so a reader that may run before this
  // component's own per-frame step can call it first.
  void Poll();

  static void Describe(TypeBuilder<FPSInput>& t);

 protected:
  void Update() override { Poll(); }
};

}  // namespace qh
