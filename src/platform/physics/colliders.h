#pragma once
// Colliders and rigid bodies: the components that put scene objects into the physics world. Triggers call
// OnTriggerEnter/Stay/Exit on the components of both objects, with the other collider.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/describe.h"
#include "platform/physics/physics_types.h"

namespace qh {

class Rigidbody;
class PhysicsSystem;

// A simulated body's mass, drag, angular drag and gravity as last sent; sending them wakes a sleeping body.
struct MotionSync {
  float mass = -1, drag = -1, angularDrag = -1;
  int gravity = -1;
};

// The settings the physics world keeps a copy of are noted fields: a write marks the collider (or the
// Rigidbody) for the next sync, and nothing else is looked at for it then.
class Collider : public Component {
  QH_OBJECT(Collider, Component)
 public:
  Noted<bool, Collider> isTrigger{this, false};
  Noted<Vec3, Collider> center{this, {}};
  // The Rigidbody that moves it: the nearest on its object or above, when switched on. A solid collider
  // under one is a part of that Rigidbody's body; a trigger keeps a body of its own that follows it.
  Rigidbody* attachedRigidbody() const;
  // Whether a Rigidbody is on its object or above at all, switched on or not.
  bool hasRigidbody() const;
  // The body it is in: its own, or its Rigidbody's when it is one of that body's parts.
  physics::BodyId body() const;
  static void Describe(TypeBuilder<Collider>& t);
  virtual physics::ShapeDesc Shape() const = 0;

 public:
  ~Collider() override;

 protected:
  void OnActiveAndEnabledChanged(bool on) override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  friend class Rigidbody;
  friend class Noted<bool, Collider>;
  friend class Noted<float, Collider>;
  friend class Noted<Vec3, Collider>;
  void NoteWrite();
  physics::BodyId body_;
  // What the world last saw, to send only changes.
  uint64_t syncedPoseVersion_ = ~0ull;
  int syncedLayer_ = -1;
  bool syncedTrigger_ = false;
  bool syncedMeetsStatic_ = false;
  physics::ShapeDesc syncedShape_;
  Vec3 syncedScale_{1, 1, 1};
  physics::BodyKind syncedKind_ = physics::BodyKind::Static;
  MotionSync syncedMotion_;
  // Where it is in the physics system's list, so leaving it costs the same however many there are.
  static constexpr size_t kNotListed = SIZE_MAX;
  size_t listSlot_ = kNotListed;
  // On the physics system's list of colliders to look at in the next sync, and why.
  bool queued_ = false;
  bool moved_ = false;    // its transform or one above it changed
  bool changed_ = false;  // a setting, its switch or its layer changed: its Rigidbody may gather anew
  // The Rigidbody whose body last took it as a part: told when it leaves, moves away or stops being solid.
  Ref<Rigidbody> partOf_;
  // What the world last refused to make a body of; asked again only once it changes.
  std::optional<physics::BodyDesc> refused_;
  // The nearest Rigidbody on its object or above, switched on or not.
  Rigidbody* OwnerRigidbody() const;
  // OwnerRigidbody() as last worked out, and when: at which Rigidbody epoch and count of parent changes.
  mutable Ref<Rigidbody> owner_;
  mutable uint64_t rigidbodyEpochSeen_ = 0;
  mutable uint64_t parentChangesSeen_ = ~0ull;
};

class BoxCollider : public Collider {
  QH_OBJECT(BoxCollider, Collider)
 public:
  Noted<Vec3, Collider> size{this, Vec3::one()};
  physics::ShapeDesc Shape() const override;
  static void Describe(TypeBuilder<BoxCollider>& t);
};

class SphereCollider : public Collider {
  QH_OBJECT(SphereCollider, Collider)
 public:
  Noted<float, Collider> radius{this, 0.5f};
  physics::ShapeDesc Shape() const override;
  static void Describe(TypeBuilder<SphereCollider>& t);
};

class CapsuleCollider : public Collider {
  QH_OBJECT(CapsuleCollider, Collider)
 public:
  Noted<float, Collider> radius{this, 0.5f};
  Noted<float, Collider> height{this, 2};
  physics::ShapeDesc Shape() const override;
  static void Describe(TypeBuilder<CapsuleCollider>& t);
};

QH_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)

// Makes the solid colliders on its object and its children (down to those under a Rigidbody of their own)
// one simulated (or kinematic) body moving its object, each collider placed where it sits under it.
class Rigidbody : public Component {
  QH_OBJECT(Rigidbody, Component)
 public:
  Noted<float, Rigidbody> mass{this, 1};
  Noted<float, Rigidbody> drag{this, 0};
  Noted<float, Rigidbody> angularDrag{this, 0.05f};
  Noted<bool, Rigidbody> useGravity{this, true};
  Noted<bool, Rigidbody> isKinematic{this, false};

  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void SetIsKinematic(bool kinematic);
  // The body it drives: the one of its colliders, or with only a trigger on its object, that trigger's.
  physics::BodyId body() const;
  static void Describe(TypeBuilder<Rigidbody>& t);
  ~Rigidbody() override;

 protected:
  void Awake() override;
  void OnActiveAndEnabledChanged(bool on) override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  friend class Collider;
  friend class Noted<float, Rigidbody>;
  friend class Noted<bool, Rigidbody>;
  void NoteWrite();
  physics::BodyId body_;
  // What the world last saw, to send only changes: shape, scale and parts as the desc holds them.
  physics::BodyDesc synced_;
  uint64_t syncedPoseVersion_ = ~0ull;
  int syncedLayer_ = -1;
  MotionSync syncedMotion_;
  // What the world last refused to make a body of; asked again only once it changes.
  std::optional<physics::BodyDesc> refused_;
  bool listed_ = false;
  // Grows whenever a Rigidbody wakes (it is on an active object from then on) or goes: colliders keep
  // whether one is above them until it moves.
  static inline uint64_t epoch_ = 1;
  // On the physics system's list of bodies to look at in the next sync; `regather_`: its colliders are
  // gathered into parts anew then (one under it came, went or changed), else only its pose and settings
  // are sent.
  bool queued_ = false;
  bool regather_ = true;
  // The colliders its body was last made of, and the scale it was made at (the parts are scaled by it).
  std::vector<Ref<Collider>> parts_;
  Vec3 syncedLossyScale_{1, 1, 1};
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{};
  Vec3 normal{};
  float distance = 0;
};

enum class QueryTriggerInteraction { Collide, Ignore };

// Scene queries. They see the world as the last physics step left it (a collider added since is in it
// already): an object a script moved or changed this frame is seen from the next step on, as in the engines
// the scenes were made for. This keeps a query from walking every collider of the scene.
namespace Physics {
inline constexpr int kAllLayers = -1;
std::optional<RaycastHit> Raycast(Engine& engine, const Vec3& origin, const Vec3& direction,
                                  float maxDistance, int layerMask = kAllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
std::vector<RaycastHit> RaycastAll(Engine& engine, const Vec3& origin, const Vec3& direction,
                                   float maxDistance, int layerMask = kAllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
std::vector<Collider*> OverlapSphere(Engine& engine, const Vec3& centre, float radius,
                                     int layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
}  // namespace Physics

void RegisterPhysicsTypes();

}  // namespace qh
