/*
 * Splits every call into two questions: is the bone's local pose still this code's own last write,
 * and does the target carry any weight? A pose that differs becomes the new rest pose, and the
 * blend starts from that rest pose, so repeated calls do not creep towards the goal.
 */
#include "platform/animation/ik_pose.h"

#include "platform/core/transform.h"

namespace qh {

void IKPose::Apply(int slot, Transform* bone, const Target& target) {
  if (slot < 0 || slot >= kSlots) return;
  Held& held = held_[static_cast<size_t>(slot)];
  if (held.bone.get() != bone) held = Held{Ref<Transform>(bone)};
  if (!bone) return;
  // Anything but what was last written here is a new pose to lay the goal over.
  if (!held.applied || !(bone->localPosition() == held.writtenPosition) ||
      !(bone->localRotation() == held.writtenRotation)) {
    held.restPosition = bone->localPosition();
    held.restRotation = bone->localRotation();
  }
  if (target.positionWeight <= 0 && target.rotationWeight <= 0) {
    if (held.applied) {
      bone->SetLocalPosition(held.restPosition);
      bone->SetLocalRotation(held.restRotation);
      held.applied = false;
    }
    return;
  }
  // Starting from rest keeps the result steady: at weight 0.5, a goal 2 m away moves the bone 1 m
  // every frame, not 1, then 1.5.
  bone->SetLocalPosition(held.restPosition);
  bone->SetLocalRotation(held.restRotation);
  bone->SetPosition(Lerp(bone->position(), target.position, Clamp01(target.positionWeight)));
  bone->SetRotation(Quat::Slerp(bone->rotation(), target.rotation, target.rotationWeight));
  held.writtenPosition = bone->localPosition();
  held.writtenRotation = bone->localRotation();
  held.applied = true;
}

}  // namespace qh
