#pragma once
// Settles a freshly dropped weapon copy onto the solid surface under it: the first thing without a physics
// body within 5 units straight down becomes its parent, so the copy rides along when that surface moves.
// The component removes itself either way; a copy above nothing, or above bodies only, stays where it is.
#include "platform/core/describe.h"

namespace qh {

class LinkPhysicsObject : public Behaviour {
  QH_OBJECT(LinkPhysicsObject, Behaviour)
 public:
  static constexpr float kReach = 5;
  static constexpr int kSurfaceLayers = 1;  // the default layer only

  static void Describe(TypeBuilder<LinkPhysicsObject>&) {}

 protected:
  void OnEnable() override;
};

}  // namespace qh
