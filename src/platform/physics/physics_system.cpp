#include "platform/physics/physics_system.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/core/engine_log.h"
#include "platform/core/transform.h"
#include "platform/physics/body_validation.h"
#include "platform/physics/colliders.h"
#include "platform/physics/component_kind.h"
#include "platform/physics/physics_convert.h"
#include "platform/physics/sync_stamps.h"

namespace qh {
namespace {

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
         SameBits(d.linearDrag, refused.linearDrag) && SameBits(d.angularDrag, refused.angularDrag) &&
         d.parts == refused.parts;
}

}  // namespace

PhysicsSystem& PhysicsSystem::Of(Engine& engine) {
  return engine.System<PhysicsSystem>();
}

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {
  // A collider without a Rigidbody is a static body, and two of them report nothing to each other (see
  // Dispatch): the world need not pair them at all.
  world_.SetStaticPairs(false);
}

Collider* PhysicsSystem::FromUserData(uint64_t data) {
  ObjectId id{static_cast<uint32_t>(data >> 32), static_cast<uint32_t>(data)};
  return AsKind<Collider>(Object::Find(id));
}

void PhysicsSystem::Join(Collider& c) {
  // Switched on again (or its Rigidbody was): listed once however often that happens.
  if (c.listSlot_ == Collider::kNotListed) {
    c.listSlot_ = colliders_.size();
    colliders_.emplace_back(&c);
  }
  if (!c.body_.IsNone()) world_.SetEnabled(c.body_, true);
  Sync(c);
  NoteChanged(c);  // a solid one under a Rigidbody rejoins its body
}

void PhysicsSystem::Leave(Collider& c) {
  if (!c.body_.IsNone()) world_.SetEnabled(c.body_, false);
  NoteChanged(c);
}

void PhysicsSystem::Remove(Collider& c) {
  if (!c.body_.IsNone()) world_.RemoveBody(c.body_);
  c.body_ = {};
  c.refused_.reset();
  if (Rigidbody* was = c.partOf_.get()) Queue(*was, true);
  c.partOf_ = {};
  if (c.listSlot_ < colliders_.size() && colliders_[c.listSlot_].id() == c.id()) {
    colliders_[c.listSlot_] = nullptr;
    ++holes_;
  }
  c.listSlot_ = Collider::kNotListed;
}

void PhysicsSystem::NoteChanged(Collider& c) {
  if (c.listSlot_ == Collider::kNotListed) return;  // made whole when it joins
  c.changed_ = true;
  Queue(c);
  NoteMembership(c);
}

void PhysicsSystem::NoteChanged(Rigidbody& rb) {
  if (!rb.listed_) return;
  Queue(rb, false);
  // A trigger that is the body takes its kind and motion from it.
  QueueChanged(rb.gameObject(), false);
}

void PhysicsSystem::Queue(Collider& c) {
  if (c.queued_ || c.listSlot_ == Collider::kNotListed) return;
  c.queued_ = true;
  queuedColliders_.emplace_back(&c);
}

void PhysicsSystem::Queue(Rigidbody& rb, bool regather) {
  if (!rb.listed_) return;
  rb.regather_ = rb.regather_ || regather;
  if (rb.queued_) return;
  rb.queued_ = true;
  queuedBodies_.emplace_back(&rb);
}

void PhysicsSystem::QueueChanged(GameObject& o, bool subtree) {
  for (auto& comp : o.components())
    if (auto* c = AsKind<Collider>(comp.get()); c && c->listSlot_ != Collider::kNotListed) {
      c->changed_ = c->moved_ = true;
      Queue(*c);
    }
  if (subtree)
    for (auto& child : o.children())
      QueueChanged(*child, true);
}

