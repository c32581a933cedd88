#pragma once
// Posture of the game's humanoids: hands pinned to two targets, and the head that turns towards the player.
// The senior neighbour carries both; when he holds out the key his key hand switches them through `dis`.
#include "platform/core/describe.h"

namespace qh {

class Animator;
enum class AvatarIKGoal;

// Sets the IK goal to the target's world position and rotation at full weight.
void PinIKGoal(Animator& animator, AvatarIKGoal goal, const Transform& target);

// Pins the left and right hands to their targets in the animator's inverse-kinematics pass.
class HandIK : public Behaviour {
  QH_OBJECT(HandIK, Behaviour)

 public:
  Ref<Animator> anim;
  Ref<Transform> left;
  Ref<Transform> right;
  bool dis = false;  // the hands move freely

  static void Describe(TypeBuilder<HandIK>& t);

 protected:
  void OnAnimatorIK(int layer) override;
};

// The head that turns towards the player. Only its switch is in the game so far: the turn itself comes with
// the rest of the characters' animation.
class MoveHead : public Behaviour {
  QH_OBJECT(MoveHead, Behaviour)

 public:
  bool dis = false;  // the head does not turn

  static void Describe(TypeBuilder<MoveHead>& t);
};

}  // namespace qh
