/*
 * Checks the animator component inside a running engine, from parameters and layers to script
 * hooks, IK goals and bone lookup. The fixture parses a door controller through the asset
 * registry, stores it, and hangs it on objects that are woken after their fields are set. Frames
 * then drive the state machine, and small probe scripts write the hooks they receive to a shared
 * journal. The last part calls Advance directly on a hand and a head, to check how goals are
 * blended over the pose beneath them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/animation/animation_system.h"
#include "platform/animation/animator_component.h"
#include "platform/core/by_name.h"
#include "platform/core/test_support.h"
#include "platform/services/debug_log.h"

namespace qh::test {
namespace {

// A door on the base layer and a face that blinks on a second layer.
const char* kDoor = R"({
  "parameters": { "Open": "bool", "Slam": "trigger", "Speed": "float", "Mode": "int" },
  "layers": [
    { "name": "Base", "default": "Closed",
      "states": { "Closed": { "length": 1, "loop": true }, "Opening": 0.5, "Open": 1 },
      "transitions": [ { "from": "Closed", "to": "Opening", "conditions": [ ["Open", "true"] ] },
                       { "from": "Opening", "to": "Open", "exitTime": 1.0 },
                       { "from": "any", "to": "Closed", "conditions": [ ["Slam", "trigger"] ] } ] },
    { "name": "Face", "default": "Idle", "states": { "Idle": 0, "Blink": 0.25 },
      "transitions": [ { "from": "Idle", "to": "Blink", "conditions": [ ["Mode", "equals", 1] ] } ] } ] })";

constexpr double kDt = 0.125;  // exact in binary, so frame counts land on state lengths exactly

// Hears the animator's hooks and sets IK goals the way a hand-placing script does.
class IkProbe : public Behaviour {
  QH_OBJECT(IkProbe, Behaviour)
 public:
  static void Describe(TypeBuilder<IkProbe>&) {}

 protected:
  // Does not call the base version, which is what keeps the hook coming every frame;
  // DeferringProbe shows the other way.
  void OnAnimatorMove() override { Journal().push_back("move"); }
  void OnAnimatorIK(int layer) override {
    Journal().push_back("ik" + std::to_string(layer));
    Animator* a = GetComponent<Animator>();
    // The hook runs once per layer, and the goals belong to the animator rather than to a layer,
    // so setting them on the first one is enough.
    if (layer == 0) {
      a->SetIKPosition(AvatarIKGoal::RightHand, {1, 2, 3});
      a->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.5f);
      a->SetIKRotation(AvatarIKGoal::LeftFoot, Quat::Euler({0, 90, 0}));
      a->SetIKRotationWeight(AvatarIKGoal::LeftFoot, 3);  // past full weight
      a->SetLookAtPosition({0, 1.7f, 4});
      // The head weight is left out here, and the test relies on it then being 1.
      a->SetLookAtWeight(0.8f, 0.1f);
    }
  }
};

// Takes over root motion only.
class MoveProbe : public Behaviour {
  QH_OBJECT(MoveProbe, Behaviour)
 public:
  static void Describe(TypeBuilder<MoveProbe>&) {}

 protected:
  // OnAnimatorIK is not overridden, so for this class the IK hook ends up in the base while the
  // move hook stays its own.
  void OnAnimatorMove() override { Journal().push_back("moveOnly"); }
};

// Hears each hook and then leaves it to the default, as a class without the hook would.
class DeferringProbe : public Behaviour {
  QH_OBJECT(DeferringProbe, Behaviour)
 public:
  static void Describe(TypeBuilder<DeferringProbe>&) {}

 protected:
  void OnAnimatorMove() override {
    Journal().push_back("deferredMove");
    // Reaching the base version marks the hook as not handled, and the animator then stops sending
    // it. The journal line above is therefore written once, however many frames follow.
    Behaviour::OnAnimatorMove();
  }
  void OnAnimatorIK(int layer) override {
    Journal().push_back("deferredIk");
    Behaviour::OnAnimatorIK(layer);
  }
};

struct AnimatorTest : EngineFixture {
  // The members declared below, error among them, are already initialised when this body runs, so
  // the parser can write its message there.
  AnimatorTest() {
    RegisterType<IkProbe>();
    RegisterType<MoveProbe>();
    RegisterType<DeferringProbe>();
    auto parsed =
        AssetKinds::Get().ByBlockKey("animators")->parse("door", nlohmann::json::parse(kDoor), error);
    EXPECT_TRUE(parsed) << error;
    // The store takes over the parsed asset; door is a plain pointer into it and owns nothing.
    door = &AssetStore::Of(engine).Add("animator", std::move(parsed));
  }
  // As the scene loader does it: fields set on an inactive object, then it wakes.
  Animator& MakeAnimator(GameObject*& object) {
    // The parameter is an out value: whatever the caller passed is replaced by the new object.
    object = &engine.CreateObject("door");
    object->SetActive(false);
    Animator& a = object->AddComponent<Animator>();
    // The store hands back the general asset type, and the cast gives null if the asset is of
    // another kind.
    a.controller = dynamic_cast<AnimatorControllerAsset*>(door);
    object->SetActive(true);
    return a;
  }
  std::string State(Animator& a, int layer = 0) { return a.GetCurrentStateName(layer); }
  std::string error;
  Asset* door = nullptr;
};

TEST_F(AnimatorTest, ParametersDriveTransitionsOverFramesAtScaledTimeTimesSpeed) {
  struct Case {
    float speed, timeScale;
    int framesInOpening;  // Opening lasts 0.5 s and leaves at normalised time 1
  };
  // Frames in Opening are 0.5 / (0.125 * speed * time scale). Speed 2 gives 0.5 / 0.25 = 2, time
  // scale 0.5 gives 0.5 / 0.0625 = 8, and speed 0.5 with time scale 2 cancel out to 4.
  for (Case c : {Case{1, 1, 4}, Case{2, 1, 2}, Case{1, 0.5f, 8}, Case{0.5f, 2, 4}}) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + ", time scale " + std::to_string(c.timeScale));
    engine.SetTimeScale(c.timeScale);
    GameObject* o = nullptr;
    Animator& a = MakeAnimator(o);
    a.speed = c.speed;
    Frames(1, kDt);
    EXPECT_EQ(State(a), "Closed");
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f * c.speed * c.timeScale);

    Value args[] = {"Open", true};
    ASSERT_TRUE(CallOperation(a, "SetBool", args).ok()) << "the name scene bindings use";
    Frames(1, kDt);
    ASSERT_EQ(State(a), "Opening");
    // The frame that entered Opening added no time to it, so one frame short of the count leaves 1
    // - 1/n: with four frames that is 0.75.
    Frames(c.framesInOpening - 1, kDt);
    AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Opening"));
    EXPECT_TRUE(info.IsName("Base.Opening"));
    EXPECT_FALSE(info.IsName("Open"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Opening"));
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_FALSE(info.loop);
    EXPECT_FLOAT_EQ(info.normalizedTime, 1.f - 1.f / static_cast<float>(c.framesInOpening));
    Frames(1, kDt);
    EXPECT_EQ(State(a), "Open");

    a.SetTrigger("Slam");
    Frames(1, kDt);
    EXPECT_EQ(State(a), "Closed") << "the trigger fired the any-state transition";
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).loop) << "Closed loops";
    // One transition per frame: the slam spent the last frame on reaching Closed, and the bool
    // takes the door out again on this one.
    Frames(1, kDt);
    EXPECT_EQ(State(a), "Opening") << "Open is still set, and the trigger was used up";
    // The object goes before the next case, with one frame to let the destruction run its course.
    // The time scale belongs to the engine and would carry over, so each case sets its own.
    engine.Destroy(o);
    Frames(1, kDt);
  }
}

TEST_F(AnimatorTest, LayersRunOnTheirOwnParametersAndHashIdsWork) {
  GameObject* o = nullptr;
  Animator& a = MakeAnimator(o);
  // Mode satisfies just the Face layer's condition. Base waits for Open and stays put, though both
  // layers read the same set of parameters.
  a.SetInteger(Animator::StringToHash("Mode"), 1);
  EXPECT_EQ(a.GetInteger("Mode"), 1);
  Frames(1, kDt);
  EXPECT_EQ(State(a, 0), "Closed");
  EXPECT_EQ(State(a, 1), "Blink");
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(1).IsName("Face.Blink"));
  a.SetFloat("Speed", 2.5f);
  EXPECT_FLOAT_EQ(a.GetFloat(Animator::StringToHash("Speed")), 2.5f);
}

TEST_F(AnimatorTest, MissingOrMistypedParametersAreLoggedOnceAndChangeNothing) {
  GameObject* o = nullptr;
  Animator& a = MakeAnimator(o);
  // Six bad calls give two errors, as a repeated complaint about the same parameter is logged the
  // first time only.
  for (int i = 0; i < 3; ++i) {
    a.SetBool("Opn", true);
    a.SetFloat("Open", 1);  // a bool, not a float
  }
  EXPECT_FALSE(a.GetBool("Open"));
  ASSERT_EQ(log.ErrorCount(), 2u);
  EXPECT_EQ(log.Lines()[0].text, "animator on \"door\": no parameter \"Opn\" in controller \"door\"");
  EXPECT_EQ(log.Lines()[1].text, "animator on \"door\": parameter \"Open\" is a bool, not a float");
  a.GetCurrentAnimatorStateInfo(7);
  EXPECT_EQ(log.ErrorCount(), 3u) << "a layer that does not exist";
}

TEST_F(AnimatorTest, HooksGetEveryLayerAndIkGoalsAreRecorded) {
  GameObject* o = nullptr;
  Animator& a = MakeAnimator(o);
  o->AddComponent<IkProbe>();
  o->AddComponent<IkProbe>().SetEnabled(false);  // a switched-off script hears nothing
  // In each frame the move hook comes first, then the IK hook for layer 0 and layer 1.
  Frames(2, kDt);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"move", "ik0", "ik1", "move", "ik0", "ik1"}));

  EXPECT_EQ(a.GetIKPosition(AvatarIKGoal::RightHand), (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(a.GetIKPositionWeight(AvatarIKGoal::RightHand), 0.5f);
  EXPECT_FLOAT_EQ(a.GetIKPositionWeight(AvatarIKGoal::LeftHand), 0) << "goals are kept apart";
  EXPECT_EQ(a.GetIKRotation(AvatarIKGoal::LeftFoot), Quat::Euler({0, 90, 0}));
  EXPECT_FLOAT_EQ(a.GetIKRotationWeight(AvatarIKGoal::LeftFoot), 1) << "weights stop at full";
  EXPECT_EQ(a.lookAt().position, (Vec3{0, 1.7f, 4}));
  EXPECT_FLOAT_EQ(a.lookAt().weight, 0.8f);
  EXPECT_FLOAT_EQ(a.lookAt().body, 0.1f);
  EXPECT_FLOAT_EQ(a.lookAt().head, 1) << "the head follows fully unless told otherwise";
}

TEST_F(AnimatorTest, HooksAClassLeavesToTheDefaultAreHeardOnceOnly) {
  GameObject* o = nullptr;
  MakeAnimator(o);
  o->AddComponent<DeferringProbe>();
  o->AddComponent<MoveProbe>();
  o->AddComponent<IkProbe>();
  Frames(3, kDt);
  // Counts over the whole journal, since three scripts write to it and their order among each
  // other is not what is tested.
  auto heard = [](const std::string& what) { return std::count(Journal().begin(), Journal().end(), what); };
  EXPECT_EQ(heard("deferredMove"), 1);
  EXPECT_EQ(heard("deferredIk"), 1) << "not even for the second layer";
  EXPECT_EQ(heard("moveOnly"), 3) << "its own hook every frame, though it leaves IK to the default";
  EXPECT_EQ(heard("move"), 3);
  EXPECT_EQ(heard("ik0"), 3);
  EXPECT_EQ(heard("ik1"), 3);
}

TEST_F(AnimatorTest, SwitchedOffAnimatorsStandStill) {
  struct Case {
    const char* how;
    bool deactivateObject;
    bool keepState;
  };
  for (Case c : {Case{"object deactivated", true, true}, Case{"component disabled", false, true},
                 Case{"object deactivated, state not kept", true, false}}) {
    SCOPED_TRACE(c.how);
    // The journal is shared between the cases, and hooks from the one before would otherwise still
    // be in it.
    Journal().clear();
    GameObject* o = nullptr;
    Animator& a = MakeAnimator(o);
    a.keepAnimatorStateOnDisable = c.keepState;
    o->AddComponent<IkProbe>();
    a.SetBool("Open", true);
    // The first frame enters Opening at time 0, the second adds 0.125 s of its 0.5 s, which gives
    // the 0.25 expected further down.
    Frames(2, kDt);  // into Opening, 0.125 s in
    ASSERT_EQ(State(a), "Opening");
    // The argument is the new state: off(false) switches off, off(true) switches on again. Either
    // the whole object or the animator alone is switched.
    auto off = [&](bool on) { c.deactivateObject ? o->SetActive(on) : a.SetEnabled(on); };
    off(false);
    std::size_t heard = Journal().size();
    Frames(10, kDt);
    EXPECT_EQ(Journal().size(), heard) << "no hooks while off";
    off(true);
    if (c.keepState) {
      EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f) << "no time passed while off";
      Frames(1, kDt);
      EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f) << "and it runs again";
    } else {
      // Both resets matter together: if Open had stayed true, the next frame would lead straight
      // back into Opening.
      EXPECT_EQ(State(a), "Closed") << "back to the default state";
      EXPECT_FALSE(a.GetBool("Open")) << "and the default parameters";
    }
    engine.Destroy(o);
    Frames(1, kDt);
  }
  ASSERT_NE(engine.FindSystem<AnimationSystem>(), nullptr);
  EXPECT_EQ(engine.FindSystem<AnimationSystem>()->animatorCount(), 0u) << "destroyed animators leave";
}

TEST_F(AnimatorTest, BonesAreChildrenNamedLikeTheBoneOrAsMapped) {
  GameObject* o = nullptr;
  Animator& a = MakeAnimator(o);
  GameObject& hips = engine.CreateObject("Hips", &engine.CreateObject("Armature", o));
  GameObject& head = engine.CreateObject("Head", &engine.CreateObject("Spine", &hips));
  // The name carries a rig prefix and so does not match the bone's own name; it is found only
  // after the map below names it.
  GameObject& rigHand = engine.CreateObject("mixamorig:LeftHand", &hips);
  EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::Hips), &hips.transform());
  EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::Head), &head.transform()) << "found at any depth";
  EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::RightHand), nullptr);
  EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::LeftHand), nullptr);
  // The lookup for this bone has just failed, and that failure is not remembered: the new entry
  // counts from the next call on.
  a.boneMap.push_back({HumanBodyBones::LeftHand, "mixamorig:LeftHand"});
  EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::LeftHand), &rigHand.transform());
}

// The default state "Up" is not among the states, which is enough for the parser to return nothing
// and explain itself in why.
TEST_F(AnimatorTest, AControllerThatDoesNotParseIsRefusedWithItsName) {
  std::string why;
  auto bad =
      AssetKinds::Get()
          .ByRefPrefix("animator")
          ->parse("lift",
                  nlohmann::json::parse(R"({"parameters": {}, "layers": [{"name": "Base", "default": "Up",
        "states": {"Down": 1}}]})"),
                  why);
  EXPECT_EQ(bad, nullptr);
  EXPECT_NE(why.find("\"lift\""), std::string::npos) << why;
}

}  // namespace
}  // namespace qh::test

namespace qh::test {
namespace {

// Adds bones under the animated object by their plain names, so no bone map is needed. The hand
// hangs on the lower arm and rests at (0.5 + 0.3, 1.4, 0) = (0.8, 1.4, 0); the head sits at height
// 1.7.
struct IKBones : AnimatorTest {
  GameObject* object = nullptr;
  Animator* animator = nullptr;
  Transform* hand = nullptr;
  Transform* head = nullptr;
  IKBones() {
    animator = &MakeAnimator(object);
    GameObject& arm = engine.CreateObject("LeftLowerArm", object);
    arm.transform().SetLocalPosition({0.5f, 1.4f, 0});
    hand = &engine.CreateObject("LeftHand", &arm).transform();
    hand->SetLocalPosition({0.3f, 0, 0});
    head = &engine.CreateObject("Head", object).transform();
    head->SetLocalPosition({0, 1.7f, 0});
  }
};

TEST_F(IKBones, GoalsMoveTheirEndBonesByTheirWeightsAndLetGoBackToThePoseUnder) {
  struct Case {
    float weight;
    Vec3 expected;
  };
  const Vec3 rest{0.8f, 1.4f, 0}, goal{0.8f, 1.4f, 1};
  // The order counts. Weight 0.5 follows weight 1 and still lands halfway between rest and goal,
  // at z 0.5; blending from the previous frame's result would leave the hand at the goal.
  for (Case c : {Case{1, goal}, Case{0.5f, {0.8f, 1.4f, 0.5f}}, Case{0, rest}, Case{1, goal}}) {
    SCOPED_TRACE(c.weight);
    animator->SetIKPosition(AvatarIKGoal::LeftHand, goal);
    animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, c.weight);
    animator->Advance(0.02f);
    EXPECT_TRUE(NearlyEqual(hand->position(), c.expected));
  }
  // The game moves the hand's pose itself: the goal is laid over the new pose, which is back once let go.
  animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0);
  // Advancing once at weight 0 puts the hand back on its own pose before the game writes a new
  // one.
  animator->Advance(0.02f);
  hand->SetLocalPosition({0.3f, 0.2f, 0});
  animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.5f);
  animator->Advance(0.02f);
  // The new pose is at (0.8, 1.6, 0), with 1.4 + 0.2 for the height. Halfway to the goal (0.8,
  // 1.4, 1) is (0.8, 1.5, 0.5).
  EXPECT_TRUE(NearlyEqual(hand->position(), {0.8f, 1.5f, 0.5f}));
  animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0);
  animator->Advance(0.02f);
  EXPECT_TRUE(NearlyEqual(hand->localPosition(), {0.3f, 0.2f, 0}));
}

TEST_F(IKBones, TheLookAtTurnsTheHeadByItsWeightTimesTheHeadWeight) {
  // The target is at the head's own height, so the turn is a pure 90 degrees from forward to
  // right, and half weight gives 45.
  animator->SetLookAtPosition({5, 1.7f, 0});  // to the right
  animator->SetLookAtWeight(1, 0, 1, 1, 0);
  animator->Advance(0.02f);
  EXPECT_NEAR(Angle(head->forward(), Vec3::right()), 0, 0.01f);
  animator->SetLookAtWeight(0.5f, 0, 1, 1, 0);
  animator->Advance(0.02f);
  EXPECT_NEAR(Angle(head->forward(), Vec3::forward()), 45, 0.01f);
  // The overall weight is full here, but it is multiplied by a head weight of 0; the head returns
  // to forward from the 45 degrees of the step before.
  animator->SetLookAtWeight(1, 0, 0, 1, 0);  // no head weight: the head keeps its pose
  animator->Advance(0.02f);
  EXPECT_NEAR(Angle(head->forward(), Vec3::forward()), 0, 0.01f);
}

}  // namespace
}  // namespace qh::test
