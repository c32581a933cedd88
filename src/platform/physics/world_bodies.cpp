// Body lifetime and the Bullet objects behind each body.

#include <sstream>

#include "platform/physics/body_validation.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/world_impl.h"

namespace qh::physics {

namespace {

// Every body shares one broadphase group and accepts all others; layers and triggers are filtered by the
// dispatcher instead, because Bullet's own group test cannot express a 32x32 matrix and would also drop
// static-static pairs, which triggers need (a static trigger and a teleported static player).
constexpr int kBroadphaseGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kBroadphaseMask = btBroadphaseProxy::AllFilter;

// Wakes the simulated bodies that a broadphase box test finds, leaving out the body the test was
// made for.
class WakeCallback : public btBroadphaseAabbCallback {
 public:
  explicit WakeCallback(const btCollisionObject* self) : self_(self) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (object != self_ && !object->isStaticOrKinematicObject()) object->activate(true);
    return true;
  }

 private:
  const btCollisionObject* self_;
};

}  // namespace

// Null for a Static body, which Build makes as a plain btCollisionObject. A kinematic body does
// give a btRigidBody, so a non-null result does not mean dynamic.
btRigidBody* BodyRecord::Rigid() const {
  return btRigidBody::upcast(object.get());
}

PhysicsWorld::Impl::Impl() {
  world.setGravity(ToBt(gravity));
  // Static bodies never need their bounds recomputed unless they are teleported, which does it itself.
  world.setForceUpdateAllAabbs(false);
  pairCache.setOverlapFilterCallback(&pairFilter);
}

PhysicsWorld::Impl::~Impl() {
  // The world holds raw pointers to the objects, so each one is taken out before its record is
  // destroyed. Freed slots have no record, and disabled bodies are already out.
  for (Slot& slot : slots) {
    if (slot.record && slot.record->inWorld) world.removeCollisionObject(slot.record->object.get());
  }
  slots.clear();
}

// An id is good only while its slot holds a record of the same generation. On failure the message
// names the calling method, so callers just return their own failure value.
BodyRecord* PhysicsWorld::Impl::Find(BodyId id, const char* caller) const {
  if (!id.IsNone() && id.index < slots.size()) {
    const Slot& slot = slots[id.index];
    if (slot.record && slot.generation == id.generation) return slot.record.get();
  }
  std::ostringstream out;
  out << "physics: " << caller << ": body id (index " << id.index << ", generation " << id.generation
      << ") names no live body";
  lastError = out.str();
  return nullptr;
}

// Two different failures give null, a dead id and a body of another kind; each leaves its own
// message.
btRigidBody* PhysicsWorld::Impl::FindDynamic(BodyId id, const char* caller) const {
  BodyRecord* r = Find(id, caller);
  if (!r) return nullptr;
  if (!r->IsDynamic()) {
    Fail(BodyLabel(r->desc.name) + ": " + caller + " needs a dynamic body");
    return nullptr;
  }
  return r->Rigid();
}

