/*
 * Holds a humanoid's hands on two targets by setting the animator's goals afresh in each
 * inverse-kinematics pass, and exposes the switches of HandIK and MoveHead as described fields.
 */
#include "player/body_animation.h"

#include "platform/animation/animator_component.h"
#include "platform/core/transform.h"

namespace qh {
void PinIKGoal(Animator& animator, AvatarIKGoal goal, const Transform& target) {
  animator.SetIKPositionWeight(goal, 1);
  animator.SetIKRotationWeight(goal, 1);
  animator.SetIKPosition(goal, target.position());
  animator.SetIKRotation(goal, target.rotation());
}

void HandIK::OnAnimatorIK(int) {
  // While `dis` is set no goal is written at all. Otherwise each hand is optional: a missing
  // target leaves just that hand alone.
  if (dis) return;
  Animator* animator = anim.get();
  if (!animator) return;
  if (Transform* l = left.get()) PinIKGoal(*animator, AvatarIKGoal::LeftHand, *l);
  if (Transform* r = right.get()) PinIKGoal(*animator, AvatarIKGoal::RightHand, *r);
}

void HandIK::Describe(TypeBuilder<HandIK>& t) {
  t.Field("anim", &HandIK::anim)
      .Field("left", &HandIK::left)
      .Field("right", &HandIK::right)
      .Field("dis", &HandIK::dis);
}

void MoveHead::Describe(TypeBuilder<MoveHead>& t) {
  t.Field("dis", &MoveHead::dis);
}

}  // namespace qh
