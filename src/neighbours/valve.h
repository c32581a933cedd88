#pragma once
// The water valve of the washing-machine flat. So far only the flag the yell in that flat takes over: the
// turn itself, and the usable-item base it will sit on, come later.
#include "platform/core/describe.h"

namespace qh {

class Valve : public Behaviour {
  QH_OBJECT(Valve, Behaviour)

 public:
  // True while closing the valve still counts a noise source; the yell in its flat clears it.
  bool noiseCount = true;

  static void Describe(TypeBuilder<Valve>& t);
};

}  // namespace qh
