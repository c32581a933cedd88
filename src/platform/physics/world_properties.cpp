// Per-body settings, motion and world-wide settings.

#include "platform/physics/body_validation.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/world_impl.h"

namespace qh::physics {

bool PhysicsWorld::SetMass(BodyId id, float mass) {
  BodyRecord* r = impl_->Find(id, "SetMass");
  if (!r) return false;
  if (std::string err = CheckMass(r->desc.name, mass); !err.empty()) return impl_->Fail(err);
  // The new mass is kept in the record for a body of another kind too, but only a dynamic one
  // passes it on to Bullet.
  r->desc.mass = mass;
  if (r->IsDynamic()) {
    const btVector3 inertia = r->shape.Inertia(mass);
    btRigidBody* body = r->Rigid();
    body->setMassProps(mass, inertia);
    // setMassProps changes only the inertia in the body's own frame. This call rebuilds the
    // world-space tensor from the current orientation, so a spin applied before the next step
    // already uses the new inertia.
    body->updateInertiaTensor();
    body->activate(true);
  }
  return true;
}

bool PhysicsWorld::SetLinearDrag(BodyId id, float drag) {
  BodyRecord* r = impl_->Find(id, "SetLinearDrag");
  if (!r) return false;
  if (std::string err = CheckDrag(r->desc.name, "linearDrag", drag); !err.empty()) return impl_->Fail(err);
  // Bullet is not told of the drag: ApplyDrag reads this field at the start of each Step. A drag
  // of 2 with a dt of 0.02 scales the velocity by 1 / 1.04, about 0.96. A sleeping body is not
  // woken, as ApplyDrag skips it anyway.
  r->desc.linearDrag = drag;
  return true;
}

bool PhysicsWorld::SetAngularDrag(BodyId id, float drag) {
  BodyRecord* r = impl_->Find(id, "SetAngularDrag");
  if (!r) return false;
  if (std::string err = CheckDrag(r->desc.name, "angularDrag", drag); !err.empty()) return impl_->Fail(err);
  r->desc.angularDrag = drag;
  return true;
}

bool PhysicsWorld::SetUseGravity(BodyId id, bool use) {
  BodyRecord* r = impl_->Find(id, "SetUseGravity");
  if (!r) return false;
  r->desc.useGravity = use;
  impl_->ApplyGravitySetting(*r);
  return true;
}

bool PhysicsWorld::SetVelocity(BodyId id, PVec3 velocity) {
  btRigidBody* body = impl_->FindDynamic(id, "SetVelocity");
  if (!body) return false;
  if (std::string err = CheckVector(RecordOf(body)->desc.name, "velocity", velocity); !err.empty()) {
    return impl_->Fail(err);
  }
  body->setLinearVelocity(ToBt(velocity));
  // Bullet does not move a sleeping body, so without this the new velocity would have no effect
  // until something else woke it. It also restarts the timer that sends a slow body to sleep.
  body->activate(true);
  return true;
}

bool PhysicsWorld::SetAngularVelocity(BodyId id, PVec3 radiansPerSecond) {
  btRigidBody* body = impl_->FindDynamic(id, "SetAngularVelocity");
  if (!body) return false;
  if (std::string err = CheckVector(RecordOf(body)->desc.name, "angularVelocity", radiansPerSecond);
      !err.empty()) {
    return impl_->Fail(err);
  }
  body->setAngularVelocity(ToBt(radiansPerSecond));
  body->activate(true);
  return true;
}

bool PhysicsWorld::AddImpulse(BodyId id, PVec3 impulse) {
  btRigidBody* body = impl_->FindDynamic(id, "AddImpulse");
  if (!body) return false;
  if (std::string err = CheckVector(RecordOf(body)->desc.name, "impulse", impulse); !err.empty()) {
    return impl_->Fail(err);
  }
  // The impulse acts through the centre of mass, so it changes the velocity by impulse / mass and
  // adds no spin: 10 on a mass of 2 adds 5.
  body->applyCentralImpulse(ToBt(impulse));
  body->activate(true);
  return true;
}

bool PhysicsWorld::AddRelativeTorqueImpulse(BodyId id, PVec3 torqueImpulse) {
  btRigidBody* body = impl_->FindDynamic(id, "AddRelativeTorqueImpulse");
  if (!body) return false;
  if (std::string err = CheckVector(RecordOf(body)->desc.name, "torqueImpulse", torqueImpulse);
      !err.empty()) {
    return impl_->Fail(err);
  }
  // The torque comes in the body's own axes while Bullet expects world axes, hence the rotation by
  // the basis. For a body turned 90 degrees about y, (1, 0, 0) becomes (0, 0, -1).
  body->applyTorqueImpulse(RecordOf(body)->Origin().getBasis() * ToBt(torqueImpulse));
  body->activate(true);
  return true;
}

std::optional<PVec3> PhysicsWorld::GetVelocity(BodyId id) const {
  const BodyRecord* r = impl_->Find(id, "GetVelocity");
  if (!r) return std::nullopt;
  const btRigidBody* body = r->Rigid();
  // A known body without a rigid body reads as at rest; an empty result is kept for an id that
  // Find does not know.
  return body ? FromBt(body->getLinearVelocity()) : PVec3{};
}

std::optional<PVec3> PhysicsWorld::GetAngularVelocity(BodyId id) const {
  const BodyRecord* r = impl_->Find(id, "GetAngularVelocity");
  if (!r) return std::nullopt;
  const btRigidBody* body = r->Rigid();
  return body ? FromBt(body->getAngularVelocity()) : PVec3{};
}

std::optional<bool> PhysicsWorld::IsAwake(BodyId id) const {
  const BodyRecord* r = impl_->Find(id, "IsAwake");
  if (!r) return std::nullopt;
  // Static bodies count as asleep whatever activation state Bullet holds for them. A kinematic
  // body can be awake here, yet AwakeBodies leaves it out.
  return r->desc.kind != BodyKind::Static && r->object->isActive();
}

void PhysicsWorld::AwakeBodies(std::vector<BodyId>& out) const {
  // Filling the caller's vector lets its storage be reused from call to call. The ids come in the
  // order of Bullet's list, not sorted.
  out.clear();
  const btAlignedObjectArray<btRigidBody*>& bodies = impl_->world.getNonStaticRigidBodies();
  for (int i = 0; i < bodies.size(); ++i)
    if (!bodies[i]->isStaticOrKinematicObject() && bodies[i]->isActive())
      out.push_back(RecordOf(bodies[i])->id);
}

bool PhysicsWorld::SetTrigger(BodyId id, bool trigger) {
  BodyRecord* r = impl_->Find(id, "SetTrigger");
  if (!r) return false;
  // Setting the same value again must not reach DropContacts below, which would disturb contacts
  // that are still good.
  if (r->desc.trigger == trigger) return true;
  // AddTriggerOverlaps relies on this rule: it reports parts only for the other body of a pair,
  // never for the trigger.
  if (trigger && !r->desc.parts.empty())
    return impl_->Fail(BodyLabel(r->desc.name) + ": a body made of parts cannot be a trigger");
  r->desc.trigger = trigger;
  // Only the one bit is changed, so the flags that mark a body as static or kinematic survive.
  int flags = r->object->getCollisionFlags();
  if (trigger) {
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  } else {
    flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  }
  r->object->setCollisionFlags(flags);
  impl_->DropContacts(*r);
  return true;
}

bool PhysicsWorld::SetMeetsStatic(BodyId id, bool meets) {
  BodyRecord* r = impl_->Find(id, "SetMeetsStatic");
  if (!r) return false;
  if (r->desc.meetsStatic == meets) return true;
  // A body outside the world has no broadphase proxy to refresh, so for it the setting is only
  // stored.
  r->desc.meetsStatic = meets;
  // The broadphase asks the filter only of pairs it makes: the body looks for its partners anew.
  if (r->inWorld && !impl_->pairFilter.staticPairs) impl_->world.refreshBroadphaseProxy(r->object.get());
  return true;
}

bool PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
  BodyRecord* r = impl_->Find(id, "SetEnabled");
  if (!r) return false;
  r->desc.enabled = enabled;
  if (enabled) {
    impl_->AddToWorld(*r);
  } else {
    impl_->RemoveFromWorld(*r);
  }
  return true;
}

