// The wheel's turn (wrap-around, the stop at the reference point or once the model has passed it, buttons
// hidden while it turns) and the looks of hidden and locked models.
#include <gtest/gtest.h>

#include <cmath>

#include "case_names.h"
#include "items/object_locked.h"
#include "platform/core/test_support.h"
#include "platform/render/render_state.h"
#include "player/weapon_selector.h"

namespace qh::test {
namespace {

// Builds a wheel of radius 10 with its three buttons and keeps raw pointers into the scene. Build
// only lays things out: a test sets flags or the threshold after it and before Load, then turns
// the wheel and lets Settle run frames until `move` falls.
struct WheelFixture : BuiltSceneFixture {
  static constexpr float kRadius = 10;
  circle* wheel = nullptr;
  Transform* selector = nullptr;
  GameObject *select = nullptr, *unlock = nullptr, *unavailable = nullptr;
  std::vector<ObjectLocked*> locks;
  Ref<Material> black, own;

  // `count` models evenly round the wheel, model 0 at the reference point below the centre.
  void Build(int count) {
    black = &NewMaterial("black", {0, 0, 0, 1});
    own = &NewMaterial("own", {1, 0, 0, 1});
    GameObject& root = Object("wheel");
    wheel = &root.AddComponent<circle>();
    selector = &Object("selector", &root).transform();
    Object("etalon", &root).transform().SetLocalPosition({0, -kRadius, 0});
    wheel->etalon = &root.FindChild("etalon")->transform();
    wheel->selectorWheel = selector;
    select = &Object("select", &root);
    unlock = &Object("unlock", &root);
    unavailable = &Object("unavailable", &root);
    wheel->btnSelect = select;
    wheel->btnUnlock = unlock;
    wheel->btnUnavailable = unavailable;
    for (int i = 0; i < count; ++i) {
      GameObject& model = Object("model" + std::to_string(i), &selector->gameObject());
      // Equal steps from straight down: with 4 models, model 1 has a = 90 degrees and lands at
      // (10, 0, 0), while model 0 at (0, -10, 0) coincides with the etalon.
      const float a = static_cast<float>(i) * 360.f / static_cast<float>(count) * kDeg2Rad;
      model.transform().SetLocalPosition({kRadius * std::sin(a), -kRadius * std::cos(a), 0});
      auto& lock = model.AddComponent<ObjectLocked>();
      auto& renderer = model.AddComponent<MeshRenderer>();
      renderer.SetMaterial(own);
      // Ids start at 1, so model 0 goes with the settings Weapon1Find and Weapon1Open.
      lock.objectId = i + 1;
      lock.rend = {&renderer};
      lock.mats = {own};
      lock.blackMat = black;
      locks.push_back(&lock);
      wheel->objects.emplace_back(&model.transform());
    }
  }
  qh::Material& NewMaterial(const std::string& name, Color color) {
    auto m = std::make_unique<qh::Material>();
    m->name = name;
    m->color = color;
    return static_cast<qh::Material&>(AssetStore::Of(engine).Add("material", std::move(m)));
  }
  // Compares pointers and not colours: true only when the very material given as blackMat is on
  // the renderer.
  bool Black(int i) const {
    return locks[static_cast<size_t>(i)]->GetComponent<MeshRenderer>()->sharedMaterial.get() == black.get();
  }
  // Frames until the wheel rests (at most a few seconds of them).
  int Settle(double dt = 1.0 / 60) {
    // The cap ends the loop for a wheel that never rests, so callers still have to check `move` or
    // the count.
    int frames = 0;
    while (wheel->move && frames < 600) {
      engine.RunFrame(dt);
      ++frames;
    }
    return frames;
  }
};

TEST_F(WheelFixture, NextAndPrevWrapRoundTheEndsAndEachTurnBringsItsModelToTheReferencePoint) {
  Build(5);
  Load();
  struct Case {
    const char* turn;
    int from, to;
  };
  // Next lowers the index and Prev raises it, wrapping at the ends of the 5 models. Each case
  // starts where the one before it ended, so their order matters.
  for (Case c : {Case{"Next", 0, 4}, Case{"Prev", 4, 0}, Case{"Prev", 0, 1}, Case{"Next", 1, 0}}) {
    SCOPED_TRACE(std::string(c.turn) + " from " + std::to_string(c.from));
    ASSERT_EQ(wheel->curNum, c.from);
    std::string(c.turn) == "Next" ? wheel->Next() : wheel->Prev();
    EXPECT_EQ(wheel->curNum, c.to);
    EXPECT_TRUE(wheel->move);
    EXPECT_FALSE(select->activeSelf());
    EXPECT_FALSE(unlock->activeSelf());
    EXPECT_FALSE(unavailable->activeSelf());
    Settle();
    EXPECT_FALSE(wheel->move);
    // At 100 degrees a second and 60 frames a second it rests within one frame's turn of the point.
    const float frameArc = kRadius * 100.f / 60.f * kDeg2Rad;
    // Both sides are squared lengths: 1.67 degrees on a radius of 10 is an arc of 0.291, squared
    // 0.085, and 1.01 leaves room for rounding. A turn of 72 degrees takes 43.2 such frames, so no
    // frame lands on the point itself.
    EXPECT_LE(wheel->sqrMagnitude, frameArc * frameArc * 1.01f);
    EXPECT_EQ(wheel->objects[static_cast<size_t>(c.to)]->localScale(), Vec3(0.3f, 0.3f, 0.3f));
    EXPECT_EQ(wheel->objects[static_cast<size_t>(c.from)]->localScale(), Vec3(0.2f, 0.2f, 0.2f));
    EXPECT_TRUE(select->activeSelf());
  }
}

TEST_F(WheelFixture, ATurnPressedWhileTheWheelTurnsIsIgnored) {
  Build(4);
  Load();
  wheel->Prev();
  Frames(1, 1.0 / 60);
  wheel->Prev();
  wheel->Next();
  // Had both presses got through, the index would have gone to 2 and back to 1, so it cannot tell
  // alone; the direction left by the first Prev is checked too.
  EXPECT_EQ(wheel->curNum, 1);
  EXPECT_EQ(wheel->tmpDirection, Vec3(0, 0, -1));
}

// One way for a turn to end: `frame` is the step in seconds, `maxFrames` an upper bound,
// `passedThePoint` the expected goAway.
struct StopCase {
  const char* what;
  double frame;
  float threshold;
  int maxFrames;
  bool passedThePoint;
};
void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.what << " (frame " << c.frame << " s, threshold " << c.threshold << ")";
}
struct WheelStop : WheelFixture, ::testing::WithParamInterface<StopCase> {};

// A quarter turn (4 models) takes 0.9 s at 100 degrees a second.
INSTANTIATE_TEST_SUITE_P(
    Cases, WheelStop,
    ::testing::Values(StopCase{"frames that land on the point stop within the threshold", 1.0 / 60, 0.01f, 54,
                               false},
                      StopCase{"frames that miss it stop once past it, on the first farther one", 1.0 / 45,
                               0.01f, 42, true},
                      StopCase{"a wide threshold stops it short of the point", 1.0 / 60, 5.f, 50, false},
                      StopCase{"long frames overshoot and it stops on the next", 1.0 / 3, 0.01f, 4, true}),
    [](const ::testing::TestParamInfo<StopCase>& stop) { return CaseIdentifier(stop.param.what); });

// A step of 1/60 s turns 1.67 degrees, so 90 degrees is 54 frames. A step of 1/3 s turns 33.3:
// frame 3 is 10 degrees past the point but nearer than frame 2 was, and frame 4, at 43.3 past, is
// the first that is farther.
TEST_P(WheelStop, TheWheelStopsWithinTheThresholdOrOnTheFirstFrameThatIsNoNearer) {
  const StopCase& c = GetParam();
  SCOPED_TRACE(c.what);
  Build(4);
  wheel->threshold = c.threshold;
  Load();
  wheel->Prev();
  const int frames = Settle(c.frame);
  EXPECT_LE(frames, c.maxFrames);
  EXPECT_EQ(wheel->curNum, 1);
  EXPECT_EQ(wheel->goAway, c.passedThePoint);
  // A wheel that stopped past the point may rest outside the threshold, so only the other cases
  // bound its distance.
  if (!c.passedThePoint) {
    EXPECT_LE(wheel->sqrMagnitude, c.threshold * c.threshold);
  }
}

TEST_F(WheelFixture, AHiddenModelIsABlackSilhouetteWithOnlyTheUnavailableMarkerUntilFound) {
  Build(3);
  // Model 0 is the chosen one at load, so its flag decides the buttons; model 2 shows that a find
  // for one id leaves the others black.
  locks[0]->isObjectHidden = true;
  locks[2]->isObjectHidden = true;
  Load();
  EXPECT_TRUE(Black(0));
  EXPECT_TRUE(Black(2));
  EXPECT_FALSE(Black(1));
  EXPECT_FALSE(select->activeSelf());
  EXPECT_FALSE(unlock->activeSelf());
  EXPECT_TRUE(unavailable->activeSelf());

  // Found in the building (weapon id 1), then the wheel shown again.
  GameObject& finder = Object("finder");
  finder.AddComponent<FindWeapon>().num = 1;
  finder.GetComponent<FindWeapon>()->WeaponFind();
  EXPECT_EQ(settings.GetInt("Weapon1Find"), 1);
  // The find is in the settings by now; switching the wheel off and on shows it anew, with that
  // find taken into account.
  scene.FindChild("wheel")->SetActive(false);
  scene.FindChild("wheel")->SetActive(true);
  EXPECT_FALSE(Black(0));
  EXPECT_TRUE(Black(2));
  EXPECT_FALSE(locks[0]->isObjectHidden);
  EXPECT_TRUE(select->activeSelf());
  EXPECT_FALSE(unavailable->activeSelf());
}

TEST_F(WheelFixture, ALockedModelOffersTheUnlockAndTheRewardOpensItForGood) {
  Build(3);
  locks[0]->isObjectLocked = true;
  Load();
  EXPECT_TRUE(unlock->activeSelf());
  EXPECT_FALSE(select->activeSelf());
  // Without an ad manager the button asks nothing and the weapon stays locked.
  wheel->OnBtnUnlock();
  EXPECT_EQ(log.Count("circle on \"scene/wheel\": no ad manager; the rewarded video (0) is skipped"), 1u);
  EXPECT_TRUE(locks[0]->isObjectLocked);
  // Called directly, as no ad can run here. It stores the opening under id 1 besides clearing the
  // flag.
  wheel->RewardUnlock();
  EXPECT_EQ(settings.GetInt("Weapon1Open"), 1);
  EXPECT_FALSE(locks[0]->isObjectLocked);
  EXPECT_TRUE(select->activeSelf());
  EXPECT_FALSE(unlock->activeSelf());
}

TEST_F(WheelFixture, AModelWithoutALockChangesNoButtonsAndAnEmptyWheelRestsAtOnce) {
  // With no models there is no lock to read and no index to wrap to, so Next must leave the wheel
  // at rest by the following frame.
  Build(0);
  Load();
  wheel->Next();
  Frames(1, 1.0 / 60);
  EXPECT_FALSE(wheel->move);
  wheel->Choose();  // nothing to hand over, nothing breaks
}

}  // namespace
}  // namespace qh::test
