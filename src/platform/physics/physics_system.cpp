#include "platform/physics/physics_system.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/core/engine_log.h"
#include "platform/core/transform.h"
#include "platform/physics/body_validation.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_convert.h"

namespace qh {
namespace {

uint64_t PackId(ObjectId id) {
  return (uint64_t{id.index} << 32) | id.generation;
}

// Changes whenever this transform or any of its parents changes: stamps only grow, so the largest one along
// the chain is new after any change in it.
uint64_t ChainVersion(const Transform& t) {
  uint64_t v = 0;
  for (const Transform* p = &t; p; p = p->parent())
    v = std::max(v, p->version());
  return v;
}

// Bit for bit, so a NaN the world refused once counts as unchanged instead of new at every step.
template <class T>
bool SameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Whether `d` holds the same of everything the world checks before it makes a body as `refused` did. The
// pose counts only when it was what was wrong, so a bad box that moves is not reported again at every move.
bool SameAsRefused(const physics::BodyDesc& d, const physics::BodyDesc& refused) {
  if (!physics::CheckPose(refused.name, refused.pose).empty() &&
      !(SameBits(d.pose.position, refused.pose.position) && SameBits(d.pose.rotation, refused.pose.rotation)))
    return false;
  return SameBits(d.kind, refused.kind) && SameBits(d.shape, refused.shape) &&
         SameBits(d.scale, refused.scale) && SameBits(d.mass, refused.mass) &&
         SameBits(d.linearDrag, refused.linearDrag) && SameBits(d.angularDrag, refused.angularDrag);
}

}  // namespace

PhysicsSystem& PhysicsSystem::Of(Engine& engine) {
  return engine.System<PhysicsSystem>();
}

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {}

Collider* PhysicsSystem::FromUserData(uint64_t data) {
  ObjectId id{static_cast<uint32_t>(data >> 32), static_cast<uint32_t>(data)};
  return dynamic_cast<Collider*>(Object::Find(id));
}

void PhysicsSystem::Join(Collider& c) {
  // Switched on again (or its Rigidbody was): listed once however often that happens.
  if (c.listSlot_ == Collider::kNotListed) {
    c.listSlot_ = colliders_.size();
    colliders_.emplace_back(&c);
  }
  if (!c.body_.IsNone()) world_.SetEnabled(c.body_, true);
  Sync(c);
}

void PhysicsSystem::Leave(Collider& c) {
  if (!c.body_.IsNone()) world_.SetEnabled(c.body_, false);
}

void PhysicsSystem::Remove(Collider& c) {
  if (!c.body_.IsNone()) world_.RemoveBody(c.body_);
  c.body_ = {};
  c.refused_.reset();
  if (c.listSlot_ < colliders_.size() && colliders_[c.listSlot_].id() == c.id()) {
    colliders_[c.listSlot_] = nullptr;
    ++holes_;
  }
  c.listSlot_ = Collider::kNotListed;
}

void PhysicsSystem::CloseHoles() {
  // Also drops colliders freed without leaving (their object went without its destroy calls).
  size_t kept = 0;
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (Collider* c = colliders_[i].get()) {
      c->listSlot_ = kept;
      colliders_[kept++] = colliders_[i];
    }
  colliders_.resize(kept);
  holes_ = 0;
}

void PhysicsSystem::Sync(Collider& c, bool poseMayHaveChanged) {
  Transform& t = c.transform();
  Rigidbody* rb = c.attachedRigidbody();
  physics::BodyKind kind =
      !rb ? physics::BodyKind::Static
          : (rb->isKinematic ? physics::BodyKind::Kinematic : physics::BodyKind::Dynamic);
  physics::ShapeDesc shape = c.Shape();
  if (c.body_.IsNone()) {
    physics::BodyDesc d;
    d.kind = kind;
    d.shape = shape;
    d.scale = ToP(t.lossyScale());
    d.pose = {ToP(t.position()), ToP(t.rotation())};
    if (rb) {
      d.mass = rb->mass > 0 ? rb->mass : 1e-3f;
      d.linearDrag = rb->drag;
      d.angularDrag = rb->angularDrag;
      d.useGravity = rb->useGravity;
    }
    d.trigger = c.isTrigger;
    d.layer = static_cast<uint32_t>(c.gameObject().layer) & 31u;
    d.userData = PackId(c.id());
    // A refused body is asked for again only once what was wrong with it may have changed: one message per
    // bad shape, not one per step.
    if (c.refused_ && SameAsRefused(d, *c.refused_)) return;
    d.name = c.gameObject().Path();
    c.body_ = world_.CreateBody(d);
    if (c.body_.IsNone()) {
      Complain();
      c.refused_ = std::move(d);
      return;
    }
    c.refused_.reset();
    c.syncedPoseVersion_ = ChainVersion(t);
    c.syncedLayer_ = c.gameObject().layer;
    c.syncedTrigger_ = c.isTrigger;
    c.syncedShape_ = shape;
    c.syncedScale_ = t.lossyScale();
    c.syncedKind_ = kind;
    return;
  }
  if (kind != c.syncedKind_) {
    Check(world_.SetKind(c.body_, kind));
    c.syncedKind_ = kind;
    c.syncedMass_ = c.syncedDrag_ = c.syncedAngularDrag_ = -1;
    c.syncedGravity_ = -1;
  }
  if (rb && kind == physics::BodyKind::Dynamic) {
    float mass = rb->mass > 0 ? rb->mass : 1e-3f;
    if (mass != c.syncedMass_) Check(world_.SetMass(c.body_, c.syncedMass_ = mass));
    if (rb->drag != c.syncedDrag_) Check(world_.SetLinearDrag(c.body_, c.syncedDrag_ = rb->drag));
    if (rb->angularDrag != c.syncedAngularDrag_)
      Check(world_.SetAngularDrag(c.body_, c.syncedAngularDrag_ = rb->angularDrag));
    if (int(rb->useGravity) != c.syncedGravity_)
      Check(world_.SetUseGravity(c.body_, (c.syncedGravity_ = rb->useGravity) != 0));
  }
  // Most volumes never move: the chain version tells without any pose arithmetic. A move to another parent
  // stamps the moved transform, so the chain version covers that too.
  uint64_t version = poseMayHaveChanged ? ChainVersion(t) : c.syncedPoseVersion_;
  if (version != c.syncedPoseVersion_) {
    physics::Pose pose{ToP(t.position()), ToP(t.rotation())};
    Check(kind == physics::BodyKind::Kinematic ? world_.SetPose(c.body_, pose)
                                               : world_.Teleport(c.body_, pose));
    c.syncedPoseVersion_ = version;
    Vec3 scale = t.lossyScale();
    if (!(scale == c.syncedScale_)) {
      Check(world_.SetScale(c.body_, ToP(scale)));
      c.syncedScale_ = scale;
    }
  }
  if (c.gameObject().layer != c.syncedLayer_) {
    Check(world_.SetLayer(c.body_, static_cast<uint32_t>(c.gameObject().layer) & 31u));
    c.syncedLayer_ = c.gameObject().layer;
  }
  if (c.isTrigger != c.syncedTrigger_) {
    Check(world_.SetTrigger(c.body_, c.isTrigger));
    c.syncedTrigger_ = c.isTrigger;
  }
  if (shape != c.syncedShape_) {
    Check(world_.SetShape(c.body_, shape));
    c.syncedShape_ = shape;
  }
}

void PhysicsSystem::Complain() {
  EngineError(engine_, "physics: " + world_.LastError());
}

void PhysicsSystem::SyncCollider(Collider& c) {
  if (c.isActiveAndEnabled()) Sync(c);
}

std::optional<physics::MoveResult> PhysicsSystem::MoveCapsule(Collider& capsule, Vec3 delta, float skin) {
  SyncCollider(capsule);  // a teleport since the last step must be in the world before the sweep
  if (capsule.body_.IsNone()) return std::nullopt;
  auto moved = world_.MoveCapsule(capsule.body_, ToP(delta), skin);
  if (!moved) return moved;
  capsule.transform().SetPosition(FromP(moved->newPos));
  // The world already holds this pose: the next step need not send it back.
  capsule.syncedPoseVersion_ = ChainVersion(capsule.transform());
  return moved;
}

void PhysicsSystem::MarkMoved(GameObject& o) {
  for (auto& comp : o.components())
    if (auto* c = dynamic_cast<Collider*>(comp.get())) c->moved_ = true;
  for (auto& child : o.children())
    MarkMoved(*child);
}

void PhysicsSystem::SyncAll() {
  // The transform hierarchy noted what changed: only colliders at or under a changed transform can have
  // moved, so the others skip the pose (and the walk up their parents) altogether.
  engine_.TakeChangedTransforms(changedScratch_);
  for (Transform* t : changedScratch_)
    MarkMoved(t->gameObject());
  changedScratch_.clear();
  CloseHoles();
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider* c = colliders_[i].get();
    if (!c) continue;
    const bool moved = c->moved_;
    c->moved_ = false;
    if (c->isActiveAndEnabled()) Sync(*c, moved || c->body_.IsNone());
  }
}

