/*
 * Runs one object's state machine from a shared controller and lets the object's other components
 * and IK act on the result. Ensure is the common gate: parameter access, state queries and Advance
 * call it to get a running state that matches the assigned controller, while layerCount only looks
 * at what is there. Calls by hash id turn into calls by name, and those pass Check before they
 * touch the state. In a frame, Advance moves the state, calls the hooks, then ApplyIK lays the
 * goals stored by then over the bones. The last part describes the types for reflection and
 * registers them with the controller loader.
 */
#include "platform/animation/animator_component.h"

#include <bit>

#include "platform/animation/animation_component.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/camera_shaker.h"
#include "platform/animation/nav_mesh_agent.h"
#include "platform/animation/string_hash.h"
#include "platform/core/engine_log.h"
#include "platform/core/transform.h"

namespace qh {

namespace {

// Keeps every goal access inside goals_: a value outside the enumeration, such as 4 or -1, falls
// back to slot 0, the left foot.
std::size_t GoalIndex(AvatarIKGoal goal) {
  int i = static_cast<int>(goal);
  return static_cast<std::size_t>(i < 0 || i >= kAvatarIKGoalCount ? 0 : i);
}

// Checks all direct children before going deeper, then searches each child's subtree in turn. With
// duplicate names a direct child wins, but below that a deep match under the first child beats a
// shallower one under the second. The root itself is not a candidate.
GameObject* FindDescendant(const GameObject& root, std::string_view name) {
  for (auto& child : root.children())
    if (child->name == name) return child.get();
  for (auto& child : root.children())
    if (GameObject* found = FindDescendant(*child, name)) return found;
  return nullptr;
}

}  // namespace

// Uses the enumerator's value as its position in the name table, so the bones must stay numbered
// from 0 without gaps. A value outside the table gives an empty name, which GetBoneTransform turns
// into null.
std::string_view BoneName(HumanBodyBones bone) {
  int i = static_cast<int>(bone);
  const auto& names = EnumeratorsOf<HumanBodyBones>();
  return i >= 0 && i < static_cast<int>(names.size()) ? std::string_view(names[i].first) : std::string_view();
}

// Compares hashes, not text: for state "Open" in layer "Base", both "Open" and "Base.Open" match,
// the second through fullPathHash.
bool AnimatorStateInfo::IsName(std::string_view name) const {
  int hash = Animator::StringToHash(name);
  return hash == shortNameHash || hash == fullPathHash;
}

// Scripts compare against ints, so the hash is the same bits read as signed.
int Animator::StringToHash(std::string_view name) {
  return std::bit_cast<int>(anim::StringToHash(name));
}

// ----------------------------------------------------------------------------------------------------
// the running state

void Animator::Awake() {
  Ensure();
}

// Joining may create the system, but leaving only looks it up, so switching an animator off never
// adds one.
void Animator::OnActiveAndEnabledChanged(bool on) {
  if (on) {
    AnimationSystem::Of(engine()).Join(*this);
    return;
  }
  if (auto* system = engine().FindSystem<AnimationSystem>()) system->Leave(*this);
  // Drops the running state but keeps built_, so the next Ensure starts again from the
  // controller's defaults. That can happen while the animator is still off: a parameter set then
  // builds a fresh state, and switching on does not clear it.
  if (!keepAnimatorStateOnDisable) state_.reset();
}

// Returns the running state, building it when needed, or null when there is nothing to build from.
// Call it before using state_, since a disable or a cleared controller may have emptied it.
anim::AnimatorState* Animator::Ensure() {
  // Cleared on purpose: no controller. Gone with an unloaded scene: keep running what was built.
  if (!controller.assigned()) {
    state_.reset();
    built_.reset();
    return nullptr;
  }
  AnimatorControllerAsset* asset = controller.get();
  // Compares the controller objects, not their contents. Assigning a different one replaces the
  // state, so parameter values and current states go back to defaults; the same one leaves the
  // state running.
  if (asset && asset->controller && asset->controller != built_) {
    built_ = asset->controller;
    state_.emplace(built_);
  } else if (!state_ && built_) {
    // Reached when the state was dropped on disable. built_ shares ownership of the controller, so
    // this works even after its asset is gone.
    state_.emplace(built_);
  }
  return state_ ? &*state_ : nullptr;
}

const anim::AnimatorState* Animator::state() {
  return Ensure();
}

// When this returns true, state_ holds a value, which lets the accessors below use state_ directly
// after it.
bool Animator::Check(const std::string& name, anim::ParameterType type) {
  anim::AnimatorState* s = Ensure();
  if (s && s->HasParameter(name, type)) return true;
  if (!s) {
    if (!warnedNoController_)
      EngineError(engine(), "animator on \"" + gameObject().Path() + "\" has no controller; parameter \"" +
                                name + "\" ignored");
    warnedNoController_ = true;
    return false;
  }
  // Once per name: a script setting a missing parameter every frame would bury the log.
  if (!warned_.insert(name).second) return false;
  const anim::AnimatorController& c = *s->Controller();
  if (auto i = c.FindParameter(name))
    EngineError(engine(), "animator on \"" + gameObject().Path() + "\": parameter \"" + name + "\" is a " +
                              anim::ParameterTypeName(c.parameters[*i].type) + ", not a " +
                              anim::ParameterTypeName(type));
  else
    EngineError(engine(), "animator on \"" + gameObject().Path() + "\": no parameter \"" + name +
                              "\" in controller \"" + c.name + "\"");
  return false;
}

// Turns a hash id into the parameter's name by a linear search. The pointer refers into the
// controller that built_ keeps alive, so use it at once and do not store it. Unknown ids share
// warned_ with the names, under labels such as "#42".
const std::string* Animator::NameOf(int id) {
  anim::AnimatorState* s = Ensure();
  if (s)
    for (const anim::ParameterDef& p : s->Controller()->parameters)
      if (std::bit_cast<int>(p.hash) == id) return &p.name;
  std::string label = "#" + std::to_string(id);
  if (warned_.insert(label).second)
    EngineError(engine(), "animator on \"" + gameObject().Path() + "\": no parameter with hash " + label);
  return nullptr;
}

using PT = anim::ParameterType;

// The accessors by name share one pattern: Check first, then the state. A failed check makes a
// setter do nothing and a getter return false or 0.
void Animator::SetBool(const std::string& name, bool value) {
  if (Check(name, PT::Bool)) state_->SetBool(name, value);
}
bool Animator::GetBool(const std::string& name) {
  return Check(name, PT::Bool) && state_->GetBool(name);
}
void Animator::SetTrigger(const std::string& name) {
  if (Check(name, PT::Trigger)) state_->SetTrigger(name);
}
void Animator::ResetTrigger(const std::string& name) {
  if (Check(name, PT::Trigger)) state_->ResetTrigger(name);
}
void Animator::SetFloat(const std::string& name, float value) {
  if (Check(name, PT::Float)) state_->SetFloat(name, value);
}
float Animator::GetFloat(const std::string& name) {
  return Check(name, PT::Float) ? state_->GetFloat(name) : 0.f;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (Check(name, PT::Int)) state_->SetInteger(name, value);
}
int Animator::GetInteger(const std::string& name) {
  return Check(name, PT::Int) ? state_->GetInteger(name) : 0;
}

// The overloads by id only find the name and hand over to the ones above, so a parameter of the
// wrong type is still caught and logged there.
void Animator::SetBool(int id, bool value) {
  if (auto* n = NameOf(id)) SetBool(*n, value);
}
bool Animator::GetBool(int id) {
  auto* n = NameOf(id);
  return n && GetBool(*n);
}
void Animator::SetTrigger(int id) {
  if (auto* n = NameOf(id)) SetTrigger(*n);
}
void Animator::ResetTrigger(int id) {
  if (auto* n = NameOf(id)) ResetTrigger(*n);
}
void Animator::SetFloat(int id, float value) {
  if (auto* n = NameOf(id)) SetFloat(*n, value);
}
float Animator::GetFloat(int id) {
  auto* n = NameOf(id);
  return n ? GetFloat(*n) : 0.f;
}
void Animator::SetInteger(int id, int value) {
  if (auto* n = NameOf(id)) SetInteger(*n, value);
}
int Animator::GetInteger(int id) {
  auto* n = NameOf(id);
  return n ? GetInteger(*n) : 0;
}

// ----------------------------------------------------------------------------------------------------
// layers

int Animator::layerCount() const {
  return state_ ? static_cast<int>(state_->LayerCount()) : 0;
}

// A bad layer, or an animator without a controller, is logged and yields the default info, with
// zero hashes and times.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
  AnimatorStateInfo info;
  anim::AnimatorState* s = Ensure();
  if (!s || layer < 0 || static_cast<std::size_t>(layer) >= s->LayerCount()) {
    EngineError(engine(),
                "animator on \"" + gameObject().Path() + "\" has no layer " + std::to_string(layer));
    return info;
  }
  auto l = static_cast<std::size_t>(layer);
  // The range check above makes this dereference valid, as CurrentState gives null only for a
  // layer that is out of range.
  const anim::StateDef& state = *s->CurrentState(l);
  info.shortNameHash = std::bit_cast<int>(state.hash);
  info.fullPathHash = StringToHash(s->Controller()->layers[l].name + "." + state.name);
  info.normalizedTime = s->NormalizedTime(l);
  info.length = state.length;
  info.loop = state.loop;
  return info;
}