void PhysicsWorld::Impl::Build(BodyRecord& r, const btTransform& origin) {
  r.object.reset();
  r.shape = r.desc.parts.empty() ? BuildShape(r.desc.shape, r.desc.scale) : BuildParts(r.desc.parts);
  btCollisionShape* shape = r.shape.Root();
  const btTransform pose = origin * r.shape.massFrame;
  if (r.desc.kind == BodyKind::Static) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape);
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    r.object = std::move(object);
  } else {
    const bool dynamic = r.desc.kind == BodyKind::Dynamic;
    const btScalar mass = dynamic ? r.desc.mass : 0.0f;
    const btVector3 inertia = dynamic ? r.shape.Inertia(mass) : btVector3(0, 0, 0);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = pose;
    // Drag is ours (see ApplyDrag); Bullet's damping follows a different curve.
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    auto body = std::make_unique<btRigidBody>(info);
    if (!dynamic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // A sleeping kinematic body would stop pushing and stop reporting its velocity.
      body->setActivationState(DISABLE_DEACTIVATION);
    }
    r.object = std::move(body);
  }
  if (r.desc.trigger) {
    r.object->setCollisionFlags(r.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  r.object->setUserPointer(&r);
  r.object->setUserIndex(static_cast<int>(r.id.index));
  Restamp(r);
  ApplyGravitySetting(r);
}

void PhysicsWorld::Impl::ApplyGravitySetting(BodyRecord& r) {
  btRigidBody* body = r.Rigid();
  if (!body || !r.IsDynamic()) return;
  if (r.desc.useGravity) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(ToBt(gravity));
  } else {
    // Without this flag Bullet's addRigidBody would give the body the world's gravity again,
    // undoing the zero set below. Build therefore applies the setting before the body is added.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  // A sleeping body would otherwise hang where it is until something else woke it.
  body->activate(true);
}

void PhysicsWorld::Impl::AddToWorld(BodyRecord& r) {
  if (r.inWorld) return;
  Restamp(r);
  if (btRigidBody* body = r.Rigid()) {
    world.addRigidBody(body, kBroadphaseGroup, kBroadphaseMask);
    body->activate(true);
  } else {
    world.addCollisionObject(r.object.get(), kBroadphaseGroup, kBroadphaseMask);
    // Lets the world skip its bounds every step (see setForceUpdateAllAabbs above).
    r.object->setActivationState(ISLAND_SLEEPING);
  }
  r.inWorld = true;
  if (!r.object->isStaticOrKinematicObject()) ++simulatedInWorld;
  WakeBodiesTouching(*r.object);
}

void PhysicsWorld::Impl::RemoveFromWorld(BodyRecord& r) {
  if (!r.inWorld) return;
  // Whatever rested on the body must notice it is gone.
  WakeBodiesTouching(*r.object);
  world.removeCollisionObject(r.object.get());
  r.inWorld = false;
  if (!r.object->isStaticOrKinematicObject()) --simulatedInWorld;
}

btTransform BodyRecord::Origin() const {
  return object->getWorldTransform() * shape.massFrame.inverse();
}

void PhysicsWorld::Impl::Rebuild(BodyRecord& r, BodyKind oldKind) {
  const btTransform pose = r.Origin();
  btVector3 linear(0, 0, 0);
  btVector3 angular(0, 0, 0);
  const bool keepVelocity = oldKind == BodyKind::Dynamic && r.IsDynamic();
  if (keepVelocity) {
    linear = r.Rigid()->getLinearVelocity();
    angular = r.Rigid()->getAngularVelocity();
  }
  RemoveFromWorld(r);
  Build(r, pose);
  if (keepVelocity) {
    r.Rigid()->setLinearVelocity(linear);
    r.Rigid()->setAngularVelocity(angular);
  }
  if (r.desc.enabled) AddToWorld(r);
}

void PhysicsWorld::Impl::DropContacts(BodyRecord& r) {
  Restamp(r);
  if (!r.inWorld) return;
  world.getPairCache()->cleanProxyFromPairs(r.object->getBroadphaseHandle(), &dispatcher);
  // The broadphase must look at it again. A simulated body is woken; a static one stays asleep (an awake
  // static has its bounds redone every step) and only has its bounds touched once.
  if (r.object->isStaticOrKinematicObject())
    world.updateSingleAabb(r.object.get());
  else
    r.object->activate(true);
  WakeBodiesTouching(*r.object);
}

void PhysicsWorld::Impl::WakeBodiesTouching(const btCollisionObject& object) {
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy || simulatedInWorld == 0) return;
  WakeCallback wake(&object);
  broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, wake);
}

void PhysicsWorld::Impl::Place(BodyRecord& r, const btTransform& origin, bool push) {
  btCollisionObject& object = *r.object;
  const btTransform pose = origin * r.shape.massFrame;
  const bool sweep = push && r.desc.kind == BodyKind::Kinematic;
  // Static bodies do not sleep-check; wake what they leave behind and what they land on.
  if (r.desc.kind == BodyKind::Static) WakeBodiesTouching(object);
  object.setWorldTransform(pose);
  // Characters' limbs are pushed to where they already are every frame; that keeps their trigger tests.
  RestampIfMoved(r);
  // The kinematic velocity Bullet derives next step runs from the interpolation pose to this one.
  if (!sweep) object.setInterpolationWorldTransform(pose);
  if (r.IsDynamic()) object.activate(true);
  if (r.inWorld) {
    world.updateSingleAabb(&object);
    if (r.desc.kind == BodyKind::Static) WakeBodiesTouching(object);
  }
}

// --- public: lifetime
// ----------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

const std::string& PhysicsWorld::LastError() const {
  return impl_->lastError;
}
size_t PhysicsWorld::BodyCount() const {
  return impl_->liveCount;
}
// The same test as Find, but a dead id is a normal answer here and leaves LastError() alone.
bool PhysicsWorld::IsAlive(BodyId id) const {
  const auto& slots = impl_->slots;
  return !id.IsNone() && id.index < slots.size() && slots[id.index].record &&
         slots[id.index].generation == id.generation;
}

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
  // Checked before a slot is taken, so a refused desc changes nothing but the error text.
  if (std::string err = CheckBodyDesc(desc); !err.empty()) {
    impl_->Fail(std::move(err));
    return {};
  }
  Impl& w = *impl_;
  uint32_t index = 0;
  if (!w.freeSlots.empty()) {
    index = w.freeSlots.back();
    w.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(w.slots.size());
    w.slots.emplace_back();
  }
  // Taken only after emplace_back, which may move the slots and would leave an earlier reference
  // dangling.
  Impl::Slot& slot = w.slots[index];
  // Generation 0 is reserved for "no body"; skip it when the counter wraps.
  if (++slot.generation == 0) slot.generation = 1;
  slot.record = std::make_unique<BodyRecord>();
  BodyRecord& r = *slot.record;
  r.id = {index, slot.generation};
  r.desc = desc;
  w.Build(r, ToBtNormalised(desc.pose));
  if (r.desc.enabled) w.AddToWorld(r);
  ++w.liveCount;
  return r.id;
}

