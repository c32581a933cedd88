#pragma once
// The physics world of a launch, stepped with the engine's fixed step: moved objects are synced into it
// before each step, simulated bodies written back after, and trigger contacts handed to the components.
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace qh {

class Collider;
class Rigidbody;
struct MotionSync;

class PhysicsSystem : public EngineSystem {
 public:
  static PhysicsSystem& Of(Engine& engine);
  explicit PhysicsSystem(Engine& engine);

  physics::PhysicsWorld& world() { return world_; }
  void FixedStep(float dt) override;
  // Brings every collider's pose, shape, layer and trigger flag up to date now (before queries and moves).
  void SyncAll();
  // The same for one collider (a body about to be pushed or swept).
  void SyncCollider(Collider& c);
  // The same for a Rigidbody's body and for the colliders on its object.
  void SyncRigidbody(Rigidbody& rb);
  // Sweeps a collider's capsule by `delta`, sliding along what it meets, and moves its object to where it
  // ended. Nothing when the collider has no body; LastError() says why a sweep failed.
  std::optional<physics::MoveResult> MoveCapsule(Collider& capsule, Vec3 delta, float skin);

  // A setting of the collider or Rigidbody was written (see Noted): looked at again at the next sync.
  void NoteChanged(Collider& c);
  void NoteChanged(Rigidbody& rb);

  void Join(Collider& c);
  void Leave(Collider& c);  // switched off: out of the world, contacts end at the next step
  void Remove(Collider& c);
  void JoinBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);  // switched off or gone: its colliders get bodies of their own again
  static Collider* FromUserData(uint64_t data);
  // Colliders kept in step with the world, each once however often it was switched on.
  size_t ColliderCount() const { return colliders_.size() - holes_; }

 private:
  // `poseMayHaveChanged` false: its transform chain has not changed since it was last synced, so the pose
  // is not looked at.
  void Sync(Collider& c, bool poseMayHaveChanged = true);
  // Only what was queued is looked at in a sync: static and sleeping bodies cost nothing there.
  void Queue(Collider& c);
  void Queue(Rigidbody& rb, bool regather);
  // Every collider on `o` (and under it) as changed: a Rigidbody came or went above them.
  void QueueChanged(GameObject& o, bool subtree);
  // The colliders at and under a changed transform, and the Rigidbodies they move; `owner` is the Rigidbody
  // above `o` whose parts move with it, if any.
  void MarkMoved(GameObject& o, Rigidbody* owner);
  // Queues the Rigidbodies whose parts a queued collider joins or leaves.
  void NoteMembership(Collider& c);
  // A Rigidbody's body: gathers its colliders into parts anew when one changed, else sends its pose and
  // settings; makes, changes or removes the body.
  void SyncBody(Rigidbody& rb);
  void GatherBody(Rigidbody& rb);
  // What a body takes from its Rigidbody whichever colliders it is made of: kind, motion, pose, layer.
  void SendBodySettings(Rigidbody& rb, physics::BodyKind kind, uint32_t layer);
  void SendMotion(physics::BodyId id, const Rigidbody& rb, MotionSync& synced);
  void SendPose(physics::BodyId id, physics::BodyKind kind, const Transform& t);
  // Simulated bodies that moved write their poses to their objects.
  void WriteBack(physics::BodyId id, Transform& t, uint64_t& syncedPoseVersion);
  void WriteBackAwakeBodies();
  // Makes the body `d` describes for `owner`. None when the world refuses it (said once: the same desc is
  // not asked for again, see `refused`, which then holds it; `d` is spent).
  physics::BodyId MakeBody(physics::BodyDesc& d, const GameObject& owner,
                           std::optional<physics::BodyDesc>& refused);
  // Logs what the world refused. The synced values are taken as sent all the same, so a bad value is
  // reported once, when it appears, and not again at every step.
  void Complain();
  void Check(bool sent) {
    if (!sent) Complain();
  }
  void Dispatch(physics::ContactEvent e);
  void NoteContinuingPairs(const std::vector<physics::ContactEvent>& events);
  void CloseHoles();

  Engine& engine_;
  physics::PhysicsWorld world_;
  // Each collider's place is in its listSlot_; one that leaves leaves a hole, closed at the next sync, so
  // removing every collider of a scene is linear.
  std::vector<Ref<Collider>> colliders_;
  size_t holes_ = 0;
  std::vector<Ref<Rigidbody>> rigidbodies_;  // switched on, each once
  // Pairs told of their Enter and not yet of their Exit, by the colliders' packed ids, lower first.
  std::set<std::pair<uint64_t, uint64_t>> entered_;
  // Pairs of this step's events that go on touching (see NoteContinuingPairs).
  std::set<std::pair<uint64_t, uint64_t>> continuing_;
  std::vector<Ref<Component>> receiversScratch_;  // see Dispatch
  std::vector<Transform*> changedScratch_;        // see SyncAll
  std::vector<physics::BodyId> awakeScratch_;     // see FixedStep
  // To look at in the next sync (see Queue), each once: what moved or changed since the last.
  std::vector<Ref<Collider>> queuedColliders_;
  std::vector<Ref<Rigidbody>> queuedBodies_;
  // Objects under a Rigidbody that went: every collider under them is looked at again.
  std::vector<Ref<GameObject>> recheck_;
  uint64_t seenLayerWrites_ = 0;
  uint64_t seenRigidbodyEpoch_ = 0;
};

}  // namespace qh