bool PhysicsWorld::SetLayer(BodyId id, uint32_t layer) {
  BodyRecord* r = impl_->Find(id, "SetLayer");
  if (!r) return false;
  if (std::string err = CheckLayer(r->desc.name, layer); !err.empty()) return impl_->Fail(err);
  if (r->desc.layer == layer) return true;
  r->desc.layer = layer;
  impl_->DropContacts(*r);
  return true;
}

std::optional<bool> PhysicsWorld::IsEnabled(BodyId id) const {
  const BodyRecord* r = impl_->Find(id, "IsEnabled");
  // The explicit optional gives both branches one type. Callers must look at the value inside: a
  // disabled body gives an optional that holds false, which itself tests as true.
  return r ? std::optional<bool>(r->desc.enabled) : std::nullopt;
}

std::optional<uint32_t> PhysicsWorld::GetLayer(BodyId id) const {
  const BodyRecord* r = impl_->Find(id, "GetLayer");
  return r ? std::optional<uint32_t>(r->desc.layer) : std::nullopt;
}

std::optional<uint64_t> PhysicsWorld::GetUserData(BodyId id) const {
  const BodyRecord* r = impl_->Find(id, "GetUserData");
  return r ? std::optional<uint64_t>(r->desc.userData) : std::nullopt;
}

