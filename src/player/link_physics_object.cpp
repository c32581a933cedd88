/*
 * Casts one ray down when enabled, takes a hit collider without a rigidbody as parent, then
 * destroys itself.
 */
#include "player/link_physics_object.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"

namespace qh {

void LinkPhysicsObject::OnEnable() {
  const auto hits = Physics::RaycastAll(engine(), transform().position(), -Vec3::up(), kReach, kSurfaceLayers,
                                        QueryTriggerInteraction::Ignore);
  for (const RaycastHit& hit : hits) {
    // Loose bodies are passed over, so the copy never hangs on another dropped item.
    if (!hit.collider || hit.collider->hasRigidbody()) continue;
    gameObject().SetParent(&hit.collider->gameObject(), true);
    break;
  }
  engine().Destroy(this);
}

}  // namespace qh
