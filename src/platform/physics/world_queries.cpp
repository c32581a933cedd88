// Ray casts and the overlap sphere.

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/body_validation.h"
#include "platform/physics/box_bounds.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/quick_overlap.h"
#include "platform/physics/world_impl.h"

namespace qh::physics {

namespace {

class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  struct Hit {
    const btCollisionObject* object;
    btScalar fraction;
    btVector3 normal;
    int part;  // child of a compound shape, as Bullet names it in the triangle index
  };

  RayCollector(uint32_t layerMask, QueryTriggers triggers, bool nearestOnly)
      : layerMask_(layerMask), triggers_(triggers), nearestOnly_(nearestOnly) {
    // GJK gives steadier normals on box faces than Bullet's default subsimplex caster.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask_, triggers_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const btCollisionObject* object = result.m_collisionObject;
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (normal.length2() > 0) normal.normalize();
    m_collisionObject = object;
    if (nearestOnly_) {
      hits.clear();
      m_closestHitFraction = result.m_hitFraction;
    }
    const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    hits.push_back({object, result.m_hitFraction, normal, part});
    return m_closestHitFraction;
  }

  std::vector<Hit> hits;

 private:
  uint32_t layerMask_;
  QueryTriggers triggers_;
  bool nearestOnly_;
};

// Where the ray from + (to - from) * fraction first enters the box, and the face's outward normal; none for a
// ray that misses it or starts inside it (which does not hit it: see below).
std::optional<std::pair<btScalar, btVector3>> RayIntoBox(const BodyBox& box, const btVector3& from,
                                                         const btVector3& to) {
  const btVector3 start = box.pose.invXform(from);
  const btVector3 run = box.pose.getBasis().transpose() * (to - from);
  btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
  int face = -1;
  for (int i = 0; i < 3; ++i) {
    if (btFabs(run[i]) < btScalar(1e-12)) {
      if (btFabs(start[i]) > box.half[i]) return std::nullopt;
      continue;
    }
    btScalar near = (-box.half[i] - start[i]) / run[i], far = (box.half[i] - start[i]) / run[i];
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      face = i;
    }
    leave = btMin(leave, far);
  }
  if (face < 0 || enter > leave || enter < 0 || enter > 1) return std::nullopt;
  btVector3 normal(0, 0, 0);
  normal[face] = run[face] > 0 ? btScalar(-1) : btScalar(1);
  return std::make_pair(enter, box.pose.getBasis() * normal);
}

// Bullet's rayTest, but for boxes (walls, doors, room volumes: most of what a ray meets), which are cast
// here directly instead of by a GJK cast.
class RayWalk : public btBroadphaseRayCallback {
 public:
  RayWalk(const btVector3& from, const btVector3& to, RayCollector& collector)
      : from_(from), to_(to), collector_(collector) {
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < btScalar(0);
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (collector_.m_closestHitFraction == btScalar(0)) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!collector_.needsCollision(object->getBroadphaseHandle())) return true;
    if (const std::optional<BodyBox> box = BoxOf(*RecordOf(object))) {
      if (auto hit = RayIntoBox(*box, from_, to_); hit && hit->first < collector_.m_closestHitFraction) {
        btCollisionWorld::LocalRayResult result(object, nullptr, hit->second, hit->first);
        collector_.addSingleResult(result, /*normalInWorldSpace=*/true);
      }
      return true;
    }
    // A ray does not hit a shape it starts inside, as the world promises. Bullet's cast would report one
    // at the very start for a ray heading inwards from within a capsule's or a box's rounded margin; the
    // eye ray starts inside the player's own capsule every frame.
    if (InsideRound(*RecordOf(object), from_)) return true;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                    btTransform(btQuaternion::getIdentity(), to_), object,
                                    object->getCollisionShape(), object->getWorldTransform(), collector_);
    return true;
  }

 private:
  btVector3 from_, to_;
  RayCollector& collector_;
};

void CastRay(PhysicsWorld::Impl& w, const btVector3& from, const btVector3& to, RayCollector& collector) {
  RayWalk walk(from, to, collector);
  w.broadphase.rayTest(from, to, walk);
}

class SphereOverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  SphereOverlapCollector(const btCollisionObject* probe, uint32_t layerMask, QueryTriggers triggers)
      : probe_(probe), layerMask_(layerMask), triggers_(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask_, triggers_);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    if (point.getDistance() > 0.0f) return 0.0f;
    const bool probeFirst = a->getCollisionObject() == probe_;
    const btCollisionObject* other = probeFirst ? b->getCollisionObject() : a->getCollisionObject();
    if (const BodyRecord* r = RecordOf(other))
      found.push_back({r->id, r->UserDataOf(probeFirst ? indexB : indexA)});
    return 0.0f;
  }

  std::vector<QueryHit> found;

 private:
  const btCollisionObject* probe_;
  uint32_t layerMask_;
  QueryTriggers triggers_;
};

