/*
 * Checks what the game controller's two counts set off: the key at the tenth eliminated noise
 * source, the win trigger at the scene's total, and a line of text for calmed neighbours. Some
 * tests build the scene under the fixture's root and Load it; others make an engine for each case
 * and count straight away. The static Instance outlives a single engine, so it is reset where that
 * matters. A reference the scene lacks must end in a named error while the counts go on.
 */
#include <gtest/gtest.h>

#include "progress/progress_fixture.h"

namespace qh::test {
namespace {

struct GameControllerTest : ProgressFixture {};

// Sits on the win trigger and notes, as the trigger opens, whether the key was already out.
class OpeningWitness : public Behaviour {
  QH_OBJECT(OpeningWitness, Behaviour)
 public:
  Ref<KeyHandIK> senior;
  bool opened = false;
  bool keyWasOut = false;
  static void Describe(TypeBuilder<OpeningWitness>&) {}

 protected:
  // The trigger is built switched off, so this first runs when the controller activates it, inside
  // the call that counts the last source; what it reads is the state at that moment.
  void OnEnable() override {
    opened = true;
    keyWasOut = senior && senior->silent;
  }
};

TEST_F(GameControllerTest, CreationSetsInstanceAndFindsTheScoreAndThePlayer) {
  ControllerScene c = AddController(10);
  ScoreHud hud = AddScoreHud();
  GameObject& player = Object("player");
  player.tag = "Player";
  Load();
  EXPECT_EQ(GameController::Instance.get(), c.controller);
  EXPECT_EQ(c.controller->scoreFloating.get(), hud.score);
  EXPECT_EQ(c.controller->player.get(), &player.transform());
  // Instance is static, so the field is read with no object; the value comes back as a reference
  // holding an id.
  Value seen = TypeRegistry::Get().Find("GameController")->FindField("Instance")->get(nullptr);
  ASSERT_TRUE(seen.is<RefValue>()) << "scenario scripts read the hub through the class table";
  EXPECT_EQ(seen.as<RefValue>().id, c.controller->id());
}

TEST_F(GameControllerTest, ReferencesTheSceneSetAreKept) {
  ControllerScene c = AddController(10);
  AddScoreHud();
  GameObject& elsewhere = Object("elsewhere");
  ScoreFloating& chosen = elsewhere.AddComponent<ScoreFloating>();
  GameObject& player = Object("player");
  player.tag = "Player";
  GameObject& camera = Object("camera");
  // The HUD's score and the object tagged Player are decoys that a lookup would find, so the test
  // fails if Load overwrites what is already set.
  c.controller->scoreFloating = &chosen;
  c.controller->player = &camera.transform();
  Load();
  EXPECT_EQ(c.controller->scoreFloating.get(), &chosen);
  EXPECT_EQ(c.controller->player.get(), &camera.transform());
}

TEST_F(GameControllerTest, ASceneWithoutScoreOrPlayerLeavesThemEmpty) {
  ControllerScene c = AddController(10);
  Load();
  EXPECT_FALSE(c.controller->scoreFloating);
  EXPECT_FALSE(c.controller->player);
}

TEST_F(GameControllerTest, AFreshLaunchForgetsTheLastController) {
  AddController(10);
  Load();
  ASSERT_TRUE(GameController::Instance);
  // The controller is still alive in the engine here, so an empty Instance can only come from the
  // reset.
  TypeRegistry::Get().ResetStatics();
  EXPECT_FALSE(GameController::Instance.assigned());
}

TEST_F(GameControllerTest, TheKeyComesOutOnlyAtTheTenthElimination) {
  // A total of 20 keeps the win trigger out of it: the key depends on the count being exactly ten,
  // not on the total.
  ControllerScene c = AddController(20);
  Load();
  for (int i = 1; i <= 9; ++i)
    c.controller->CountEliminatedNoiseSources();
  EXPECT_FALSE(c.senior->silent) << "nine sources eliminated";
  c.controller->CountEliminatedNoiseSources();
  EXPECT_TRUE(c.senior->silent) << "the tenth";
  // Take the key back by hand: the eleventh must not hand it out again.
  c.senior->silent = false;
  c.controller->CountEliminatedNoiseSources();
  EXPECT_FALSE(c.senior->silent) << "the eleventh";
  EXPECT_EQ(c.controller->eliminatedNoiseSourcesCount, 11);
}

TEST_F(GameControllerTest, WithTenSourcesTheKeyComesOutBeforeTheWinTriggerOpens) {
  ControllerScene c = AddController(10);
  auto& witness = c.winTrigger->AddComponent<OpeningWitness>();
  witness.senior = c.senior;
  Load();
  for (int i = 0; i < 9; ++i)
    c.controller->CountEliminatedNoiseSources();
  EXPECT_FALSE(witness.opened);
  c.controller->CountEliminatedNoiseSources();
  EXPECT_TRUE(witness.opened);
  EXPECT_TRUE(witness.keyWasOut);
}

struct WinTriggerCase {
  int total;
  int eliminations;
  bool triggerActive;
  bool keyOut;
};

TEST_F(GameControllerTest, WinTriggerOpensWhenTheCountReachesTheTotal) {
  const WinTriggerCase cases[] = {
      {5, 4, false, false},  {5, 5, true, false},
      {5, 12, true, true},   // counting past the total changes nothing else
      {0, 15, false, true},  // a scene with no total never opens it by counting
      {12, 11, false, true}, {12, 12, true, true},
  };
  for (const WinTriggerCase& k : cases) {
    // Instance would otherwise still refer to the previous case's controller, whose engine is
    // gone.
    TypeRegistry::Get().ResetStatics();
    Engine fresh{Services{&log, &analytics, &settings, &random}};
    ControllerScene c = BuildController(fresh, nullptr, k.total);
    for (int i = 0; i < k.eliminations; ++i)
      c.controller->CountEliminatedNoiseSources();
    SCOPED_TRACE("total " + std::to_string(k.total) + ", eliminated " + std::to_string(k.eliminations));
    // The trigger opens on equality: with a total of 0 the count is already 1 after the first
    // source and never matches, where a >= test would open it at once. With 5 and 12 it opens at
    // five and stays open, and the key follows at ten.
    EXPECT_EQ(c.winTrigger->activeSelf(), k.triggerActive);
    EXPECT_EQ(c.senior->silent, k.keyOut);
    EXPECT_EQ(c.controller->eliminatedNoiseSourcesCount, k.eliminations);
  }
}

struct NeighborCase {
  int all;
  int calmed;
  const char* text;
};

TEST_F(GameControllerTest, CalmedNeighborsShowAsCountOverTotal) {
  const NeighborCase cases[] = {
      {12, 1, "1/12 neighbors are calmed down"},
      {12, 3, "3/12 neighbors are calmed down"},
      {12, 13, "13/12 neighbors are calmed down"},
      {0, 2, "2/0 neighbors are calmed down"},
  };
  for (const NeighborCase& k : cases) {
    Engine fresh{Services{&log, &analytics, &settings, &random}};
    GameController& controller = fresh.CreateObject("controller").AddComponent<GameController>();
    Text& text = fresh.CreateObject("text").AddComponent<Text>();
    controller.allNeighborsCount = k.all;
    controller.neighborsCountText = &text;
    for (int i = 0; i < k.calmed; ++i)
      controller.CountCalmedNeighbor();
    // Nothing is clamped or divided: thirteen calls on a total of 12 read 13/12, and a total of 0
    // is just printed.
    EXPECT_EQ(text.text, k.text);
    EXPECT_EQ(controller.calmedNeighborsCount, k.calmed);
  }
}

TEST_F(GameControllerTest, MissingSceneReferencesAreNamedInTheLogAndCountingGoesOn) {
  GameController& controller = Object("controller").AddComponent<GameController>();
  // With a total of 10 the tenth source is due both to bring out the key and to open the trigger,
  // so one call meets both gaps and each is logged once.
  controller.allNoiseSourcesCount = 10;
  Load();
  for (int i = 0; i < 10; ++i)
    controller.CountEliminatedNoiseSources();
  controller.CountCalmedNeighbor();
  EXPECT_EQ(controller.eliminatedNoiseSourcesCount, 10);
  EXPECT_EQ(controller.calmedNeighborsCount, 1);
  EXPECT_EQ(log.Count("GameController on \"scene/controller\": seniorKey is not set"), 1u);
  EXPECT_EQ(log.Count("GameController on \"scene/controller\": gameOverTrigger is not set"), 1u);
  EXPECT_EQ(log.Count("GameController on \"scene/controller\": neighborsCountText is not set"), 1u);
}

TEST(SceneDataWithoutLog, AMissingFieldIsStillSaidOnStandardError) {
  // A bare engine (a benchmark, a scene check) has no log; a broken scene must not take it down.
  RegisterAllTypes();
  Engine bare{Services{}};
  GameController& controller = bare.CreateObject("controller").AddComponent<GameController>();
  testing::internal::CaptureStderr();
  controller.CountCalmedNeighbor();
  // The object has no parent, so its path is just its own name, without scene/ in front.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "error: GameController on \"controller\": neighborsCountText is not set\n");
  EXPECT_EQ(controller.calmedNeighborsCount, 1);
}

}  // namespace
}  // namespace qh::test