void PhysicsSystem::FixedStep(float dt) {
  // A scene without colliders (a menu, a bare test) steps nothing: once the last pair has had its exit there
  // is nothing a step could report.
  if (colliders_.empty() && world_.BodyCount() == 0 && world_.Contacts().empty()) {
    engine_.TakeChangedTransforms(changedScratch_);
    changedScratch_.clear();
    return;
  }
  SyncAll();
  // Only simulated bodies move their objects; static and kinematic ones are where the scene put them.
  simulatedScratch_.clear();
  for (auto& r : colliders_)
    if (Collider* c = r.get(); c && c->syncedKind_ == physics::BodyKind::Dynamic && !c->body_.IsNone())
      simulatedScratch_.push_back(c);
  world_.Step(dt);
  // Simulated bodies move their objects. A sleeping one did not move, and stamping its transform anyway
  // would have every collider under it synced again at every step.
  for (Collider* c : simulatedScratch_) {
    if (!c->isActiveAndEnabled()) continue;
    Rigidbody* rb = c->attachedRigidbody();
    if (!rb || rb->isKinematic || !world_.IsAwake(c->body_).value_or(false)) continue;
    if (auto pose = world_.GetPose(c->body_)) {
      c->transform().SetPosition(FromP(pose->position));
      c->transform().SetRotation(FromP(pose->rotation));
      c->syncedPoseVersion_ = ChainVersion(c->transform());
    }
  }
  // No copy of the list: nothing a trigger call reaches steps the world. By index and by value all the same,
  // so a nested frame refilling the list would still only be read where it has events.
  const std::vector<physics::ContactEvent>& events = world_.Contacts();
  for (size_t i = 0; i < events.size(); ++i)
    Dispatch(events[i]);
}

