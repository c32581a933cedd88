// Dropped weapons settling on what is under them, the hands pinned and the head turned by the animator's
// passes, a ragdoll's masses, the climbing trigger, and the breathing and shining of on-screen buttons.
#include <gtest/gtest.h>

#include "platform/animation/animator_component.h"
#include "platform/animation/camera_shaker.h"
#include "platform/core/test_support.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "player/button_feedback.h"
#include "player/hand_ik.h"
#include "player/link_physics_object.h"
#include "player/posture.h"

namespace qh::test {
namespace {

// The animator's IK pass runs per layer of its controller: a humanoid of one idle layer.
AnimatorControllerAsset* Humanoid(Engine& engine) {
  std::string error;
  auto parsed =
      AssetKinds::Get()
          .ByBlockKey("animators")
          ->parse("humanoid",
                  nlohmann::json::parse(
                      R"({"layers": [{"name": "Base", "default": "Idle", "states": {"Idle": 1}}]})"),
                  error);
  EXPECT_TRUE(parsed) << error;
  // The store takes ownership of the parsed asset, so callers only borrow this pointer and must
  // not use it after the engine is gone.
  return dynamic_cast<AnimatorControllerAsset*>(&AssetStore::Of(engine).Add("animator", std::move(parsed)));
}

struct DroppedCopy : BuiltSceneFixture {
  // Gives a box collider with no body, the plain solid case; the tests add a Rigidbody or the
  // trigger flag to the returned object to make the exceptions.
  GameObject& Surface(const std::string& name, Vec3 at, Vec3 size, Vec3 euler = {}, int layer = 0) {
    GameObject& o = Object(name);
    o.layer = layer;
    o.transform().SetPosition(at);
    o.transform().SetEulerAngles(euler);
    o.AddComponent<BoxCollider>().size = size;
    return o;
  }
  // A thrown copy as the inventory makes it, at `at`, its link component added at once.
  GameObject& Drop(Vec3 at) {
    // LinkPhysicsObject goes on last, when position, collider and body are already in place,
    // because it looks for its surface as it is added. Gravity is off so that the copy does not
    // fall while positions are compared.
    GameObject& copy = Object("copy");
    copy.transform().SetPosition(at);
    copy.AddComponent<BoxCollider>().size = {0.1f, 0.1f, 0.5f};
    copy.AddComponent<Rigidbody>().useGravity = false;
    copy.AddComponent<LinkPhysicsObject>();
    return copy;
  }
};

TEST_F(DroppedCopy, ItSettlesOnTheFirstSolidThingBelowWithinFiveUnitsOrStaysLoose) {
  // Side by side: a flat floor, a slope, a floor too far down, a crate with a body over a floor, a trigger
  // over a floor, a floor on another layer, and nothing at all.
  Surface("floor", {0, 0, 0}, {2, 1, 2});
  // Tilted by 30 degrees, so linking under a rotated parent must still leave the copy's world
  // position unchanged.
  Surface("slope", {10, 0, 0}, {3, 0.2f, 3}, {0, 0, 30});
  Surface("deep", {20, -6, 0}, {2, 1, 2});
  Surface("under-crate", {30, 0, 0}, {2, 1, 2});
  GameObject& crate = Surface("crate", {30, 1, 0}, {1, 1, 1});
  // The crate lies nearer to the drop point than the floor below it, yet the floor is expected as
  // parent: things with a body are passed over, not treated as the end of the search.
  crate.AddComponent<Rigidbody>().isKinematic = true;
  Surface("under-trigger", {40, 0, 0}, {2, 1, 2});
  Surface("trigger", {40, 1, 0}, {1, 1, 1}).GetComponent<BoxCollider>()->isTrigger = true;
  // Same height and size as the first floor; only layer 10 sets it apart, so the layer alone must
  // rule it out.
  Surface("skyline", {50, 0, 0}, {2, 1, 2}, {}, 10);
  Load();
  Frames(1);  // the world as the last step left it
  struct Case {
    const char* what;
    float x;
    const char* parent;  // "" for none
  };
  for (Case c :
       {Case{"a flat floor", 0, "floor"}, Case{"a slope", 10, "slope"},
        Case{"a floor more than 5 below", 20, ""}, Case{"a body, then the floor below it", 30, "under-crate"},
        Case{"a trigger, then the floor", 40, "under-trigger"}, Case{"a floor on another layer", 50, ""},
        Case{"nothing", 60, ""}}) {
    SCOPED_TRACE(c.what);
    const Vec3 at{c.x, 2.5f, 0};
    GameObject& copy = Drop(at);
    // A loose copy still has the scene object as its parent, which counts as none here. No frame
    // has run since Drop, so the link must already be made.
    GameObject* parent = copy.parent() == &scene ? nullptr : copy.parent();
    EXPECT_EQ(parent ? parent->name : std::string(), c.parent);
    EXPECT_TRUE(NearlyEqual(copy.transform().position(), at));  // the world placement is kept
    // A frame of zero length lets the component remove itself without any time passing.
    Frames(1, 0);
    EXPECT_EQ(copy.GetComponent<LinkPhysicsObject>(), nullptr);
    engine.Destroy(&copy);
    Frames(1, 0);
  }
}

TEST_F(BuiltSceneFixture, HandIKPinsBothHandsToTheirTargetsUnlessDisabled) {
  GameObject& senior = Object("senior");
  Animator& animator = senior.AddComponent<Animator>();
  animator.controller = Humanoid(engine);
  HandIK& hands = senior.AddComponent<HandIK>();
  GameObject& left = Object("left");
  GameObject& right = Object("right");
  left.transform().SetPosition({1, 2, 3});
  left.transform().SetEulerAngles({0, 90, 0});
  right.transform().SetPosition({-1, 2, 3});
  hands.anim = &animator;
  hands.left = &left.transform();
  hands.right = &right.transform();
  // The disabled pass comes first, while the weights are still untouched; after an enabled pass a
  // zero would no longer show that the hands were left alone.
  hands.dis = true;
  Load();
  // Advancing the animator directly runs its IK pass without an engine frame.
  animator.Advance(0.02f);
  EXPECT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::LeftHand), 0);
  hands.dis = false;
  animator.Advance(0.02f);
  EXPECT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::LeftHand), 1);
  EXPECT_EQ(animator.GetIKRotationWeight(AvatarIKGoal::RightHand), 1);
  EXPECT_EQ(animator.GetIKPosition(AvatarIKGoal::LeftHand), Vec3(1, 2, 3));
  EXPECT_EQ(animator.GetIKPosition(AvatarIKGoal::RightHand), Vec3(-1, 2, 3));
  // Compares the angle between the rotations, as rounding could make the single components differ
  // slightly.
  EXPECT_LT(Quat::Angle(animator.GetIKRotation(AvatarIKGoal::LeftHand), left.transform().rotation()), 0.01f);
}

