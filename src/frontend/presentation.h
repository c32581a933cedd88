#pragma once
// The figure walking the menu's backdrop: out along x, a half turn, back to x = 0, a quarter turn to face
// the player, then it stands.
#include "platform/core/describe.h"

namespace qh {

class Presentation : public Behaviour {
  QH_OBJECT(Presentation, Behaviour)
 public:
  bool left = true;
  bool rotated = false;
  bool move = false;
  float speed = 0.35f;
  int maxX = 16;
  static void Describe(TypeBuilder<Presentation>& t);

 protected:
  void Update() override;
};

}  // namespace qh