// Negative layers are refused before the cast, which would turn -1 into a huge index. Layers past
// the end give an empty name without a log entry, unlike GetCurrentAnimatorStateInfo.
std::string Animator::GetCurrentStateName(int layer) {
  anim::AnimatorState* s = Ensure();
  return s && layer >= 0 ? std::string(s->CurrentStateName(static_cast<std::size_t>(layer))) : std::string();
}

// ----------------------------------------------------------------------------------------------------
// the pass

void Animator::Advance(float dt) {
  if (anim::AnimatorState* s = Ensure()) {
    // Copied every pass because speed is a plain field that can change at any time, and a rebuilt
    // state starts again at speed 1.
    s->SetSpeed(speed);
    s->Update(dt);
  }
  // Every enabled component of the object hears the hooks, as scripts that take over root motion or place
  // hands and feet expect; one whose class overrides neither drops out after its first call. A hook may
  // switch a listener, or this animator, off; that ends its calls.
  constexpr uint8_t kMissingBoth = Component::kMissingAnimatorMove | Component::kMissingAnimatorIK;
  // The list is taken before any hook runs, so a hook that adds or removes components cannot
  // disturb the loops. A component is left out only when both missing bits are set; with one set
  // it still hears the other hook.
  listeners_.clear();
  for (auto& c : gameObject().components())
    if (c.get() != this && (c->missingHooks_ & kMissingBoth) != kMissingBoth)
      listeners_.emplace_back(c.get());
  auto heard = [&](const Ref<Component>& r, uint8_t missing) -> Component* {
    Component* c = r.get();
    return c && !(c->missingHooks_ & missing) && c->isActiveAndEnabled() && isActiveAndEnabled() ? c
                                                                                                 : nullptr;
  };
  for (auto& r : listeners_)
    if (Component* c = heard(r, Component::kMissingAnimatorMove)) c->OnAnimatorMove();
  // Read after the move hooks, since one of them may have switched this animator off and dropped
  // its state. The count is then 0, and neither the IK hooks nor ApplyIK run.
  int layers = state_ ? static_cast<int>(state_->LayerCount()) : 0;
  for (int layer = 0; layer < layers; ++layer)
    for (auto& r : listeners_)
      if (Component* c = heard(r, Component::kMissingAnimatorIK)) c->OnAnimatorIK(layer);
  if (layers > 0 && isActiveAndEnabled()) ApplyIK();
}