bool PhysicsWorld::SetLayersInteract(uint32_t a, uint32_t b, bool interact) {
  // Both layers are checked before the matrix is touched, so a bad pair changes nothing.
  // LayersInteract answers false for the same input without setting an error.
  if (a >= kLayerCount || b >= kLayerCount) {
    return impl_->Fail("physics: SetLayersInteract: layers must be below 32 (got " + std::to_string(a) +
                       ", " + std::to_string(b) + ")");
  }
  if (impl_->layers.Interacts(a, b) == interact) return true;
  impl_->layers.Set(a, b, interact);
  // Cached contact manifolds were made under the old matrix.
  for (Impl::Slot& slot : impl_->slots) {
    // For layers 3 and 7, each body on either one drops its contacts, including those with bodies
    // on other layers. Empty slots are passed over.
    if (slot.record && (slot.record->desc.layer == a || slot.record->desc.layer == b)) {
      impl_->DropContacts(*slot.record);
    }
  }
  return true;
}

void PhysicsWorld::SetStaticPairs(bool report) {
  Impl& w = *impl_;
  if (w.pairFilter.staticPairs == report) return;
  // The flag is set before the work below because the filter reads it, both when Keeps judges the
  // old pairs and when refreshed bodies look for new ones.
  w.pairFilter.staticPairs = report;
  if (!report) {
    // The broadphase asks the filter only of pairs it makes; those it already has are taken out here.
    btBroadphasePairArray& pairs = w.pairCache.getOverlappingPairArray();
    // Taking a pair out moves entries within the array being walked, so the pairs are gathered
    // first and removed afterwards.
    std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>> dropped;
    for (int i = 0; i < pairs.size(); ++i)
      if (!w.pairFilter.Keeps(pairs[i].m_pProxy0, pairs[i].m_pProxy1))
        dropped.emplace_back(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
    for (auto [a, b] : dropped)
      w.pairCache.removeOverlappingPair(a, b, &w.dispatcher);
    return;
  }
  // Static bodies do not look for partners again by themselves; each is put back into the broadphase.
  for (Impl::Slot& slot : w.slots)
    if (slot.record && slot.record->inWorld && slot.record->desc.kind == BodyKind::Static)
      w.world.refreshBroadphaseProxy(slot.record->object.get());
}

bool PhysicsWorld::StaticPairs() const {
  return impl_->pairFilter.staticPairs;
}

bool PhysicsWorld::LayersInteract(uint32_t a, uint32_t b) const {
  return a < kLayerCount && b < kLayerCount && impl_->layers.Interacts(a, b);
}

bool PhysicsWorld::SetGravity(PVec3 gravity) {
  if (!IsFinite(gravity)) return impl_->Fail("physics: SetGravity: gravity must be finite");
  impl_->gravity = gravity;
  // The world is set first and each record's own setting applied after it, so a body with
  // useGravity off has the last word over what Bullet just gave the awake bodies.
  impl_->world.setGravity(ToBt(gravity));
  // Bullet only passes new gravity to awake bodies; sleeping ones would wake up under the old one.
  for (Impl::Slot& slot : impl_->slots) {
    if (slot.record) impl_->ApplyGravitySetting(*slot.record);
  }
  return true;
}

}  // namespace qh::physics