// Shared checks for both ray casts; false (with the error set) when the ray cannot be cast.
bool PrepareRay(const PhysicsWorld::Impl& w, const char* caller, PVec3 origin, PVec3 dir, float maxDist,
                btVector3& from, btVector3& to) {
  if (!IsFinite(origin) || !IsFinite(dir) || !std::isfinite(maxDist)) {
    return w.Fail(std::string("physics: ") + caller + ": origin, direction and distance must be finite");
  }
  btVector3 d = ToBt(dir);
  // Compares squared length, so directions shorter than about 1e-6 are refused before normalize
  // would divide by almost nothing.
  if (d.length2() < 1e-12f) return w.Fail(std::string("physics: ") + caller + ": direction is zero");
  if (maxDist <= 0.0f) return false;  // an empty ray hits nothing, which is not an error
  d.normalize();
  from = ToBt(origin);
  // The direction's own length does not matter: (0, 0, 2) with maxDist 10 ends 10 units from the
  // origin. That makes fraction times maxDist a true distance, so a hit at 0.25 lies 2.5 away.
  to = from + d * maxDist;
  return true;
}

RayHit MakeHit(const RayCollector::Hit& h, const btVector3& from, const btVector3& to, float maxDist) {
  const BodyRecord* r = RecordOf(h.object);
  return {r->id, r->UserDataOf(h.part), FromBt(from.lerp(to, h.fraction)), FromBt(h.normal),
          h.fraction * maxDist};
}

}  // namespace

std::optional<RayHit> PhysicsWorld::RaycastNearest(PVec3 origin, PVec3 dir, float maxDist, uint32_t layerMask,
                                                   QueryTriggers triggers) const {
  btVector3 from;
  btVector3 to;
  if (!PrepareRay(*impl_, "RaycastNearest", origin, dir, maxDist, from, to)) return std::nullopt;
  RayCollector collector(layerMask, triggers, /*nearestOnly=*/true);
  CastRay(*impl_, from, to, collector);
  if (collector.hits.empty()) return std::nullopt;
  return MakeHit(collector.hits.front(), from, to, maxDist);
}

std::vector<RayHit> PhysicsWorld::RaycastAll(PVec3 origin, PVec3 dir, float maxDist, uint32_t layerMask,
                                             QueryTriggers triggers) const {
  btVector3 from;
  btVector3 to;
  if (!PrepareRay(*impl_, "RaycastAll", origin, dir, maxDist, from, to)) return {};
  RayCollector collector(layerMask, triggers, /*nearestOnly=*/false);
  CastRay(*impl_, from, to, collector);
  auto& hits = collector.hits;
  std::sort(hits.begin(), hits.end(), [](const RayCollector::Hit& a, const RayCollector::Hit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction
                                    : RecordOf(a.object)->id < RecordOf(b.object)->id;
  });
  std::vector<RayHit> out;
  out.reserve(hits.size());
  for (const RayCollector::Hit& h : hits) {
    // Convex shapes give one hit each, but keep the promise of one per body (or part) regardless.
    RayHit hit = MakeHit(h, from, to, maxDist);
    const bool seen = std::any_of(out.begin(), out.end(), [&](const RayHit& prior) {
      return prior.body == hit.body && prior.userData == hit.userData;
    });
    if (!seen) out.push_back(hit);
  }
  return out;
}

std::vector<BodyId> PhysicsWorld::OverlapSphere(PVec3 centre, float radius, uint32_t layerMask,
                                                QueryTriggers triggers) const {
  std::vector<BodyId> found;
  for (const QueryHit& hit : OverlapSphereHits(centre, radius, layerMask, triggers))
    if (found.empty() || found.back() != hit.body) found.push_back(hit.body);
  return found;
}

std::vector<QueryHit> PhysicsWorld::OverlapSphereHits(PVec3 centre, float radius, uint32_t layerMask,
                                                      QueryTriggers triggers) const {
  if (!IsFinite(centre) || !std::isfinite(radius) || radius <= 0.0f) {
    impl_->Fail("physics: OverlapSphere: centre must be finite and radius positive (got " +
                std::to_string(radius) + ")");
    return {};
  }
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  SphereOverlapCollector collector(&probe, layerMask, triggers);
  impl_->world.contactTest(&probe, collector);
  std::vector<QueryHit>& found = collector.found;
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace qh::physics
