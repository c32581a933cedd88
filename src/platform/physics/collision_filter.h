#pragma once

// Who may touch whom. Trigger pairs are left out of Bullet's own narrow phase: the trigger pass tests them
// exactly, once per step, so Bullet never builds manifolds it would only throw away.

#include <btBulletCollisionCommon.h>

#include "platform/physics/layer_matrix.h"
#include "platform/physics/physics_types.h"

namespace qh::physics {

struct BodyRecord;

// Layer matrix and liveness; shared by contacts, triggers and the character sweep.
bool LayersAllow(const LayerMatrix& layers, const BodyRecord& a, const BodyRecord& b);

// Query filter for rays and overlap tests.
bool QueryAccepts(const btCollisionObject* object, uint32_t layerMask, QueryTriggers triggers);

// Which pairs the broadphase keeps at all. Two static bodies never collide; whether a static trigger hears of
// a static body touching it is the world's choice (see PhysicsWorld::SetStaticPairs). Without such pairs a
// level's volumes against its walls are not pairs, so no step walks them.
class BroadphasePairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  // Whether the pair of these two proxies is one the filter keeps.
  bool Keeps(const btBroadphaseProxy* a, const btBroadphaseProxy* b) const;

  bool staticPairs = true;
};

class FilteringDispatcher : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* config, const LayerMatrix* layers)
      : btCollisionDispatcher(config), layers_(layers) {}

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override;

  // Set while the trigger pass tests a pair exactly: then every pair is wanted. Some of Bullet's algorithms
  // (box against box, also between the children of compound shapes) make no contact points at all for a
  // pair the dispatcher turned down, so a box that is offset from its body or is part of one would never
  // be seen inside a box trigger.
  void SetTestingOverlaps(bool on) { testingOverlaps_ = on; }

 private:
  const LayerMatrix* layers_;
  bool testingOverlaps_ = false;
};

}  // namespace qh::physics