struct HeadFixture : BuiltSceneFixture {
  MoveHead* look = nullptr;
  Animator* animator = nullptr;
  Transform* camera = nullptr;
  HeadFixture() {
    GameObject& senior = Object("senior");
    animator = &senior.AddComponent<Animator>();
    animator->controller = Humanoid(engine);
    look = &senior.AddComponent<MoveHead>();
    // The name matters: the test never assigns the head, so MoveHead has to find this child by
    // itself, just as it finds the camera through its MainCamera tag.
    Object("Head", &senior).transform().SetLocalPosition({0, 1.7f, 0});
    GameObject& cam = Object("camera");
    cam.tag = "MainCamera";
    camera = &cam.transform();
  }
};

TEST_F(HeadFixture, TheLookFollowsTheCameraInsideTheRaisedConeAndLetsGoOutsideIt) {
  Load();
  ASSERT_EQ(look->head.get(), &look->gameObject().FindChild("Head")->transform());
  ASSERT_EQ(look->player.get(), camera);
  // In front and above: within 76 degrees of forward + 1.5 up. Each pass closes 3 x frame time of the gap.
  camera->SetPosition({0, 4, 2});
  Frames(1, 0.1);
  // The weight moves towards 1 by 3 x 0.1 of the gap: 0 + 0.3 x 1 = 0.3, then 0.3 + 0.3 x 0.7 =
  // 0.51.
  EXPECT_NEAR(look->l_weight, 0.3f, 1e-4f);
  Frames(1, 0.1);
  EXPECT_NEAR(look->l_weight, 0.51f, 1e-4f);
  // The wide tolerance also accepts the weight of the pass before, as 0.51 - 0.3 = 0.21.
  EXPECT_NEAR(animator->lookAt().weight, look->l_weight, 0.25f);
  EXPECT_EQ(animator->lookAt().position, Vec3(0, 4, 2));
  EXPECT_EQ(animator->lookAt().head, 1);
  EXPECT_EQ(animator->lookAt().body, 0);
  // Behind: it lets go the same way.
  camera->SetPosition({0, 1.7f, -3});
  // Seen from the head the camera is now straight back, about 124 degrees off the cone's axis, so
  // the weight heads for 0: 0.51 x 0.7 = 0.357.
  Frames(1, 0.1);
  EXPECT_NEAR(look->l_weight, 0.357f, 1e-4f);
  // Disabling freezes the weight where it is; three more passes of letting go would have brought
  // it down to about 0.12.
  look->dis = true;
  Frames(3, 0.1);
  EXPECT_NEAR(look->l_weight, 0.357f, 1e-4f);
}

