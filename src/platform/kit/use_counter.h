#pragma once
// A debugging aid: a usable item that only counts its uses. Put it on anything on the interaction layer to
// see whether, and how often, the player's "Use" reaches it.
#include "platform/kit/usable.h"

namespace qh {

class UseCounter : public Usable {
  QH_OBJECT(UseCounter, Usable)
 public:
  int uses = 0;

  void Use() override { ++uses; }

  static void Describe(TypeBuilder<UseCounter>& t);
};

}  // namespace qh
