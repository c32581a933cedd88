// A Rigidbody's body: the solid colliders on its object and under it, gathered into one body that moves the
// Rigidbody's object. Each collider is a part placed where it sits under the Rigidbody, so moving, scaling,
// adding, removing or switching a collider under it changes the body's parts at the next sync.

#include <algorithm>
#include <vector>

#include "platform/core/transform.h"
#include "platform/physics/colliders.h"
#include "platform/physics/component_kind.h"
#include "platform/physics/physics_convert.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/sync_stamps.h"

namespace qh {
namespace {

// The solid colliders switched on under `object`, stopping at children with a Rigidbody of their own (they
// are bodies of their own, switched on or not).
void GatherSolidColliders(const GameObject& object, bool isRoot, std::vector<Collider*>& out) {
  if (!object.activeInHierarchy()) return;
  if (!isRoot && FirstOfKind<Rigidbody>(object)) return;
  for (auto& comp : object.components())
    if (auto* c = AsKind<Collider>(comp.get()); c && c->isActiveAndEnabled() && !c->isTrigger)
      out.push_back(c);
  for (auto& child : object.children())
    GatherSolidColliders(*child, false, out);
}

// The collider's placement in the body's frame (the Rigidbody's position and rotation, its scale left to
// the parts). Built from the local transforms up the chain, so it does not change by a bit while the body
// moves and turns, and a moving body is not given new parts at every step.
physics::Pose LocalPose(const Transform& collider, const Transform& root) {
  Vec3 position{};
  Quat rotation{};
  for (const Transform* t = &collider; t && t != &root; t = t->parent()) {
    position = t->localRotation() * Vec3::Scale(t->localScale(), position) + t->localPosition();
    rotation = t->localRotation() * rotation;
  }
  position = Vec3::Scale(root.lossyScale(), position);
  return {ToP(position), ToP(rotation)};
}

physics::PartDesc PartOf(const Collider& c, const Transform& root) {
  physics::PartDesc part;
  part.name = c.gameObject().Path();
  part.shape = c.Shape();
  part.scale = ToP(c.transform().lossyScale());
  part.local = LocalPose(c.transform(), root);
  part.userData = PackId(c.id());
  return part;
}

}  // namespace

void PhysicsSystem::JoinBody(Rigidbody& rb) {
  if (!rb.listed_) {
    rigidbodies_.emplace_back(&rb);
    rb.listed_ = true;
  }
  // The colliders under it turn parts or followers of it.
  rb.regather_ = true;
  recheck_.emplace_back(&rb.gameObject());
  SyncRigidbody(rb);
}

void PhysicsSystem::RemoveBody(Rigidbody& rb) {
  if (!rb.body_.IsNone()) world_.RemoveBody(rb.body_);
  rb.body_ = {};
  rb.refused_.reset();
  for (auto& r : rb.parts_)
    if (Collider* c = r.get(); c && c->partOf_.id() == rb.id()) c->partOf_ = {};
  rb.parts_.clear();
  rb.regather_ = true;
  if (rb.listed_) {
    std::erase_if(rigidbodies_, [&](const Ref<Rigidbody>& r) { return !r || r.id() == rb.id(); });
    rb.listed_ = false;
    // Its colliders are bodies of their own again from the next sync (its object may be on its way out:
    // they are looked for then).
    recheck_.emplace_back(&rb.gameObject());
  }
}

void PhysicsSystem::SyncRigidbody(Rigidbody& rb) {
  if (!rb.isActiveAndEnabled()) return;
  SyncBody(rb);
  // A trigger on its object is the body when there is no solid collider, and rides along otherwise.
  for (Collider* c : rb.gameObject().GetComponents<Collider>())
    if (c->isTrigger && c->isActiveAndEnabled()) Sync(*c);
}

void PhysicsSystem::SendMotion(physics::BodyId id, const Rigidbody& rb, MotionSync& synced) {
  const float mass = MassOf(rb);
  if (mass != synced.mass) Check(world_.SetMass(id, synced.mass = mass));
  if (rb.drag != synced.drag) Check(world_.SetLinearDrag(id, synced.drag = rb.drag));
  if (rb.angularDrag != synced.angularDrag)
    Check(world_.SetAngularDrag(id, synced.angularDrag = rb.angularDrag));
  if (int(rb.useGravity) != synced.gravity)
    Check(world_.SetUseGravity(id, (synced.gravity = rb.useGravity) != 0));
}

void PhysicsSystem::SendPose(physics::BodyId id, physics::BodyKind kind, const Transform& t) {
  physics::Pose pose{ToP(t.position()), ToP(t.rotation())};
  Check(kind == physics::BodyKind::Kinematic ? world_.SetPose(id, pose) : world_.Teleport(id, pose));
}

void PhysicsSystem::WriteBack(physics::BodyId id, Transform& t, uint64_t& syncedPoseVersion) {
  // A sleeping body did not move, and stamping its transform anyway would have every collider under it
  // synced again at every step.
  if (!world_.IsAwake(id).value_or(false)) return;
  if (auto pose = world_.GetPose(id)) {
    t.SetPosition(FromP(pose->position));
    t.SetRotation(FromP(pose->rotation));
    syncedPoseVersion = t.ChainStamp();
  }
}

void PhysicsSystem::SyncBody(Rigidbody& rb) {
  Transform& t = rb.transform();
  // A move of its own transform (or one above) leaves the parts where they sit, unless it scaled them.
  if (!rb.regather_ && !rb.body_.IsNone() && t.ChainStamp() != rb.syncedPoseVersion_ &&
      !(t.lossyScale() == rb.syncedLossyScale_))
    rb.regather_ = true;
  if (!rb.regather_ && !rb.body_.IsNone()) {
    SendBodySettings(rb, BodyKindOf(rb), static_cast<uint32_t>(rb.gameObject().layer) & 31u);
    return;
  }
  const bool hadBody = !rb.body_.IsNone();
  GatherBody(rb);
  // A trigger on its object is the body when there is no solid collider, and rides along otherwise.
  if (hadBody != !rb.body_.IsNone()) QueueChanged(rb.gameObject(), false);
}

void PhysicsSystem::SendBodySettings(Rigidbody& rb, physics::BodyKind kind, uint32_t layer) {
  Transform& t = rb.transform();
  if (kind != rb.synced_.kind) {
    Check(world_.SetKind(rb.body_, kind));
    rb.synced_.kind = kind;
    rb.syncedMotion_ = {};
  }
  if (kind == physics::BodyKind::Dynamic) SendMotion(rb.body_, rb, rb.syncedMotion_);
  if (uint64_t version = t.ChainStamp(); version != rb.syncedPoseVersion_) {
    SendPose(rb.body_, kind, t);
    rb.syncedPoseVersion_ = version;
  }
  if (rb.gameObject().layer != rb.syncedLayer_) {
    Check(world_.SetLayer(rb.body_, layer));
    rb.syncedLayer_ = rb.gameObject().layer;
  }
}

void PhysicsSystem::GatherBody(Rigidbody& rb) {
  Transform& t = rb.transform();
  rb.regather_ = false;
  rb.syncedLossyScale_ = t.lossyScale();
  std::vector<Collider*> solids;
  GatherSolidColliders(rb.gameObject(), true, solids);
  for (auto& r : rb.parts_)
    if (Collider* c = r.get(); c && c->partOf_.id() == rb.id()) c->partOf_ = {};
  rb.parts_.assign(solids.begin(), solids.end());
  for (Collider* c : solids) {
    c->partOf_ = &rb;
    if (!c->body_.IsNone()) Sync(*c);  // was a body of its own until now: it becomes a part
  }
  if (solids.empty()) {
    // Nothing solid left: the body goes; a trigger on its object becomes the body again.
    if (!rb.body_.IsNone()) world_.RemoveBody(rb.body_);
    rb.body_ = {};
    rb.refused_.reset();
    return;
  }

  physics::BodyDesc d;
  d.kind = BodyKindOf(rb);
  // One collider on the Rigidbody's own object is simply that shape, as a lone collider's body is.
  if (solids.size() == 1 && &solids.front()->gameObject() == &rb.gameObject()) {
    d.shape = solids.front()->Shape();
    d.scale = ToP(t.lossyScale());
  } else {
    d.parts.reserve(solids.size());
    for (Collider* c : solids)
      d.parts.push_back(PartOf(*c, t));
  }
  // Queries and contacts of a lone shape report the body's own user data: that collider's.
  d.userData = PackId(solids.front()->id());
  d.layer = static_cast<uint32_t>(rb.gameObject().layer) & 31u;

  if (!rb.body_.IsNone() && d.userData != rb.synced_.userData) {
    // Another collider is the body now; the world keeps one user data per body, so it is made anew.
    world_.RemoveBody(rb.body_);
    rb.body_ = {};
  }
  if (rb.body_.IsNone()) {
    d.pose = {ToP(t.position()), ToP(t.rotation())};
    FillMotion(d, rb);
    rb.body_ = MakeBody(d, rb.gameObject(), rb.refused_);
    if (rb.body_.IsNone()) return;
    rb.syncedPoseVersion_ = t.ChainStamp();
    rb.syncedLayer_ = rb.gameObject().layer;
    rb.syncedMotion_ = {d.mass, d.linearDrag, d.angularDrag, int(d.useGravity)};
    rb.synced_ = std::move(d);
    return;
  }
  SendBodySettings(rb, d.kind, d.layer);
  if (!d.parts.empty()) {
    if (d.parts != rb.synced_.parts) Check(world_.SetParts(rb.body_, d.parts));
  } else {
    // Scale first: while the body is still made of parts the world only keeps it for the shape.
    const bool wasParts = !rb.synced_.parts.empty();
    if (!(d.scale == rb.synced_.scale)) Check(world_.SetScale(rb.body_, d.scale));
    if (wasParts || !(d.shape == rb.synced_.shape)) Check(world_.SetShape(rb.body_, d.shape));
  }
  rb.synced_.parts = std::move(d.parts);
  rb.synced_.shape = d.shape;
  rb.synced_.scale = d.scale;
}

}  // namespace qh
