// The fixed step: drag, Bullet's step, then trigger overlaps.

#include <cmath>

#include "platform/physics/box_bounds.h"
#include "platform/physics/quick_overlap.h"
#include "platform/physics/world_impl.h"

namespace qh::physics {

namespace {

constexpr int kSeenAsleep = 1;

class OverlapProbe : public btCollisionWorld::ContactResultCallback {
 public:
  // partsOf: the body made of parts whose touching parts are wanted, if either is one.
  explicit OverlapProbe(const btCollisionObject* partsOf) : partsOf_(partsOf) {}

  bool touching = false;
  std::vector<int> parts;  // children of partsOf that touch, unsorted, maybe repeated

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper*, int, int indexB) override {
    // Bullet also reports near misses within its contact margin; only real contact counts.
    if (point.getDistance() > 0.0f) return 0.0f;
    touching = true;
    if (partsOf_) parts.push_back(a->getCollisionObject() == partsOf_ ? indexA : indexB);
    return 0.0f;
  }

 private:
  const btCollisionObject* partsOf_;
};

}  // namespace

// Game-engine drag rather than Bullet's damping, which scales by (1 - d)^dt and so means something else for
// the same number: v *= 1 / (1 + drag * dt), applied at the start of the step before gravity and contacts.
void PhysicsWorld::Impl::ApplyDrag(float dt) {
  btAlignedObjectArray<btRigidBody*>& bodies = world.getNonStaticRigidBodies();
  for (int i = 0; i < bodies.size(); ++i) {
    btRigidBody* body = bodies[i];
    if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
    const BodyRecord* r = RecordOf(body);
    if (r->desc.linearDrag > 0.0f) {
      body->setLinearVelocity(body->getLinearVelocity() * (1.0f / (1.0f + r->desc.linearDrag * dt)));
    }
    if (r->desc.angularDrag > 0.0f) {
      body->setAngularVelocity(body->getAngularVelocity() * (1.0f / (1.0f + r->desc.angularDrag * dt)));
    }
  }
}

void PhysicsWorld::Impl::AddTriggerOverlaps(btCollisionObject* a, btCollisionObject* b) {
  const BodyRecord& ra = *RecordOf(a);
  const BodyRecord& rb = *RecordOf(b);
  // The trigger goes first; between two triggers, the lower id. Triggers are never made of parts.
  const bool aFirst = ra.desc.trigger && (!rb.desc.trigger || ra.id < rb.id);
  const BodyRecord& t = aFirst ? ra : rb;
  const BodyRecord& o = aFirst ? rb : ra;
  const bool parts = !o.desc.parts.empty();
  // Bounds apart are bodies apart. Then a pair of one shape each with a box among them (nearly every pair
  // of a level) is settled directly, and a body of parts wholly inside a box trigger touches it with every
  // part (a ragdoll in a room's volume); the rest goes to Bullet.
  btVector3 tMin, tMax, oMin, oMax;
  WorldBounds(t, tMin, tMax);
  WorldBounds(o, oMin, oMax);
  if (!TestAabbAgainstAabb2(tMin, tMax, oMin, oMax)) return;
  if (!parts) {
    if (const std::optional<bool> touching = QuickTouching(t, o)) {
      if (*touching) overlapScratch.push_back({t.id, o.id, t.desc.userData, o.desc.userData});
      return;
    }
  } else if (const std::optional<BodyBox> box = BoxOf(t); box && Contains(*box, oMin, oMax)) {
    for (size_t part = 0; part < o.desc.parts.size(); ++part)
      overlapScratch.push_back({t.id, o.id, t.desc.userData, o.UserDataOf(int(part)), uint32_t(part)});
    return;
  }
  OverlapProbe probe(parts ? o.object.get() : nullptr);
  dispatcher.SetTestingOverlaps(true);
  world.contactPairTest(a, b, probe);
  dispatcher.SetTestingOverlaps(false);
  if (!probe.touching) return;
  if (!parts) {
    overlapScratch.push_back({t.id, o.id, t.desc.userData, o.desc.userData});
    return;
  }
  // Each part is its own collider to the game; the tracker folds repeats.
  for (int part : probe.parts) {
    if (part < 0 || size_t(part) >= o.desc.parts.size()) continue;
    overlapScratch.push_back({t.id, o.id, t.desc.userData, o.UserDataOf(part), uint32_t(part)});
  }
}

