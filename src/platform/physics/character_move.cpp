// Collide-and-slide movement for the player's body.

#include <cmath>
#include <optional>
#include <vector>

#include "platform/physics/body_validation.h"
#include "platform/physics/box_bounds.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/capsule_box_sweep.h"
#include "platform/physics/world_impl.h"

namespace qh::physics {

namespace {

constexpr int kMaxLegs = 3;
// Surfaces whose normal points at least this far up are floor (about 45 degrees); this far down, ceiling.
constexpr float kWalkableNormalY = 0.7f;
// How far below the skin the grounded probe looks.
constexpr float kGroundProbe = 0.05f;
// Moves shorter than this are noise from the previous leg.
constexpr float kMinMove = 1e-5f;

class MoveSweep : public btCollisionWorld::ConvexResultCallback {
 public:
  MoveSweep(const BodyRecord& self, const LayerMatrix& layers, uint32_t ignoreLayers, const btVector3& dir)
      : self_(self), layers_(layers), ignoreLayers_(ignoreLayers), dir_(dir) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const BodyRecord* r = RecordOf(object);
    if (!r || r == &self_ || r->desc.trigger) return false;
    if (((ignoreLayers_ >> r->desc.layer) & 1u) != 0) return false;
    return LayersAllow(layers_, self_, *r);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                           : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                 result.m_hitNormalLocal;
    // Bullet names the child of a compound it met in the triangle index.
    const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Take(result.m_hitFraction, n, RecordOf(result.m_hitCollisionObject), part);
    return m_closestHitFraction;
  }

  // A hit at `fraction` of the sweep on `other` (its child `part`, -1 for none), normal in world axes.
  void Take(btScalar fraction, const btVector3& n, const BodyRecord* other, int part) {
    // Surfaces we are already leaving or only grazing must not hold us back; this is also what lets a body
    // that starts slightly inside something move out of it.
    if (n.dot(dir_) >= 0.0f) return;
    m_closestHitFraction = fraction;
    normal = n.normalized();
    hit = true;
    userData = other ? other->UserDataOf(part) : 0;
  }

  bool hit = false;
  btVector3 normal{0, 0, 0};
  uint64_t userData = 0;

 private:
  const BodyRecord& self_;
  const LayerMatrix& layers_;
  uint32_t ignoreLayers_;
  btVector3 dir_;
};

// Every body whose broadphase bounds meet the sweep's.
class Candidates : public btBroadphaseAabbCallback {
 public:
  explicit Candidates(std::vector<btCollisionObject*>& found) : found_(found) {}
  bool process(const btBroadphaseProxy* proxy) override {
    found_.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }

 private:
  std::vector<btCollisionObject*>& found_;
};

struct SweepHit {
  bool hit = false;
  btScalar distance = 0.0f;
  btVector3 normal{0, 0, 0};
  uint64_t userData = 0;
};

}  // namespace

std::optional<MoveResult> PhysicsWorld::MoveCapsule(BodyId id, PVec3 desiredDelta, float skin,
                                                    uint32_t ignoreLayers) {
  Impl& w = *impl_;
  BodyRecord* r = w.Find(id, "MoveCapsule");
  if (!r) return std::nullopt;
  if (std::string err = CheckVector(r->desc.name, "MoveCapsule delta", desiredDelta); !err.empty()) {
    w.Fail(std::move(err));
    return std::nullopt;
  }
  if (!std::isfinite(skin) || skin < 0.0f) {
    w.Fail(BodyLabel(r->desc.name) + ": MoveCapsule skin must be zero or more and finite (got " +
           std::to_string(skin) + ")");
    return std::nullopt;
  }

  if (!r->shape.core) {
    w.Fail(BodyLabel(r->desc.name) + ": MoveCapsule needs a body of one shape, not one made of parts");
    return std::nullopt;
  }

  const btTransform start = r->object->getWorldTransform();
  const btConvexShape* shape = r->shape.core.get();
  const btTransform& coreLocal = r->shape.coreLocal;
  const btMatrix3x3 basis = start.getBasis();
  std::vector<btCollisionObject*>& candidates = w.sweepScratch;
  auto sweep = [&](const btVector3& origin, const btVector3& dir, btScalar length) {
    MoveSweep callback(*r, w.layers, ignoreLayers, dir);
    const btTransform from = btTransform(basis, origin) * coreLocal;
    const btTransform to = btTransform(basis, origin + dir * length) * coreLocal;
    // What Bullet's convexSweepTest does, but for boxes (floors, walls: nearly everything the player meets),
    // which are swept directly.
    btVector3 min, max, endMin, endMax;
    shape->getAabb(from, min, max);
    shape->getAabb(to, endMin, endMax);
    min.setMin(endMin);
    max.setMax(endMax);
    candidates.clear();
    Candidates collect(candidates);
    w.broadphase.aabbTest(min, max, collect);
    for (btCollisionObject* object : candidates) {
      if (!callback.needsCollision(object->getBroadphaseHandle())) continue;
      const BodyRecord* other = RecordOf(object);
      if (const std::optional<BodyBox> box = BoxOf(*other)) {
        BoxSweepHit boxHit;
        const BoxSweep swept = SweepAgainstBox(*shape, from, to, *box->shape, box->pose, boxHit);
        if (swept == BoxSweep::Miss) continue;
        if (swept == BoxSweep::Hit) {
          if (boxHit.fraction < callback.m_closestHitFraction)
            callback.Take(boxHit.fraction, boxHit.normal, other, -1);
          continue;
        }
      }
      btCollisionWorld::objectQuerySingle(shape, from, to, object, object->getCollisionShape(),
                                          object->getWorldTransform(), callback, 0);
    }
    return SweepHit{callback.hit, callback.m_closestHitFraction * length, callback.normal, callback.userData};
  };

  MoveResult result;
  btVector3 pos = start.getOrigin();
  const btVector3 intended = ToBt(desiredDelta);
  btVector3 remaining = intended;
  for (int leg = 0; leg < kMaxLegs && remaining.length() > kMinMove; ++leg) {
    const btScalar length = remaining.length();
    const btVector3 dir = remaining / length;
    const SweepHit hit = sweep(pos, dir, length + skin);
    // The skin is kept along the surface normal, so a shallow approach backs off further along the path.
    const btScalar approach = hit.hit ? btMax(btScalar(1e-3), -dir.dot(hit.normal)) : btScalar(1);
    const btScalar travel = hit.hit ? btMax(btScalar(0), hit.distance - skin / approach) : length;
    if (travel >= length) {
      pos += remaining;
      break;
    }
    pos += dir * travel;
    if (std::fabs(hit.normal.y()) < kWalkableNormalY) result.hitWall = true;
    btVector3 rest = dir * (length - travel);
    rest -= hit.normal * rest.dot(hit.normal);
    // In a corner the slide can fold back against the wanted direction; stopping beats jittering.
    if (rest.dot(intended) <= 0.0f) break;
    remaining = rest;
  }

  const SweepHit ground = sweep(pos, btVector3(0, -1, 0), skin + kGroundProbe);
  result.grounded = ground.hit && ground.normal.y() >= kWalkableNormalY;
  if (result.grounded) result.groundUserData = ground.userData;
  result.newPos = FromBt(pos);
  w.Place(*r, btTransform(basis, pos), /*push=*/true);
  return result;
}

}  // namespace qh::physics
