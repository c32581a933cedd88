#pragma once
// The engine face of an animator: a component that runs one object's anim::AnimatorState from a controller
// asset, calls the object's root-motion and IK hooks, and finds humanoid bones among its children.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_state.h"
#include "platform/animation/ik_pose.h"
#include "platform/core/describe.h"
#include "platform/scene/assets.h"

namespace qh {

// One entry of the scene file's "animators" block, referred to as "animator:NAME".
class AnimatorControllerAsset : public Asset {
  QH_OBJECT(AnimatorControllerAsset, Asset)
 public:
  std::shared_ptr<const anim::AnimatorController> controller;
  static void Describe(TypeBuilder<AnimatorControllerAsset>& t);
};

QH_ENUM(AvatarIKGoal, LeftFoot, RightFoot, LeftHand, RightHand)
inline constexpr int kAvatarIKGoalCount = 4;

QH_ENUM(HumanBodyBones, Hips, Spine, Chest, UpperChest, Neck, Head, Jaw, LeftEye, RightEye, LeftShoulder,
        RightShoulder, LeftUpperArm, RightUpperArm, LeftLowerArm, RightLowerArm, LeftHand, RightHand,
        LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg, LeftFoot, RightFoot, LeftToes, RightToes)
std::string_view BoneName(HumanBodyBones bone);

// A bone whose child object is not named like the bone ("mixamorig:Head" for Head).
struct BoneMapping {
  QH_RECORD(BoneMapping)
  HumanBodyBones bone = HumanBodyBones::Hips;
  std::string name;
  static void Describe(TypeBuilder<BoneMapping>& t);
};

// Where one layer stands, as scripts ask it.
struct AnimatorStateInfo {
  int shortNameHash = 0;  // StringToHash of the state's name
  int fullPathHash = 0;   // StringToHash of "Layer.State"
  float normalizedTime = 0;
  float length = 0;
  bool loop = false;
  // True for the state's own name or its "Layer.State" path.
  bool IsName(std::string_view name) const;
};

// What scripts read of the animator's IK: `ik.LeftHand.position`, `ik.RightFoot.rotationWeight`, ...
// Rotations read as quaternions [x, y, z, w].
struct IKGoalReading {
  QH_RECORD(IKGoalReading)
  Vec3 position{};
  float positionWeight = 0;
  Vec4 rotation{0, 0, 0, 1};
  float rotationWeight = 0;
  static void Describe(TypeBuilder<IKGoalReading>& t);
};
struct IKReading {
  QH_RECORD(IKReading)
  IKGoalReading LeftHand, RightHand, LeftFoot, RightFoot;
  static void Describe(TypeBuilder<IKReading>& t);
};
struct LookAtReading {
  QH_RECORD(LookAtReading)
  Vec3 position{};
  float weight = 0;
  static void Describe(TypeBuilder<LookAtReading>& t);
};
// The parameters by name, each of its own type (a trigger reads true while set): `parameters.Open`. The names
// come from the controller, so the record has no class table.
struct AnimatorParameterValues {
  ValueRecord values;
};
template <>
struct ValueTraits<AnimatorParameterValues> {
  static TypeDesc Desc() { return {Kind::Record}; }
  static Value To(const AnimatorParameterValues& p) { return Value(p.values); }
  static std::string From(const Value&, AnimatorParameterValues&) {
    return "the parameters are set through SetBool, SetFloat, SetInteger and SetTrigger";
  }
};

class Animator : public Behaviour {
  QH_OBJECT(Animator, Behaviour)
 public:
  Ref<AnimatorControllerAsset> controller;
  float speed = 1;
  bool applyRootMotion = false;
  // Off (the default): switching the animator off sends it back to its default states and parameters.
  bool keepAnimatorStateOnDisable = false;
  std::vector<BoneMapping> boneMap;

  static int StringToHash(std::string_view name);

  // Unknown names (or a parameter of another type) are logged once per name and change nothing.
  void SetBool(const std::string& name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(const std::string& name);
  bool GetBool(int id);
  void SetTrigger(const std::string& name);
  void SetTrigger(int id);
  void ResetTrigger(const std::string& name);
  void ResetTrigger(int id);
  void SetFloat(const std::string& name, float value);
  void SetFloat(int id, float value);
  float GetFloat(const std::string& name);
  float GetFloat(int id);
  void SetInteger(const std::string& name, int value);
  void SetInteger(int id, int value);
  int GetInteger(const std::string& name);
  int GetInteger(int id);

  int layerCount() const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
  std::string GetCurrentStateName(int layer);
  // The base layer's current state, for scripts and scenario checks.
  std::string stateName() const { return const_cast<Animator*>(this)->GetCurrentStateName(0); }

  // IK goals and look-at, as the object's OnAnimatorIK sets them; kept until changed.
  void SetIKPosition(AvatarIKGoal goal, const Vec3& position);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotation(AvatarIKGoal goal, const Quat& rotation);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  Vec3 GetIKPosition(AvatarIKGoal goal) const;
  float GetIKPositionWeight(AvatarIKGoal goal) const;
  Quat GetIKRotation(AvatarIKGoal goal) const;
  float GetIKRotationWeight(AvatarIKGoal goal) const;
  void SetLookAtPosition(const Vec3& position);
  void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                       float clampWeight = 0.5f);
  struct LookAt {
    Vec3 position{};
    float weight = 0, body = 0, head = 1, eyes = 0, clamp = 0.5f;
  };
  const LookAt& lookAt() const { return lookAt_; }
  IKReading ikReading() const;
  LookAtReading lookAtReading() const { return {lookAt_.position, lookAt_.weight}; }
  AnimatorParameterValues parameterValues() const;

  // The child object (searched through the whole hierarchy below) named like the bone or as boneMap says.
  Transform* GetBoneTransform(HumanBodyBones bone) const;

  // The running state; null without a controller.
  const anim::AnimatorState* state();

  // The animation system's pass: advance, then the object's OnAnimatorMove, then OnAnimatorIK per layer,
  // then the goals and the look-at laid over the bones.
  void Advance(float dt);

  static void Describe(TypeBuilder<Animator>& t);

 protected:
  void Awake() override;
  void OnActiveAndEnabledChanged(bool on) override;

 private:
  struct Goal {
    Vec3 position{};
    Quat rotation{};
    float positionWeight = 0, rotationWeight = 0;
  };
  anim::AnimatorState* Ensure();
  // Whether a running state has that parameter; logs why not (once per name).
  bool Check(const std::string& name, anim::ParameterType type);
  const std::string* NameOf(int id);

  std::optional<anim::AnimatorState> state_;
  std::shared_ptr<const anim::AnimatorController> built_;
  void ApplyIK();

  std::array<Goal, kAvatarIKGoalCount> goals_{};
  LookAt lookAt_;
  IKPose ikPose_;
  std::vector<Ref<Component>> listeners_;  // kept to spare an allocation per pass
  std::set<std::string, std::less<>> warned_;
  bool warnedNoController_ = false;
};

// Registers the animator's asset kind and the animation classes and enumerations.
void RegisterAnimationTypes();

}  // namespace qh