// The generation stays as it is until CreateBody reuses the slot; until then the empty record is
// what makes the old id fail. After that the raised generation does: an id of generation 3 no
// longer matches a slot at 4.
bool PhysicsWorld::RemoveBody(BodyId id) {
  BodyRecord* r = impl_->Find(id, "RemoveBody");
  if (!r) return false;
  impl_->RemoveFromWorld(*r);
  impl_->slots[id.index].record.reset();
  impl_->freeSlots.push_back(id.index);
  --impl_->liveCount;
  return true;
}

// --- public: pose and kind
// -------------------------------------------------------------------------------------

namespace {

// Writes `out` only when the pose passes, and returns what Fail returns otherwise, so the callers
// stop before Place.
bool CheckedPose(const PhysicsWorld::Impl& w, const BodyRecord& r, const Pose& pose, btTransform& out) {
  if (std::string err = CheckPose(r.desc.name, pose); !err.empty()) return w.Fail(std::move(err));
  out = ToBtNormalised(pose);
  return true;
}

}  // namespace

bool PhysicsWorld::SetPose(BodyId id, const Pose& pose) {
  BodyRecord* r = impl_->Find(id, "SetPose");
  btTransform t;
  if (!r || !CheckedPose(*impl_, *r, pose, t)) return false;
  impl_->Place(*r, t, /*push=*/true);
  return true;
}

bool PhysicsWorld::Teleport(BodyId id, const Pose& pose) {
  BodyRecord* r = impl_->Find(id, "Teleport");
  btTransform t;
  if (!r || !CheckedPose(*impl_, *r, pose, t)) return false;
  impl_->Place(*r, t, /*push=*/false);
  return true;
}

std::optional<Pose> PhysicsWorld::GetPose(BodyId id) const {
  const BodyRecord* r = impl_->Find(id, "GetPose");
  if (!r) return std::nullopt;
  return FromBt(r->Origin());
}

bool PhysicsWorld::SetKind(BodyId id, BodyKind kind) {
  BodyRecord* r = impl_->Find(id, "SetKind");
  if (!r) return false;
  if (kind != BodyKind::Static && kind != BodyKind::Kinematic && kind != BodyKind::Dynamic) {
    return impl_->Fail(BodyLabel(r->desc.name) + ": SetKind: kind is not a known body kind");
  }
  if (kind == BodyKind::Dynamic) {
    // Checked before the kind is stored, so a refused switch leaves the body as it was.
    if (std::string err = CheckMass(r->desc.name, r->desc.mass); !err.empty()) return impl_->Fail(err);
  }
  if (kind == r->desc.kind) return true;
  const BodyKind old = r->desc.kind;
  r->desc.kind = kind;
  impl_->Rebuild(*r, old);
  return true;
}

std::optional<BodyKind> PhysicsWorld::GetKind(BodyId id) const {
  const BodyRecord* r = impl_->Find(id, "GetKind");
  if (!r) return std::nullopt;
  return r->desc.kind;
}

bool PhysicsWorld::SetShape(BodyId id, const ShapeDesc& shape) {
  BodyRecord* r = impl_->Find(id, "SetShape");
  if (!r) return false;
  if (std::string err = CheckShape(r->desc.name, shape, r->desc.scale); !err.empty()) return impl_->Fail(err);
  r->desc.shape = shape;
  r->desc.parts.clear();
  impl_->Rebuild(*r, r->desc.kind);
  return true;
}

bool PhysicsWorld::SetParts(BodyId id, const std::vector<PartDesc>& parts) {
  BodyRecord* r = impl_->Find(id, "SetParts");
  if (!r) return false;
  if (std::string err = CheckParts(r->desc.name, parts, r->desc.trigger); !err.empty())
    return impl_->Fail(err);
  if (parts == r->desc.parts) return true;
  r->desc.parts = parts;
  impl_->Rebuild(*r, r->desc.kind);
  return true;
}

bool PhysicsWorld::SetScale(BodyId id, PVec3 scale) {
  BodyRecord* r = impl_->Find(id, "SetScale");
  if (!r) return false;
  if (std::string err = CheckShape(r->desc.name, r->desc.shape, scale); !err.empty()) return impl_->Fail(err);
  if (scale == r->desc.scale) return true;
  r->desc.scale = scale;
  // Parts carry their own scales; this one waits for a return to a single shape.
  if (r->desc.parts.empty()) impl_->Rebuild(*r, r->desc.kind);
  return true;
}

}  // namespace qh::physics