void PhysicsSystem::Dispatch(physics::ContactEvent e) {
  Ref<Collider> a(FromUserData(e.triggerUserData));
  Ref<Collider> b(FromUserData(e.otherUserData));
  // Either way round: a pair whose trigger and other swap while they touch (flags toggled) is the same pair.
  const std::pair<uint64_t, uint64_t> pair = std::minmax(e.triggerUserData, e.otherUserData);
  physics::ContactPhase phase = e.phase;
  if (phase == physics::ContactPhase::Exit) {
    if (!entered_.erase(pair)) return;  // never reported as entered: nothing to leave
  }
  if (!a || !b) return;  // a destroyed collider has nobody left to tell
  if (phase != physics::ContactPhase::Exit) {
    // As level designers expect of an engine: two colliders without a physics body between them (a trigger
    // volume against a wall, say) report nothing; the player, a thrown object or a character carries one.
    if (!a->hasRigidbody() && !b->hasRigidbody()) return;
    // A pair that began to touch while it did not count (no body yet) is entered when it starts to count.
    if (entered_.insert(pair).second) phase = physics::ContactPhase::Enter;
  }
  auto tell = [&](Collider& self, Collider& other) {
    // The components as they were before the first call (a call may add or destroy some), in a buffer kept
    // between events. Taken out while in use, so a call that somehow dispatched again would get its own.
    std::vector<Ref<Component>> receivers = std::move(receiversScratch_);
    receivers.clear();
    for (auto& comp : self.gameObject().components())
      receivers.emplace_back(comp.get());
    for (auto& r : receivers) {
      Component* comp = r.get();
      if (!comp || !comp->isActiveAndEnabled() || !b || !a) continue;
      switch (phase) {
        case physics::ContactPhase::Enter:
          comp->OnTriggerEnter(other);
          break;
        case physics::ContactPhase::Stay:
          comp->OnTriggerStay(other);
          break;
        case physics::ContactPhase::Exit:
          comp->OnTriggerExit(other);
          break;
      }
    }
    receivers.clear();
    receiversScratch_ = std::move(receivers);
  };
  tell(*a, *b);
  if (a && b) tell(*b, *a);
}

}  // namespace qh
