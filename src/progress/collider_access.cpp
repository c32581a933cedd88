#include "progress/collider_access.h"

// The collider classes arrive with the physics package; until then no trigger call can reach the game.
#if __has_include("platform/physics/collider.h")
#include "platform/physics/collider.h"
#define QH_HAVE_COLLIDER 1
#endif

namespace qh {

#ifdef QH_HAVE_COLLIDER
Component* ColliderComponent(Collider& collider) {
  return &collider;
}
#else
Component* ColliderComponent(Collider&) {
  return nullptr;
}
#endif

}  // namespace qh
