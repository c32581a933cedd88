/*
 * Pins the hands to their targets and turns the head towards the main camera. MoveHead finds its
 * references in Start, eases `l_weight` in OnAnimatorMove and hands it to the animator in
 * OnAnimatorIK.
 */
#include "player/hand_ik.h"

#include "platform/animation/animator_component.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace qh {
void PinIKGoal(Animator& animator, AvatarIKGoal goal, const Transform& target) {
  animator.SetIKPositionWeight(goal, 1);
  animator.SetIKRotationWeight(goal, 1);
  animator.SetIKPosition(goal, target.position());
  animator.SetIKRotation(goal, target.rotation());
}

void HandIK::OnAnimatorIK(int) {
  if (dis) return;
  Animator* animator = anim.get();
  if (!animator) return;
  if (Transform* target = left.get()) PinIKGoal(*animator, AvatarIKGoal::LeftHand, *target);
  if (Transform* target = right.get()) PinIKGoal(*animator, AvatarIKGoal::RightHand, *target);
}

void HandIK::Describe(TypeBuilder<HandIK>& t) {
  t.Field("anim", &HandIK::anim)
      .Field("left", &HandIK::left)
      .Field("right", &HandIK::right)
      .Field("dis", &HandIK::dis);
}

// Any of the lookups may find nothing; the later callbacks test their references and then do
// nothing.
void MoveHead::Start() {
  anim = GetComponentInChildren<Animator>();
  if (Animator* animator = anim.get()) head = animator->GetBoneTransform(HumanBodyBones::Head);
  if (GameObject* camera = engine().FindWithTag("MainCamera")) player = &camera->transform();
}

void MoveHead::OnAnimatorMove() {
  if (dis) return;
  Transform* from = head.get();
  Transform* to = player.get();
  if (!from || !to) return;
  const Vec3 raised = transform().forward() + Vec3::up() * kRaise;
  // The angle is measured from the body's forward direction, tilted up by kRaise, not from the
  // head's own, so turning the head does not change the result.
  const float angle = Angle(raised, to->position() - from->position());
  // Each call closes part of the remaining gap to 1 or 0, so the head eases in and out at the
  // cone's edge instead of snapping.
  l_weight = Lerp(l_weight, angle < kConeDegrees ? 1.f : 0.f, engine().time().deltaTime * kFollowRate);
}

void MoveHead::OnAnimatorIK(int) {
  // `dis` also stops the easing, so `l_weight` keeps its last value and the turn resumes from
  // there.
  if (dis) return;
  Animator* animator = anim.get();
  Transform* to = player.get();
  if (!animator || !to) return;
  animator->SetLookAtWeight(l_weight, 0, 1, 1, 0);
  animator->SetLookAtPosition(to->position());
}

void MoveHead::Describe(TypeBuilder<MoveHead>& t) {
  t.Field("anim", &MoveHead::anim)
      .Field("head", &MoveHead::head)
      .Field("player", &MoveHead::player)
      .Field("l_weight", &MoveHead::l_weight)
      .Field("dis", &MoveHead::dis);
}

}  // namespace qh