void PhysicsSystem::NoteMembership(Collider& c) {
  // Compared with the Rigidbody that last took it, so a move to another parent, a flag turned or a switch
  // has both the old body and the new gather anew.
  Rigidbody* now = c.isActiveAndEnabled() && !c.isTrigger ? c.attachedRigidbody() : nullptr;
  Rigidbody* was = c.partOf_.get();
  if (was && was != now) Queue(*was, true);
  if (now && (now != was || c.changed_)) Queue(*now, true);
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
  if (rb && !c.isTrigger) {
    // One of its Rigidbody's parts: the body is the Rigidbody's (see SyncBody).
    if (!c.body_.IsNone()) world_.RemoveBody(c.body_);
    c.body_ = {};
    c.refused_.reset();
    return;
  }
  // A trigger under a Rigidbody rides along with its object, unless it is the Rigidbody's only collider on
  // its own object: that one is the body, as it always was.
  const bool isTheBody = rb && &rb->gameObject() == &c.gameObject() && rb->body_.IsNone();
  physics::BodyKind kind = !rb          ? physics::BodyKind::Static
                           : !isTheBody ? physics::BodyKind::Kinematic
                                        : BodyKindOf(*rb);
  physics::ShapeDesc shape = c.Shape();
  if (c.body_.IsNone()) {
    physics::BodyDesc d;
    d.kind = kind;
    d.shape = shape;
    d.scale = ToP(t.lossyScale());
    d.pose = {ToP(t.position()), ToP(t.rotation())};
    if (rb) FillMotion(d, *rb);
    d.trigger = c.isTrigger;
    d.meetsStatic = c.hasRigidbody();
    d.layer = static_cast<uint32_t>(c.gameObject().layer) & 31u;
    d.userData = PackId(c.id());
    c.body_ = MakeBody(d, c.gameObject(), c.refused_);
    if (c.body_.IsNone()) return;
    c.syncedPoseVersion_ = t.ChainStamp();
    c.syncedLayer_ = c.gameObject().layer;
    c.syncedTrigger_ = c.isTrigger;
    c.syncedMeetsStatic_ = d.meetsStatic;
    c.syncedShape_ = shape;
    c.syncedScale_ = t.lossyScale();
    c.syncedKind_ = kind;
    return;
  }
  if (kind != c.syncedKind_) {
    Check(world_.SetKind(c.body_, kind));
    c.syncedKind_ = kind;
    c.syncedMotion_ = {};
  }
  if (rb && kind == physics::BodyKind::Dynamic) SendMotion(c.body_, *rb, c.syncedMotion_);
  // Most volumes never move: the chain version tells without any pose arithmetic. A move to another parent
  // stamps the moved transform, so the chain version covers that too.
  uint64_t version = poseMayHaveChanged ? t.ChainStamp() : c.syncedPoseVersion_;
  if (version != c.syncedPoseVersion_) {
    SendPose(c.body_, kind, t);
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
  // A static collider under a switched-off Rigidbody still counts in trigger pairs (see Dispatch).
  if (const bool meets = c.hasRigidbody(); meets != c.syncedMeetsStatic_) {
    Check(world_.SetMeetsStatic(c.body_, meets));
    c.syncedMeetsStatic_ = meets;
  }
  if (shape != c.syncedShape_) {
    Check(world_.SetShape(c.body_, shape));
    c.syncedShape_ = shape;
  }
}

physics::BodyId PhysicsSystem::MakeBody(physics::BodyDesc& d, const GameObject& owner,
                                        std::optional<physics::BodyDesc>& refused) {
  // A refused body is asked for again only once what was wrong with it may have changed: one message per
  // bad shape, not one per step.
  if (refused && SameAsRefused(d, *refused)) return {};
  d.name = owner.Path();
  const physics::BodyId id = world_.CreateBody(d);
  if (id.IsNone()) {
    Complain();
    refused = std::move(d);
    return {};
  }
  refused.reset();
  return id;
}

void PhysicsSystem::Complain() {
  EngineError(engine_, "physics: " + world_.LastError());
}

void PhysicsSystem::SyncCollider(Collider& c) {
  if (!c.isActiveAndEnabled()) return;
  Rigidbody* rb = c.attachedRigidbody();
  if (rb && !c.isTrigger)
    SyncBody(*rb);
  else
    Sync(c);
}

std::optional<physics::MoveResult> PhysicsSystem::MoveCapsule(Collider& capsule, Vec3 delta, float skin) {
  SyncCollider(capsule);  // a teleport since the last step must be in the world before the sweep
  const physics::BodyId id = capsule.body();
  if (id.IsNone()) return std::nullopt;
  auto moved = world_.MoveCapsule(id, ToP(delta), skin);
  if (!moved) return moved;
  capsule.transform().SetPosition(FromP(moved->newPos));
  // The world already holds this pose: the next step need not send it back. A capsule that is its
  // Rigidbody's body is on the Rigidbody's object (a body of parts cannot be swept).
  const uint64_t version = capsule.transform().ChainStamp();
  if (id == capsule.body_)
    capsule.syncedPoseVersion_ = version;
  else if (Rigidbody* rb = capsule.attachedRigidbody())
    rb->syncedPoseVersion_ = version;
  return moved;
}

void PhysicsSystem::MarkMoved(GameObject& o, Rigidbody* owner) {
  // One look at each component's class: a moved player drags his whole hand and weapons along.
  Rigidbody* own = nullptr;
  for (auto& comp : o.components()) {
    if (!comp) continue;
    const TypeInfo& type = comp->type();
    if (type.IsA(Collider::StaticType())) {
      auto* c = static_cast<Collider*>(comp.get());
      c->moved_ = true;
      Queue(*c);
    } else if (!own && type.IsA(Rigidbody::StaticType())) {
      own = static_cast<Rigidbody*>(comp.get());
    }
  }
  if (own) {
    // Moved as a whole: its parts stay where they sit under it.
    Queue(*own, false);
    owner = nullptr;
  } else if (owner) {
    Queue(*owner, true);
  }
  for (auto& child : o.children())
    MarkMoved(*child, owner);
}

void PhysicsSystem::SyncAll() {
  // The transform hierarchy noted what changed: only colliders at or under a changed transform can have
  // moved; the rest were queued when their settings were written, or are not looked at.
  engine_.TakeChangedTransforms(changedScratch_);
  for (Transform* t : changedScratch_) {
    GameObject& o = t->gameObject();
    Rigidbody* owner = nullptr;
    for (GameObject* p = o.parent(); p && !owner; p = p->parent())
      owner = FirstOfKind<Rigidbody>(*p);
    MarkMoved(o, owner);
  }
  changedScratch_.clear();
  // Layers are noted only as "some layer changed": rare enough after loading to look at every collider.
  // So are Rigidbodies made or gone, which can change which static colliders count in trigger pairs.
  if (GameObject::LayerWrites() != seenLayerWrites_ || Rigidbody::epoch_ != seenRigidbodyEpoch_) {
    seenLayerWrites_ = GameObject::LayerWrites();
    seenRigidbodyEpoch_ = Rigidbody::epoch_;
    for (auto& r : colliders_)
      if (Collider* c = r.get()) Queue(*c);
    for (auto& r : rigidbodies_)
      if (Rigidbody* rb = r.get()) Queue(*rb, false);
  }
  for (auto& r : recheck_)
    if (GameObject* o = r.get()) QueueChanged(*o, true);
  recheck_.clear();
  if (holes_) CloseHoles();
  for (size_t i = 0; i < queuedColliders_.size(); ++i)
    if (Collider* c = queuedColliders_[i].get()) NoteMembership(*c);
  // Bodies first: whether a trigger under a Rigidbody is that body or rides along depends on them. A body
  // may queue the triggers on its object (see SyncBody), so the colliders' list is read after.
  for (size_t i = 0; i < queuedBodies_.size(); ++i)
    if (Rigidbody* rb = queuedBodies_[i].get()) {
      rb->queued_ = false;
      if (rb->listed_ && rb->isActiveAndEnabled()) SyncBody(*rb);
    }
  queuedBodies_.clear();
  for (size_t i = 0; i < queuedColliders_.size(); ++i) {
    Collider* c = queuedColliders_[i].get();
    if (!c) continue;
    const bool moved = c->moved_;
    c->queued_ = c->moved_ = c->changed_ = false;
    if (c->listSlot_ != Collider::kNotListed && c->isActiveAndEnabled()) Sync(*c, moved || c->body_.IsNone());
  }
  queuedColliders_.clear();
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
  world_.Step(dt);
  WriteBackAwakeBodies();
  // No copy of the list: nothing a trigger call reaches steps the world. By index and by value all the same,
  // so a nested frame refilling the list would still only be read where it has events.
  const std::vector<physics::ContactEvent>& events = world_.Contacts();
  NoteContinuingPairs(events);
  for (size_t i = 0; i < events.size(); ++i)
    Dispatch(events[i]);
}

void PhysicsSystem::WriteBackAwakeBodies() {
  // Simulated bodies move their objects; the world names those awake, so a sleeping one costs nothing.
  // A body's user data is its collider's: the trigger that is its Rigidbody's body, or the first of the
  // Rigidbody's parts (each sync before a step gives every body a collider that is there).
  world_.AwakeBodies(awakeScratch_);
  for (physics::BodyId id : awakeScratch_) {
    const std::optional<uint64_t> data = world_.GetUserData(id);
    Collider* c = data ? FromUserData(*data) : nullptr;
    if (!c) continue;
    if (c->body_ == id) {
      if (c->isActiveAndEnabled()) WriteBack(id, c->transform(), c->syncedPoseVersion_);
    } else if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->body_ == id) {
      WriteBack(id, rb->transform(), rb->syncedPoseVersion_);
    }
  }
}

