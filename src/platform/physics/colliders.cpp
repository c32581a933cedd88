#include "platform/physics/colliders.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/physics/component_kind.h"
#include "platform/physics/physics_convert.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/sync_stamps.h"

namespace qh {

Rigidbody* Collider::OwnerRigidbody() const {
  // Asked of both sides of every trigger contact at every step, and of every collider synced. Only a
  // Rigidbody waking or going, or a move of some object to another parent, can change the answer, and both
  // are counted: nobody has to tell the colliders under them. (One on an inactive object wakes when it
  // turns active, and the colliders under it are out of the world till then.)
  if (rigidbodyEpochSeen_ != Rigidbody::epoch_ || parentChangesSeen_ != GameObject::ParentChanges()) {
    Rigidbody* found = nullptr;
    for (const GameObject* o = &gameObject(); o && !found; o = o->parent())
      found = FirstOfKind<Rigidbody>(*o);
    owner_ = found;
    rigidbodyEpochSeen_ = Rigidbody::epoch_;
    parentChangesSeen_ = GameObject::ParentChanges();
  }
  return owner_.get();
}

Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* rb = OwnerRigidbody();
  return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

bool Collider::hasRigidbody() const {
  return OwnerRigidbody() != nullptr;
}

physics::BodyId Collider::body() const {
  if (!body_.IsNone() || isTrigger) return body_;
  Rigidbody* rb = attachedRigidbody();
  return rb ? rb->body_ : physics::BodyId{};
}

void Collider::NoteWrite() {
  // Before it first joins there is nothing to bring up to date: joining syncs it whole.
  if (listSlot_ != kNotListed)
    if (auto* p = engine().FindSystem<PhysicsSystem>()) p->NoteChanged(*this);
}

void Collider::OnActiveAndEnabledChanged(bool on) {
  PhysicsSystem& p = PhysicsSystem::Of(engine());
  if (on)
    p.Join(*this);
  else
    p.Leave(*this);
}

void Collider::OnDestroy() {
  // The system may already be gone when the object is destroyed, so it is looked up and tested for
  // null.
  if (auto* p = engine().FindSystem<PhysicsSystem>()) p->Remove(*this);
}

Collider::~Collider() {
  // A collider freed without its destroy call (it never woke) must not leave a body, nor its place in the
  // physics system's list, behind.
  if (!body_.IsNone() || listSlot_ != kNotListed)
    if (auto* p = engine().FindSystem<PhysicsSystem>()) p->Remove(*this);
}

void Collider::Describe(TypeBuilder<Collider>& t) {
  t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

physics::ShapeDesc BoxCollider::Shape() const {
  return physics::ShapeDesc::Box(ToP(size.get() * 0.5f), ToP(center));
}
void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  t.Field("size", &BoxCollider::size);
}

physics::ShapeDesc SphereCollider::Shape() const {
  return physics::ShapeDesc::Sphere(radius, ToP(center));
}
void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  t.Field("radius", &SphereCollider::radius);
}

physics::ShapeDesc CapsuleCollider::Shape() const {
  // Height runs from tip to tip, caps included: the defaults, radius 0.5 and height 2, leave a
  // cylinder of 1 between the caps.
  return physics::ShapeDesc::Capsule(radius, height, ToP(center));
}
void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  t.Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height);
}

physics::BodyId Rigidbody::body() const {
  if (!body_.IsNone()) return body_;
  for (Collider* c : gameObject().GetComponents<Collider>())
    if (!c->body_.IsNone()) return c->body_;
  return {};
}

void Rigidbody::NoteWrite() {
  if (listed_)
    if (auto* p = engine().FindSystem<PhysicsSystem>()) p->NoteChanged(*this);
}

void Rigidbody::Awake() {
  ++epoch_;
}

void Rigidbody::OnActiveAndEnabledChanged(bool on) {
  PhysicsSystem& p = PhysicsSystem::Of(engine());
  if (on)
    p.JoinBody(*this);
  else
    p.RemoveBody(*this);  // its colliders are static bodies of their own again from the next sync
}

void Rigidbody::OnDestroy() {
  if (auto* p = engine().FindSystem<PhysicsSystem>()) p->RemoveBody(*this);
}

Rigidbody::~Rigidbody() {
  ++epoch_;
  if (!body_.IsNone() || listed_)
    if (auto* p = engine().FindSystem<PhysicsSystem>()) p->RemoveBody(*this);
}

Vec3 Rigidbody::velocity() const {
  physics::BodyId id = body();
  if (id.IsNone()) return {};
  auto v = PhysicsSystem::Of(engine()).world().GetVelocity(id);
  return v ? FromP(*v) : Vec3{};
}

