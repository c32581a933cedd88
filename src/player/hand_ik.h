#pragma once
// A humanoid's hands and head: `HandIK` pins both hands to two target objects, `MoveHead` turns the head
// towards the camera while the camera is roughly in front. The senior neighbour carries both beside his key
// hand, which switches them through their `dis` flags. Both act in the animator's passes, so they sit on the
// animator's own object.
#include "platform/core/describe.h"

namespace qh {

class Animator;
enum class AvatarIKGoal;

// Sets the IK goal to the target's world position and rotation at full weight.
void PinIKGoal(Animator& animator, AvatarIKGoal goal, const Transform& target);

class HandIK : public Behaviour {
  QH_OBJECT(HandIK, Behaviour)

 public:
  Ref<Animator> anim;
  Ref<Transform> left;
  Ref<Transform> right;
  bool dis = false;  // no hand pinning

  static void Describe(TypeBuilder<HandIK>& t);

 protected:
  void OnAnimatorIK(int layer) override;
};

class MoveHead : public Behaviour {
  QH_OBJECT(MoveHead, Behaviour)

 public:
  // The cone, about the forward direction raised by this much of world up, within which the camera draws
  // the look; and how fast the look's weight follows (the share of the gap closed per second).
  static constexpr float kRaise = 1.5f;
  static constexpr float kConeDegrees = 76;
  static constexpr float kFollowRate = 3;

  Ref<Animator> anim;
  Ref<Transform> head;
  Ref<Transform> player;
  float l_weight = 0;
  bool dis = false;  // no head turning

  static void Describe(TypeBuilder<MoveHead>& t);

 protected:
  void Start() override;
  void OnAnimatorMove() override;
  void OnAnimatorIK(int layer) override;
};

}  // namespace qh
