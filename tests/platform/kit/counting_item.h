#pragma once
// A usable thing that counts how often the interaction ray used it.
#include "platform/kit/usable.h"

namespace qh::test {

class CountingItem : public Usable {
  QH_OBJECT(CountingItem, Usable)
 public:
  int uses = 0;
  void Use() override { ++uses; }
  static void Describe(TypeBuilder<CountingItem>&) {}
};

}  // namespace qh::test