TEST_F(BuiltSceneFixture, RagdollSettingsGivesEachPartItsMassAndSkipsMissingOnes) {
  GameObject& body = Object("body");
  RagdollSettings& ragdoll = body.AddComponent<RagdollSettings>();
  Rigidbody& pelvis = Object("pelvis", &body).AddComponent<Rigidbody>();
  Rigidbody& head = Object("head", &body).AddComponent<Rigidbody>();
  // Only these two bodies are assigned. A mass set for a part without one must not keep the others
  // from getting theirs.
  ragdoll.Pelvis = &pelvis;
  ragdoll.Head = &head;
  ragdoll.massPelvis = 12;
  ragdoll.massHead = 4;
  ragdoll.massLeftKnee = 3;  // no knee: skipped
  Load();
  Frames(1);
  EXPECT_EQ(pelvis.mass, 12);
  EXPECT_EQ(head.mass, 4);
}

TEST_F(BuiltSceneFixture, AnythingEnteringTheEdgeVolumeSwitchesTheClimbingTriggerOn) {
  GameObject& edge = Object("edge");
  edge.AddComponent<BoxCollider>().isTrigger = true;
  auto& activate = edge.AddComponent<EdgeClimbTriggerActivate>();
  GameObject& climb = Object("climb");
  BoxCollider& climbTrigger = climb.AddComponent<BoxCollider>();
  climbTrigger.isTrigger = true;
  // Starts switched off and far from the edge, so that only the edge's script can account for it
  // being on later.
  climbTrigger.SetEnabled(false);
  climb.transform().SetPosition({50, 0, 0});
  activate.triggerToActivate = &climbTrigger;
  GameObject& crate = Object("crate");  // untagged: no tag test
  crate.transform().SetPosition({0, 10, 0});
  crate.AddComponent<SphereCollider>().radius = 0.2f;
  // Kinematic, so gravity does not pull the crate into the edge volume; it enters only when the
  // test moves it there.
  crate.AddComponent<Rigidbody>().isKinematic = true;
  Load();
  Frames(1);
  EXPECT_FALSE(climbTrigger.enabled());
  // The first frame saw the crate outside, so this move into the box is a real entry for the next
  // step to report.
  crate.transform().SetPosition({0, 0, 0});
  Frames(1);
  EXPECT_TRUE(climbTrigger.enabled());
}

struct ButtonFixture : BuiltSceneFixture {
  ButtomScale* button = nullptr;
  Transform* spark = nullptr;
  // The speeds are set before Load, so the component starts with them. Without a spark the
  // button's reference stays unset, which is a supported setup.
  explicit ButtonFixture(bool withSpark = true) {
    GameObject& b = Object("yell");
    button = &b.AddComponent<ButtomScale>();
    button->speedScale = 0.5f;
    button->speedSpark = 100;
    if (withSpark) {
      spark = &Object("spark", &b).transform();
      button->spark = spark;
    }
  }
};

TEST_F(ButtonFixture, NothingMovesBeforeTheFirstFrameEndsAndALongFrameMovesAsFarAsAShortOne) {
  Load();
  EXPECT_TRUE(button->init);  // the load's frame has ended
  EXPECT_EQ(spark->localPosition(), Vec3(-50, -50, 0));
  EXPECT_EQ(button->transform().localScale(), Vec3(1, 1, 1));
  Frames(1, 0.1);
  // A frame counts for at most 0.017 s of movement: the 0.1 s one adds 0.017 x 0.5 = 0.0085 to the
  // scale and 1.7 to each spark coordinate.
  EXPECT_NEAR(button->transform().localScale().x, 1 + 0.017f * 0.5f, 1e-6f);
  EXPECT_NEAR(spark->localPosition().x, -50 + 0.017f * 100, 1e-4f);
  EXPECT_NEAR(spark->localPosition().y, -50 + 0.017f * 100, 1e-4f);
}

