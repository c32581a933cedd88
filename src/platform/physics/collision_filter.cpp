/*
 * Decides which pairs of bodies meet, in two stages. The broadphase filter settles whether a pair
 * is kept at all; the dispatcher then settles whether a kept pair gets contacts and a response.
 * Both read the body's record through RecordOf, and objects without one fall back to Bullet's own
 * rules. Queries use a separate test that ignores the layer matrix.
 */
#include "platform/physics/collision_filter.h"

#include "platform/physics/body_record.h"

namespace qh::physics {

bool LayersAllow(const LayerMatrix& layers, const BodyRecord& a, const BodyRecord& b) {
  return a.desc.enabled && b.desc.enabled && layers.Interacts(a.desc.layer, b.desc.layer);
}

bool QueryAccepts(const btCollisionObject* object, uint32_t layerMask, QueryTriggers triggers) {
  const BodyRecord* r = RecordOf(object);
  if (!r || !r->desc.enabled) return false;
  // Layer 3 passes a mask of 0x8, since 0x8 >> 3 leaves bit 0 set. The layer must stay below 32
  // for the shift to be defined.
  if (((layerMask >> r->desc.layer) & 1u) == 0) return false;
  return !(r->desc.trigger && triggers == QueryTriggers::Ignore);
}

bool BroadphasePairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  return Keeps(a, b);
}

bool BroadphasePairFilter::Keeps(const btBroadphaseProxy* a, const btBroadphaseProxy* b) const {
  // Bullet's own group test, which a filter replaces.
  if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
      (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
    return false;
  if (staticPairs) return true;
  const BodyRecord* ra = RecordOf(static_cast<const btCollisionObject*>(a->m_clientObject));
  const BodyRecord* rb = RecordOf(static_cast<const btCollisionObject*>(b->m_clientObject));
  // A static pair is dropped only when both records exist and neither body has meetsStatic.
  return !ra || !rb || ra->desc.kind != BodyKind::Static || rb->desc.kind != BodyKind::Static ||
         ra->desc.meetsStatic || rb->desc.meetsStatic;
}

bool FilteringDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  if (testingOverlaps_) return true;
  const BodyRecord* ra = RecordOf(a);
  const BodyRecord* rb = RecordOf(b);
  if (!ra || !rb) return btCollisionDispatcher::needsCollision(a, b);
  if (ra->desc.trigger || rb->desc.trigger) return false;
  // Nothing can respond between two bodies that never move from contact.
  if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
  if (!LayersAllow(*layers_, *ra, *rb)) return false;
  return btCollisionDispatcher::needsCollision(a, b);
}

bool FilteringDispatcher::needsResponse(const btCollisionObject* a, const btCollisionObject* b) {
  const BodyRecord* ra = RecordOf(a);
  const BodyRecord* rb = RecordOf(b);
  // LayersAllow also covers liveness, so a disabled body gets no response either.
  if (ra && rb && (ra->desc.trigger || rb->desc.trigger || !LayersAllow(*layers_, *ra, *rb))) return false;
  return btCollisionDispatcher::needsResponse(a, b);
}

}  // namespace qh::physics
