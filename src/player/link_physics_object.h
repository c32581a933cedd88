#pragma once
// Marks a freshly dropped weapon copy. For now only a marker: settling the copy onto the surface under it
// comes with the body and hand animation components.
#include "platform/core/describe.h"

namespace qh {

class LinkPhysicsObject : public Behaviour {
  QH_OBJECT(LinkPhysicsObject, Behaviour)
 public:
  static void Describe(TypeBuilder<LinkPhysicsObject>&) {}
};

}  // namespace qh