void Animator::ApplyIK() {
  // Most animators never use IK: without a weight, and nothing laid over a bone, there is no bone to find.
  bool weighted = lookAt_.weight * lookAt_.head > 0;
  for (const Goal& goal : goals_)
    weighted = weighted || goal.positionWeight > 0 || goal.rotationWeight > 0;
  // Holding keeps the work going after the weights drop to zero, so that ikPose_ still receives
  // the zero weights for the bones it has changed.
  if (!weighted && !ikPose_.Holding()) return;
  // Must keep the order of AvatarIKGoal, because g indexes both this table and goals_: goal 2 is
  // LeftHand, and so is the third entry here.
  constexpr std::array<HumanBodyBones, kAvatarIKGoalCount> kEndBones{
      HumanBodyBones::LeftFoot, HumanBodyBones::RightFoot, HumanBodyBones::LeftHand,
      HumanBodyBones::RightHand};
  for (int g = 0; g < kAvatarIKGoalCount; ++g) {
    const Goal& goal = goals_[static_cast<size_t>(g)];
    // Each goal keeps its own slot in ikPose_, numbered like the goal. A bone that was not found
    // is passed on as null.
    ikPose_.Apply(g, GetBoneTransform(kEndBones[static_cast<size_t>(g)]),
                  {goal.position, goal.rotation, goal.positionWeight, goal.rotationWeight});
  }
  Transform* head = GetBoneTransform(HumanBodyBones::Head);
  IKPose::Target look;
  if (head) {
    const Vec3 towards = lookAt_.position - head->position();
    // A target closer than about 0.00001 units to the head gives no usable direction, so look
    // keeps its default values.
    if (towards.SqrLength() > 1e-10f) {
      look.rotation = Quat::LookRotation(towards);
      // The two weights multiply: an overall weight of 0.5 with a head weight of 0.5 turns the
      // head with weight 0.25.
      look.rotationWeight = lookAt_.weight * lookAt_.head;
    }
  }
  // The look-at uses the slot after the four goals, index 4.
  ikPose_.Apply(kAvatarIKGoalCount, head, look);
}

