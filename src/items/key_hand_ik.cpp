/*
 * Turns a flag on, and exposes the flag and its setter by name.
 */
#include "items/key_hand_ik.h"

namespace qh {

void KeyHandIK::EnableKeyHand() {
  keyHandEnabled = true;
}

void KeyHandIK::Describe(TypeBuilder<KeyHandIK>& t) {
  t.Field("keyHandEnabled", &KeyHandIK::keyHandEnabled).Operation("EnableKeyHand", &KeyHandIK::EnableKeyHand);
}

}  // namespace qh
