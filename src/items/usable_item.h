#pragma once
// The base of everything the player can operate in the building: locks, keys, panels, lift buttons, valves,
// papers. The kit's interaction ray calls Use(); each kind of item says what using it does.
#include "platform/kit/usable.h"

namespace qh {

class UsableItem : public Usable {
  QH_OBJECT(UsableItem, Usable)
 public:
  void Use() override {}

  static void Describe(TypeBuilder<UsableItem>&) {}
};

}  // namespace qh
