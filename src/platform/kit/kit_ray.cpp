/*
 * Filters the physics ray's hits down to the first one that counts, walking up the parent chain to
 * leave out the caller's own object.
 */
#include "platform/kit/kit_ray.h"

namespace qh {

bool IsUnder(const GameObject& object, const GameObject* root) {
  if (!root) return false;
  for (const GameObject* o = &object; o; o = o->parent())
    if (o == root) return true;
  return false;
}

std::optional<RaycastHit> EyeRay(Engine& engine, const Vec3& origin, const Vec3& direction, float distance,
                                 int layerMask, const GameObject* self, int triggerLayer) {
  if (distance <= 0) return std::nullopt;
  // The first hit to pass both tests is returned, so the result relies on RaycastAll giving hits
  // nearest first.
  for (const RaycastHit& hit : Physics::RaycastAll(engine, origin, direction, distance, layerMask)) {
    GameObject& o = hit.collider->gameObject();
    if (IsUnder(o, self)) continue;
    if (hit.collider->isTrigger && o.layer != triggerLayer) continue;
    return hit;
  }
  return std::nullopt;
}

}  // namespace qh
