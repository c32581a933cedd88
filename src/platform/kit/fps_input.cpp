/*
 * Turns the input system's named buttons, keys and move stick into plain fields that other
 * components can read. Poll overwrites every field and carries nothing over from its last call, so
 * calling it again in the same frame neither uses up a press nor adds one. SlotPresses reads only
 * those fields, so its answer is as fresh as the last Poll.
 */
#include "platform/kit/fps_input.h"

#include <string_view>

#include "platform/input/input.h"

namespace qh {

// Index 0 holds slot 1 and index 8 holds slot 9, so a caller adds 1 to an index to get the slot
// number.
std::array<bool, FPSInput::kSlotKeys> FPSInput::SlotPresses() const {
  return {selectWeap1Press, selectWeap2Press, selectWeap3Press, selectWeap4Press, selectWeap5Press,
          selectWeap6Press, selectWeap7Press, selectWeap8Press, selectWeap9Press};
}

void FPSInput::Poll() {
  const InputSystem& in = InputSystem::Of(engine());
  dropPress = in.GetButtonDown("Drop");
  dpadDownPress = in.GetButtonDown("DpadDown");
  dpadLeftPress = in.GetButtonDown("DpadLeft");
  dpadRightPress = in.GetButtonDown("DpadRight");
  // Both directions in one frame cancel out: 1 - 1 gives 0, which reads as no wheel movement.
  mouseWheel = (in.GetButtonDown("WheelUp") ? 1.f : 0.f) - (in.GetButtonDown("WheelDown") ? 1.f : 0.f);
  selectNextPress = in.GetButtonDown("SelectNext");
  selectPrevPress = in.GetButtonDown("SelectPrev");
  holsterPress = in.GetButtonDown("Holster");
  // Pointers let one loop fill nine separate fields. The order must match kSlotButtons, or a
  // button would select another slot.
  bool* slots[kSlotKeys] = {&selectWeap1Press, &selectWeap2Press, &selectWeap3Press,
                            &selectWeap4Press, &selectWeap5Press, &selectWeap6Press,
                            &selectWeap7Press, &selectWeap8Press, &selectWeap9Press};
  static constexpr std::string_view kSlotButtons[kSlotKeys] = {"Slot1", "Slot2", "Slot3", "Slot4", "Slot5",
                                                               "Slot6", "Slot7", "Slot8", "Slot9"};
  // Dropping the four letters of "Slot" leaves the key's name, so "Slot3" also answers to key "3".
  // A prefix of another length would break the key look-up.
  for (int i = 0; i < kSlotKeys; ++i)
    *slots[i] = in.GetButtonDown(kSlotButtons[i]) || in.GetKeyDown(kSlotButtons[i].substr(4));
  camToggleHold = in.GetButton("CameraToggle");
  sprintHold = in.GetButton("Sprint");
  firePress = in.GetButtonDown("Fire");
  fireHold = in.GetButton("Fire");
  // Each axis is limited by itself, so a full diagonal stays (1, 1), longer than 1; a reader that
  // needs an even speed has to normalize it.
  moveX = Clamp(in.move().x, -1, 1);
  moveY = Clamp(in.move().y, -1, 1);
}

// The strings are the names the fields go by outside C++, so renaming one affects whatever refers
// to it by that name.
void FPSInput::Describe(TypeBuilder<FPSInput>& t) {
  t.Field("dropPress", &FPSInput::dropPress)
      .Field("dpadDownPress", &FPSInput::dpadDownPress)
      .Field("dpadLeftPress", &FPSInput::dpadLeftPress)
      .Field("dpadRightPress", &FPSInput::dpadRightPress)
      .Field("mouseWheel", &FPSInput::mouseWheel)
      .Field("selectNextPress", &FPSInput::selectNextPress)
      .Field("selectPrevPress", &FPSInput::selectPrevPress)
      .Field("holsterPress", &FPSInput::holsterPress)
      .Field("selectWeap1Press", &FPSInput::selectWeap1Press)
      .Field("selectWeap2Press", &FPSInput::selectWeap2Press)
      .Field("selectWeap3Press", &FPSInput::selectWeap3Press)
      .Field("selectWeap4Press", &FPSInput::selectWeap4Press)
      .Field("selectWeap5Press", &FPSInput::selectWeap5Press)
      .Field("selectWeap6Press", &FPSInput::selectWeap6Press)
      .Field("selectWeap7Press", &FPSInput::selectWeap7Press)
      .Field("selectWeap8Press", &FPSInput::selectWeap8Press)
      .Field("selectWeap9Press", &FPSInput::selectWeap9Press)
      .Field("camToggleHold", &FPSInput::camToggleHold)
      .Field("sprintHold", &FPSInput::sprintHold)
      .Field("firePress", &FPSInput::firePress)
      .Field("fireHold", &FPSInput::fireHold)
      .Field("moveX", &FPSInput::moveX)
      .Field("moveY", &FPSInput::moveY)
      .ExecutionOrder(-10);
}

}  // namespace qh
