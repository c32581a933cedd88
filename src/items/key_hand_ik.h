#pragma once
// The senior neighbour's key hand. Only the hand-over the game controller triggers is here so far: the poses,
// the animator and the key objects come with the rest of the neighbour.
#include "platform/core/describe.h"

namespace qh {

class KeyHandIK : public Behaviour {
  QH_OBJECT(KeyHandIK, Behaviour)

 public:
  bool keyHandEnabled = false;

  void EnableKeyHand();

  static void Describe(TypeBuilder<KeyHandIK>& t);
};

}  // namespace qh