TEST_F(ButtonFixture, OneSwingTakesAtLeastPointThreeSecondsAndTheButtonBreathesOnWhilePaused) {
  Load();
  // Game time stands still from here on, so the scale can only change if the button runs on
  // unscaled time.
  engine.SetTimeScale(FrameTime::kFrozenTimeScale);
  int frames = 0;
  // The frame limit turns a button that never swings back into a failed check instead of an
  // endless loop.
  while (!button->down && frames < 1000) {
    Frames(1, 0.02);
    ++frames;
  }
  // Growing from 1 to 1.15 at 0.5 per second takes 0.3 s. Each frame adds 0.0085, so 17 frames
  // reach only 1.1445 and the 18th passes the limit, after 18 x 0.017 = 0.306 s.
  EXPECT_GE(frames * 0.017, 0.3);
  // It turned the frame after passing 115 %, and now shrinks.
  EXPECT_NEAR(button->transform().localScale().x, ButtomScale::kLargest, 0.01f);
  const float turned = button->transform().localScale().x;
  Frames(1, 0.02);
  EXPECT_LT(button->transform().localScale().x, turned);
}

TEST_F(ButtonFixture, TheHighlightWaitsTwoRealSecondsAtTheEndOfASweepThenStartsOver) {
  // One capped step is 0.017 x 10000 = 170, more than the 100 from -50 to 50.
  button->speedSpark = 10000;
  Load();
  Frames(1, 0.02);  // one step crosses the whole path
  ASSERT_GE(spark->localPosition().x, 50);
  // The wait counts whole frame times, unlike the movement: eight frames make exactly 2 s and the
  // spark still rests, and the ninth sends it back to the start. With the 0.017 s cap those nine
  // frames would count as only about 0.15 s.
  Frames(8, 0.25);  // two seconds of waiting
  EXPECT_GE(spark->localPosition().x, 50);
  Frames(1, 0.25);
  EXPECT_EQ(spark->localPosition(), Vec3(-50, -50, 0));
}

// GoogleTest builds fixtures with their default constructor, so leaving out the spark takes a
// class of its own.
struct ButtonWithoutSpark : ButtonFixture {
  ButtonWithoutSpark() : ButtonFixture(false) {}
};
TEST_F(ButtonWithoutSpark, OnlyBreathes) {
  Load();
  Frames(3, 0.02);
  EXPECT_GT(button->transform().localScale().x, 1);
}

TEST_F(BuiltSceneFixture, ShakerTestShakesTheCameraOnceForTheKeyN) {
  GameObject& cam = Object("camera");
  cam.AddComponent<CameraShaker>();
  ShakerTest& shaker = Object("shaker").AddComponent<ShakerTest>();
  shaker.magn = 2;
  Load();
  auto& record = engine.System<ShakeRecord>();
  // The key is held over two frames and then released; a single recorded shake shows that the
  // press counts, not the holding.
  InputSystem::Of(engine).SetKey("N", true);
  Frames(1);
  Frames(1);
  InputSystem::Of(engine).SetKey("N", false);
  Frames(1);
  // Stops the test here if nothing was recorded, as the next lines read the first entry.
  ASSERT_EQ(record.started.size(), 1u);
  EXPECT_EQ(record.started[0].magnitude, 2);
  EXPECT_EQ(record.started[0].fadeOut, 0.6f);
  EXPECT_EQ(log.Count("1"), 1u);
}

TEST(VectorSlerp, TurnsTheDirectionSteadilyAndBlendsTheLength) {
  struct Case {
    Vec3 from, to;
    float t;
    Vec3 expected;
  };
  // The sine and cosine of 45 degrees. Half way between the x and y axes the direction is (h, h,
  // 0), and lengths 1 and 2 blend to 1.5, hence 1.5h for both.
  const float h = std::sqrt(0.5f);
  // A t of 7 gives the same as 1, so t is clamped. A zero vector has no direction to turn from,
  // and its case expects the plain midpoint (1, 0, 0).
  for (Case c :
       {Case{{1, 0, 0}, {0, 2, 0}, 0.5f, {1.5f * h, 1.5f * h, 0}},
        Case{{0.5f, 0.5f, 1}, {1, 1, 1}, 1, {1, 1, 1}}, Case{{0.5f, 0.5f, 1}, {1, 1, 1}, 0, {0.5f, 0.5f, 1}},
        Case{{0.5f, 0.5f, 1}, {1, 1, 1}, 7, {1, 1, 1}}, Case{{0, 0, 0}, {2, 0, 0}, 0.5f, {1, 0, 0}}}) {
    Vec3 got = Slerp(c.from, c.to, c.t);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
  }
  // Opposite directions still turn, keeping the length.
  EXPECT_NEAR(Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f).Length(), 1, 1e-5f);
}

}  // namespace
}  // namespace qh::test