void Rigidbody::SetVelocity(const Vec3& v) {
  if (body().IsNone()) return;
  PhysicsSystem& p = PhysicsSystem::Of(engine());
  p.SyncRigidbody(*this);
  p.world().SetVelocity(body(), ToP(v));
}

Vec3 Rigidbody::angularVelocity() const {
  physics::BodyId id = body();
  if (id.IsNone()) return {};
  auto v = PhysicsSystem::Of(engine()).world().GetAngularVelocity(id);
  return v ? FromP(*v) : Vec3{};
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (body().IsNone() || isKinematic) return;
  PhysicsSystem& p = PhysicsSystem::Of(engine());
  p.SyncRigidbody(*this);  // a body just turned dynamic must be so before it is pushed
  float dt = FrameTime::kFixedDeltaTime;
  // Everything becomes one change of momentum now: a continuous force acts over one physics step.
  Vec3 impulse = force;
  switch (mode) {
    case ForceMode::Impulse:
      break;
    case ForceMode::Force:
      impulse = force * dt;
      break;
    case ForceMode::Acceleration:
      impulse = force * dt * mass;
      break;
    case ForceMode::VelocityChange:
      impulse = force * mass;
      break;
  }
  p.world().AddImpulse(body(), ToP(impulse));
}

void Rigidbody::AddRelativeTorque(const Vec3& torque, ForceMode mode) {
  if (body().IsNone() || isKinematic) return;
  PhysicsSystem& p = PhysicsSystem::Of(engine());
  p.SyncRigidbody(*this);
  Vec3 impulse = mode == ForceMode::Force ? torque * FrameTime::kFixedDeltaTime : torque;
  p.world().AddRelativeTorqueImpulse(body(), ToP(impulse));
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  isKinematic = kinematic;
  PhysicsSystem::Of(engine()).SyncRigidbody(*this);
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
  // Velocity goes through its getter and setter because it lives in the physics world, not in a
  // field here.
  t.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
      .ReadOnly("angularVelocity", &Rigidbody::angularVelocity);
}

namespace Physics {
namespace {
RaycastHit Convert(const physics::RayHit& h) {
  return {PhysicsSystem::FromUserData(h.userData), FromP(h.point), FromP(h.normal), h.distance};
}
physics::QueryTriggers Q(QueryTriggerInteraction t) {
  return t == QueryTriggerInteraction::Ignore ? physics::QueryTriggers::Ignore
                                              : physics::QueryTriggers::Include;
}
}  // namespace

std::optional<RaycastHit> Raycast(Engine& engine, const Vec3& origin, const Vec3& direction,
                                  float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  PhysicsSystem& p = PhysicsSystem::Of(engine);
  // The cast keeps the bits, so kAllLayers, which is -1, becomes a mask with all 32 bits set.
  auto hit = p.world().RaycastNearest(ToP(origin), ToP(direction), maxDistance,
                                      static_cast<uint32_t>(layerMask), Q(triggers));
  if (!hit) return std::nullopt;
  RaycastHit h = Convert(*hit);
  // A body that leads back to no collider counts as a miss, so callers can use the collider of a
  // returned hit without a null test.
  if (!h.collider) return std::nullopt;
  return h;
}

std::vector<RaycastHit> RaycastAll(Engine& engine, const Vec3& origin, const Vec3& direction,
                                   float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  PhysicsSystem& p = PhysicsSystem::Of(engine);
  std::vector<RaycastHit> out;
  // Hits keep the order the world gave them; those without a collider are left out.
  for (auto& h : p.world().RaycastAll(ToP(origin), ToP(direction), maxDistance,
                                      static_cast<uint32_t>(layerMask), Q(triggers)))
    if (RaycastHit c = Convert(h); c.collider) out.push_back(c);
  return out;
}

std::vector<Collider*> OverlapSphere(Engine& engine, const Vec3& centre, float radius, int layerMask,
                                     QueryTriggerInteraction triggers) {
  PhysicsSystem& p = PhysicsSystem::Of(engine);
  std::vector<Collider*> out;
  for (const physics::QueryHit& hit :
       p.world().OverlapSphereHits(ToP(centre), radius, static_cast<uint32_t>(layerMask), Q(triggers)))
    if (Collider* c = PhysicsSystem::FromUserData(hit.userData)) out.push_back(c);
  return out;
}
}  // namespace Physics

void RegisterPhysicsTypes() {
  RegisterEnum<ForceMode>();
  RegisterType<Collider>();
  RegisterType<BoxCollider>();
  RegisterType<SphereCollider>();
  RegisterType<CapsuleCollider>();
  RegisterType<Rigidbody>();
}

}  // namespace qh
