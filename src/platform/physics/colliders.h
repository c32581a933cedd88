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

class Collider : public Component {
  QH_OBJECT(Collider, Component)
 public:
  bool isTrigger = false;
  Vec3 center{};
  Rigidbody* attachedRigidbody() const;
  // Whether its object carries a Rigidbody at all, switched on or not.
  bool hasRigidbody() const;
  physics::BodyId body() const { return body_; }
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
  physics::BodyId body_;
  // What the world last saw, to send only changes.
  uint64_t syncedPoseVersion_ = ~0ull;
  int syncedLayer_ = -1;
  bool syncedTrigger_ = false;
  physics::ShapeDesc syncedShape_;
  Vec3 syncedScale_{1, 1, 1};
  physics::BodyKind syncedKind_ = physics::BodyKind::Static;
  // The body's mass, drag, angular drag and gravity as last sent; sending them wakes a sleeping body.
  float syncedMass_ = -1, syncedDrag_ = -1, syncedAngularDrag_ = -1;
  int syncedGravity_ = -1;
  // Where it is in the physics system's list, so leaving it costs the same however many there are.
  static constexpr size_t kNotListed = SIZE_MAX;
  size_t listSlot_ = kNotListed;
  bool moved_ = false;  // its transform or one above it changed since the last step's sync
  // What the world last refused to make a body of; asked again only once it changes.
  std::optional<physics::BodyDesc> refused_;
  Ref<Rigidbody> rigidbody_;  // the Rigidbody on this object, kept by Rigidbody itself
  bool rigidbodyKnown_ = false;
};

class BoxCollider : public Collider {
  QH_OBJECT(BoxCollider, Collider)
 public:
  Vec3 size = Vec3::one();
  physics::ShapeDesc Shape() const override;
  static void Describe(TypeBuilder<BoxCollider>& t);
};

class SphereCollider : public Collider {
  QH_OBJECT(SphereCollider, Collider)
 public:
  float radius = 0.5f;
  physics::ShapeDesc Shape() const override;
  static void Describe(TypeBuilder<SphereCollider>& t);
};

class CapsuleCollider : public Collider {
  QH_OBJECT(CapsuleCollider, Collider)
 public:
  float radius = 0.5f;
  float height = 2;
  physics::ShapeDesc Shape() const override;
  static void Describe(TypeBuilder<CapsuleCollider>& t);
};

QH_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)

// Makes the first collider on its object a simulated (or kinematic) body.
class Rigidbody : public Component {
  QH_OBJECT(Rigidbody, Component)
 public:
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;

  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void SetIsKinematic(bool kinematic);
  static void Describe(TypeBuilder<Rigidbody>& t);

 protected:
  void OnActiveAndEnabledChanged(bool on) override;
  void OnDestroy() override;

 private:
  Collider* BodyCollider() const;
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