void PhysicsSystem::NoteContinuingPairs(const std::vector<physics::ContactEvent>& events) {
  // Colliders keep touching while the bodies under them change (a collider joining its Rigidbody's body,
  // a Rigidbody's only collider turning trigger): the world then ends one pair of bodies and begins
  // another in the same step, which for the colliders is neither a leave nor an enter.
  continuing_.clear();
  if (std::none_of(events.begin(), events.end(),
                   [](const physics::ContactEvent& e) { return e.phase == physics::ContactPhase::Exit; }))
    return;
  for (const physics::ContactEvent& e : events)
    if (e.phase != physics::ContactPhase::Exit)
      continuing_.insert(std::minmax(e.triggerUserData, e.otherUserData));
}

void PhysicsSystem::Dispatch(physics::ContactEvent e) {
  Ref<Collider> a(FromUserData(e.triggerUserData));
  Ref<Collider> b(FromUserData(e.otherUserData));
  // Either way round: a pair whose trigger and other swap while they touch (flags toggled) is the same pair.
  const std::pair<uint64_t, uint64_t> pair = std::minmax(e.triggerUserData, e.otherUserData);
  physics::ContactPhase phase = e.phase;
  if (phase == physics::ContactPhase::Exit) {
    if (continuing_.count(pair)) return;  // the same colliders touch on through other bodies
    if (!entered_.erase(pair)) return;    // never reported as entered: nothing to leave
  }
  if (!a || !b) return;  // a destroyed collider has nobody left to tell
  if (phase != physics::ContactPhase::Exit) {
    // As level designers expect of an engine: two colliders without a physics body between them (a trigger
    // volume against a wall, say) report nothing; the player, a thrown object or a character carries one.
    if (!a->hasRigidbody() && !b->hasRigidbody()) return;
    // A pair that began to touch while it did not count (no body yet) is entered when it starts to count.
    // One already entered goes on touching, whatever the world says of the bodies under it.
    phase = entered_.insert(pair).second            ? physics::ContactPhase::Enter
            : phase == physics::ContactPhase::Enter ? physics::ContactPhase::Stay
                                                    : phase;
  }
  auto tell = [&](Collider& self, Collider& other) {
    // The components as they were before the first call (a call may add or destroy some), in a buffer kept
    // between events. Taken out while in use, so a call that somehow dispatched again would get its own.
    std::vector<Ref<Component>> receivers = std::move(receiversScratch_);
    receivers.clear();
    // A stay goes only to those that have shown they take one (see Component::OnTriggerStay).
    auto take = [&](const GameObject& o) {
      for (auto& comp : o.components())
        if (comp &&
            (phase != physics::ContactPhase::Stay || !(comp->missingHooks_ & Component::kMissingTriggerStay)))
          receivers.emplace_back(comp.get());
    };
    take(self.gameObject());
    // A collider on a child of a Rigidbody is that body's: the Rigidbody's object hears its contacts too.
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
      take(rb->gameObject());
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
