#pragma once
// Small placement aids of characters and props: `LookOnPlayer` keeps a hint sprite facing the player,
// `RagdollSettings` gives a ragdoll's thirteen parts their masses, `EdgeClimbTriggerActivate` switches a
// climbing trigger on when anything enters its volume.
#include "platform/core/describe.h"

namespace qh {

class BoxCollider;
class Rigidbody;

class LookOnPlayer : public Behaviour {
  QH_OBJECT(LookOnPlayer, Behaviour)

 public:
  Ref<Transform> myTransform;

  static void Describe(TypeBuilder<LookOnPlayer>& t);

 protected:
  void Start() override;
  void Update() override;
};

// X(part) for the ragdoll's parts in the order their masses are given; each has `part` and `masspart`.
#define QH_RAGDOLL_PARTS(X) \
  X(Pelvis)                 \
  X(LeftHips)               \
  X(LeftKnee)               \
  X(LeftFoot)               \
  X(RightHips)              \
  X(RightKnee)              \
  X(RightFoot)              \
  X(LeftArm)                \
  X(LeftElbow)              \
  X(RightArm)               \
  X(RightElbow)             \
  X(MiddleSpine)            \
  X(Head)

class RagdollSettings : public Behaviour {
  QH_OBJECT(RagdollSettings, Behaviour)

 public:
#define QH_PART(p) Ref<Rigidbody> p;
  QH_RAGDOLL_PARTS(QH_PART)
#undef QH_PART
#define QH_MASS(p) float mass##p = 1;
  QH_RAGDOLL_PARTS(QH_MASS)
#undef QH_MASS

  static void Describe(TypeBuilder<RagdollSettings>& t);

 protected:
  void Start() override;
};

class EdgeClimbTriggerActivate : public Behaviour {
  QH_OBJECT(EdgeClimbTriggerActivate, Behaviour)

 public:
  Ref<BoxCollider> triggerToActivate;

  static void Describe(TypeBuilder<EdgeClimbTriggerActivate>& t);

 protected:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace qh
