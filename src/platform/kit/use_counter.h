#pragma once
// A debugging aid: a usable item that only counts its uses. Put it on anything on the interaction layer to
// see whether, and how often, the player's "Use" reaches it.
#include "platform/kit/usable_item.h"

namespace qh {

class UseCounter : public UsableItem {
  QH_OBJECT(UseCounter, UsableItem)
 public:
  int uses = 0;

  void Use() override { ++uses; }

  static void Describe(TypeBuilder<UseCounter>& t);
};

}  // namespace qh