void PhysicsWorld::Impl::AddCachedOverlaps(btCollisionObject* a, btCollisionObject* b) {
  // Two bodies touch as they did until one is moved, reshaped or refiltered: a level's many volumes
  // against its walls, resting props and idle limbs would otherwise be the dearest part of every step.
  const BodyRecord& ra = *RecordOf(a);
  const BodyRecord& rb = *RecordOf(b);
  const bool aLow = ra.id.index < rb.id.index;
  const BodyRecord& low = aLow ? ra : rb;
  const BodyRecord& high = aLow ? rb : ra;
  TestedPair& memo = testedPairs[(uint64_t{low.id.index} << 32) | high.id.index];
  memo.seen = stepCount;
  if (memo.lowPlaced == low.placed && memo.highPlaced == high.placed) {
    overlapScratch.insert(overlapScratch.end(), memo.overlaps.begin(), memo.overlaps.end());
    return;
  }
  const size_t before = overlapScratch.size();
  AddTriggerOverlaps(a, b);
  memo.lowPlaced = low.placed;
  memo.highPlaced = high.placed;
  memo.overlaps.assign(overlapScratch.begin() + std::ptrdiff_t(before), overlapScratch.end());
}

void PhysicsWorld::Impl::UpdateTriggerContacts() {
  // Bullet computed bounds before integrating; refresh them for bodies that just moved so the broadphase
  // pairs match the poses the overlap test is about to use. Only Place moves a sleeping body, and it takes
  // its own stamp; but a body can fall asleep in the step that moved it, so one is looked at once more the
  // first step it is found asleep (the object's third user index says it was).
  btAlignedObjectArray<btRigidBody*>& bodies = world.getNonStaticRigidBodies();
  for (int i = 0; i < bodies.size(); ++i) {
    btRigidBody* body = bodies[i];
    if (body->isStaticOrKinematicObject()) continue;
    const bool active = body->isActive();
    if (active) world.updateSingleAabb(body);
    if (!active && body->getUserIndex3() == kSeenAsleep) continue;
    RestampIfMoved(*RecordOf(body));
    body->setUserIndex3(active ? 0 : kSeenAsleep);
  }

  overlapScratch.clear();
  // Broadphase pairs are a superset (fattened bounds, lazily pruned); the exact test below settles each.
  btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    const BodyRecord* ra = RecordOf(a);
    const BodyRecord* rb = RecordOf(b);
    if (!ra || !rb || (!ra->desc.trigger && !rb->desc.trigger)) continue;
    if (!LayersAllow(layers, *ra, *rb)) continue;
    AddCachedOverlaps(a, b);
  }
  // Pairs the broadphase dropped are forgotten once they outnumber the live ones.
  if (testedPairs.size() > 2 * static_cast<size_t>(pairs.size()) + 64)
    std::erase_if(testedPairs, [&](const auto& entry) { return entry.second.seen != stepCount; });
  ++stepCount;
  triggers.Update(overlapScratch, contacts);
}

bool PhysicsWorld::Step(float dt) {
  if (!std::isfinite(dt) || dt <= 0.0f) {
    return impl_->Fail("physics: Step: dt must be positive and finite (got " + std::to_string(dt) + ")");
  }
  Impl& w = *impl_;
  w.contacts.clear();
  w.ApplyDrag(dt);
  // No substeps: the caller owns the fixed-step clock.
  w.world.stepSimulation(dt, 0, dt);
  w.UpdateTriggerContacts();
  return true;
}

const std::vector<ContactEvent>& PhysicsWorld::Contacts() const {
  return impl_->contacts;
}

}  // namespace qh::physics
