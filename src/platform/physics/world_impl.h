#pragma once

// Inside of PhysicsWorld, shared by the files that implement it (bodies, stepping, queries, movement).

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/physics/body_record.h"
#include "platform/physics/collision_filter.h"
#include "platform/physics/dynamics_world.h"
#include "platform/physics/pair_cache.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/trigger_tracker.h"

namespace qh::physics {

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  struct Slot {
    uint32_t generation = 0;
    std::unique_ptr<BodyRecord> record;  // null while the slot is free
  };

  // Declaration order is construction order: Bullet's parts before the world that uses them.
  LayerMatrix layers;
  btDefaultCollisionConfiguration config;
  FilteringDispatcher dispatcher{&config, &layers};
  ProxyPairCache pairCache;
  BroadphasePairFilter pairFilter;
  btDbvtBroadphase broadphase{&pairCache};
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  size_t liveCount = 0;
  TriggerTracker triggers;
  std::vector<ContactEvent> contacts;
  std::vector<TriggerOverlap> overlapScratch;
  std::vector<btCollisionObject*>
      sweepScratch;  // what a capsule sweep may meet; kept so a move allocates nothing
  PVec3 gravity = kDefaultGravity;
  // Simulated bodies in the world: with none, nothing can be woken, and a scene of thousands of static
  // bodies skips a broadphase query for each one added or removed.
  size_t simulatedInWorld = 0;
  mutable std::string lastError;
  uint64_t stamps = 0;  // see BodyRecord::placed
  // What the exact test last found for a trigger pair, by the two bodies' slots (lower first), at the
  // stamps the two had then. `seen`: the step that last met the pair, so gone ones can be dropped.
  struct TestedPair {
    uint64_t lowPlaced = 0, highPlaced = 0;
    uint64_t seen = 0;
    std::vector<TriggerOverlap> overlaps;  // one per touching part; empty when apart
  };
  std::unordered_map<uint64_t, TestedPair> testedPairs;
  uint64_t stepCount = 0;

  bool Fail(std::string message) const {
    lastError = std::move(message);
    return false;
  }
  // Null, with LastError() set, for ids that name no live body.
  BodyRecord* Find(BodyId id, const char* caller) const;
  // Null, with LastError() set, unless the body is dynamic.
  btRigidBody* FindDynamic(BodyId id, const char* caller) const;

  // Makes the Bullet object for r.desc at `pose`, replacing any earlier one (which must be out of the world).
  void Build(BodyRecord& r, const btTransform& pose);
  void AddToWorld(BodyRecord& r);
  void RemoveFromWorld(BodyRecord& r);
  // Rebuilds after a kind or shape change. Velocities survive only when the body stays dynamic.
  void Rebuild(BodyRecord& r, BodyKind oldKind);
  // Forgets cached contacts of the body so changed filters apply from the next step.
  void DropContacts(BodyRecord& r);
  void WakeBodiesTouching(const btCollisionObject& object);
  void ApplyGravitySetting(BodyRecord& r);
  // push: a kinematic body sweeps to the pose on the next step; otherwise the body jumps there.
  void Place(BodyRecord& r, const btTransform& pose, bool push);

  void ApplyDrag(float dt);
  void UpdateTriggerContacts();
  // Adds the pair's exact overlaps (one per touching part of a body made of parts) to overlapScratch.
  void AddTriggerOverlaps(btCollisionObject* a, btCollisionObject* b);
  // The same, tested again only once one of the two moved or changed since the last test.
  void AddCachedOverlaps(btCollisionObject* a, btCollisionObject* b);
  void Restamp(BodyRecord& r) {
    r.placed = ++stamps;
    r.stampedPose = r.object->getWorldTransform();
  }
  void RestampIfMoved(BodyRecord& r) {
    if (!(r.object->getWorldTransform() == r.stampedPose)) Restamp(r);
  }
};

}  // namespace qh::physics
