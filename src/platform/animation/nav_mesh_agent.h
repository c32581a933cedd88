#pragma once
// A navigation agent as state only: there is no path finding here, but scenes and scripts that configure one
// (and switch it off while an animation drives the body) keep their settings.
#include "platform/core/describe.h"

namespace qh {

class NavMeshAgent : public Behaviour {
  QH_OBJECT(NavMeshAgent, Behaviour)
 public:
  float baseOffset = 0;  // metres between the object's pivot and the walked surface
  static void Describe(TypeBuilder<NavMeshAgent>& t) { t.Field("baseOffset", &NavMeshAgent::baseOffset); }
};

}  // namespace qh