// ----------------------------------------------------------------------------------------------------
// IK and bones

void Animator::SetIKPosition(AvatarIKGoal goal, const Vec3& position) {
  goals_[GoalIndex(goal)].position = position;
}
// Weights are clamped when stored, so 1.5 reads back as 1 and ApplyIK can rely on the range 0 to
// 1. Positions and rotations are stored as given.
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  goals_[GoalIndex(goal)].positionWeight = Clamp01(weight);
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quat& rotation) {
  goals_[GoalIndex(goal)].rotation = rotation;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  goals_[GoalIndex(goal)].rotationWeight = Clamp01(weight);
}
Vec3 Animator::GetIKPosition(AvatarIKGoal goal) const {
  return goals_[GoalIndex(goal)].position;
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
  return goals_[GoalIndex(goal)].positionWeight;
}
Quat Animator::GetIKRotation(AvatarIKGoal goal) const {
  return goals_[GoalIndex(goal)].rotation;
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
  return goals_[GoalIndex(goal)].rotationWeight;
}
void Animator::SetLookAtPosition(const Vec3& position) {
  lookAt_.position = position;
}
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
  lookAt_.weight = Clamp01(weight);
  lookAt_.body = Clamp01(bodyWeight);
  lookAt_.head = Clamp01(headWeight);
  lookAt_.eyes = Clamp01(eyesWeight);
  lookAt_.clamp = Clamp01(clampWeight);
}

// Starts from the bone's own name and lets boneMap replace it; if a bone is mapped twice, the last
// entry wins. A mapping to an empty name gives null. The hierarchy is searched on each call, so
// renamed or moved children are picked up, at the cost of a walk.
Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  std::string_view name = BoneName(bone);
  for (const BoneMapping& m : boneMap)
    if (m.bone == bone) name = m.name;
  if (name.empty()) return nullptr;
  GameObject* found = FindDescendant(gameObject(), name);
  return found ? &found->transform() : nullptr;
}

// ----------------------------------------------------------------------------------------------------
// reflection

void AnimatorControllerAsset::Describe(TypeBuilder<AnimatorControllerAsset>&) {}

void BoneMapping::Describe(TypeBuilder<BoneMapping>& t) {
  t.Field("bone", &BoneMapping::bone).Field("name", &BoneMapping::name);
}

void IKGoalReading::Describe(TypeBuilder<IKGoalReading>& t) {
  t.Field("position", &IKGoalReading::position)
      .Field("positionWeight", &IKGoalReading::positionWeight)
      .Field("rotation", &IKGoalReading::rotation)
      .Field("rotationWeight", &IKGoalReading::rotationWeight);
}

void IKReading::Describe(TypeBuilder<IKReading>& t) {
  t.Field("LeftHand", &IKReading::LeftHand)
      .Field("RightHand", &IKReading::RightHand)
      .Field("LeftFoot", &IKReading::LeftFoot)
      .Field("RightFoot", &IKReading::RightFoot);
}

void LookAtReading::Describe(TypeBuilder<LookAtReading>& t) {
  t.Field("position", &LookAtReading::position).Field("weight", &LookAtReading::weight);
}

IKReading Animator::ikReading() const {
  auto goal = [this](AvatarIKGoal g) {
    const Goal& s = goals_[GoalIndex(g)];
    return IKGoalReading{s.position, s.positionWeight,
                         Vec4{s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w}, s.rotationWeight};
  };
  // Filled by position, so the order follows the members of IKReading, hands first, and not the
  // enumeration, which starts with the feet.
  return {goal(AvatarIKGoal::LeftHand), goal(AvatarIKGoal::RightHand), goal(AvatarIKGoal::LeftFoot),
          goal(AvatarIKGoal::RightFoot)};
}

AnimatorParameterValues Animator::parameterValues() const {
  AnimatorParameterValues out;
  // The cast is needed because Ensure may build the state. Reading the parameters of an animator
  // whose state was dropped therefore creates a new one with default values.
  const anim::AnimatorState* s = const_cast<Animator*>(this)->Ensure();
  if (!s) return out;
  for (const anim::ParameterDef& p : s->Controller()->parameters) {
    switch (p.type) {
      case anim::ParameterType::Bool:
        out.values.emplace_back(p.name, Value(s->GetBool(p.name)));
        break;
      case anim::ParameterType::Trigger:
        // Only looks at the trigger; reading it here does not use it up.
        out.values.emplace_back(p.name, Value(s->IsTriggerSet(p.name)));
        break;
      case anim::ParameterType::Float:
        out.values.emplace_back(p.name, Value(s->GetFloat(p.name)));
        break;
      case anim::ParameterType::Int:
        out.values.emplace_back(p.name, Value(s->GetInteger(p.name)));
        break;
    }
  }
  return out;
}

// The casts choose the overloads that take a name, since a bare &A::SetBool could also mean the
// one that takes a hash id.
void Animator::Describe(TypeBuilder<Animator>& t) {
  using A = Animator;
  t.Field("controller", &A::controller)
      .Field("speed", &A::speed)
      .Field("applyRootMotion", &A::applyRootMotion)
      .Field("keepAnimatorStateOnDisable", &A::keepAnimatorStateOnDisable)
      .Field("boneMap", &A::boneMap)
      .ReadOnly("layerCount", &A::layerCount)
      .ReadOnly("stateName", &A::stateName)
      .ReadOnly("parameters", &A::parameterValues)
      .ReadOnly("ik", &A::ikReading)
      .ReadOnly("lookAt", &A::lookAtReading)
      .Operation("SetBool", static_cast<void (A::*)(const std::string&, bool)>(&A::SetBool))
      .Operation("GetBool", static_cast<bool (A::*)(const std::string&)>(&A::GetBool))
      .Operation("SetTrigger", static_cast<void (A::*)(const std::string&)>(&A::SetTrigger))
      .Operation("ResetTrigger", static_cast<void (A::*)(const std::string&)>(&A::ResetTrigger))
      .Operation("SetFloat", static_cast<void (A::*)(const std::string&, float)>(&A::SetFloat))
      .Operation("GetFloat", static_cast<float (A::*)(const std::string&)>(&A::GetFloat))
      .Operation("SetInteger", static_cast<void (A::*)(const std::string&, int)>(&A::SetInteger))
      .Operation("GetInteger", static_cast<int (A::*)(const std::string&)>(&A::GetInteger))
      .Operation("GetCurrentStateName", &A::GetCurrentStateName);
}

void RegisterAnimationTypes() {
  RegisterEnum<HumanBodyBones>();
  RegisterEnum<AvatarIKGoal>();
  RegisterType<BoneMapping>();
  RegisterType<IKGoalReading>();
  RegisterType<IKReading>();
  RegisterType<LookAtReading>();
  RegisterType<AnimatorControllerAsset>();
  RegisterType<Animator>();
  RegisterType<AnimationClipEntry>();
  RegisterType<Animation>();
  RegisterType<NavMeshAgent>();
  RegisterType<CameraShaker>();
  // Teaches the asset system to load the "animators" block, whose entries are referred to as
  // "animator:NAME". A malformed entry gives a null asset and the parser's message in error; a
  // good one becomes an asset whose controller is shared, read-only, by the animators using it.
  AssetKinds::Get().Register(
      {"animators", "animator", [](const std::string& name, const nlohmann::json& entry, std::string& error) {
         anim::AnimatorControllerResult parsed = anim::ParseAnimatorController(name, entry);
         if (!parsed.ok()) {
           error = parsed.error;
           return std::unique_ptr<Asset>();
         }
         auto asset = std::make_unique<AnimatorControllerAsset>();
         asset->name = name;
         asset->controller = std::move(parsed.controller);
         return std::unique_ptr<Asset>(std::move(asset));
       }});
}

}  // namespace qh
