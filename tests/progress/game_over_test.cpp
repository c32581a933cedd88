/*
 * Checks the two triggers that end a run: one ends it whenever the player enters, the other only
 * if its two sound counts agree as well. Ending means slowing time to the frozen scale, showing
 * the panel and writing the score. SetUp builds the HUD, panel and player but loads nothing, so
 * each test adds its own trigger and then calls Load. Touch then walks an object in through the
 * physics world, while direct GameOver calls skip the trigger.
 */
#include <gtest/gtest.h>

#include "progress/game_over.h"
#include "progress/progress_fixture.h"

namespace qh::test {
namespace {

struct GameOverTest : ProgressFixture {
  ScoreHud hud;
  GameObject* panel = nullptr;
  Text* scoreTxt = nullptr;
  Text* message = nullptr;
  Transform* player = nullptr;
  Transform* stranger = nullptr;

  void SetUp() override {
    AddController(10);
    hud = AddScoreHud();
    panel = &Object("panel");
    // Starts hidden so that an active panel proves the ending ran.
    panel->SetActive(false);
    scoreTxt = &Object("scoreTxt", panel).AddComponent<Text>();
    message = &Object("message", panel).AddComponent<Text>();
    message->text = "the scene's message";
    GameObject& p = Object("player");
    p.tag = "Player";
    player = &p.transform();
    stranger = &Object("box").transform();
  }
  GameOver1& AddWinTrigger() {
    auto& g = Object("winTrigger").AddComponent<GameOver1>();
    g.gameOverGui = panel;
    g.scoreTxt = scoreTxt;
    g.text = message;
    return g;
  }
  // One ShowScore(0) is worth 100 points; a second one a second later brings the total to 350, so
  // it adds 250. A total other than a multiple of 100 shows that the real score is printed.
  void Score350() {
    hud.score->ShowScore(0);
    Wait(1);
    hud.score->ShowScore(0);
  }
};

TEST_F(GameOverTest, ThePlayerEnteringTheWinTriggerFreezesTheGameAndShowsTheScore) {
  GameOver1& trigger = AddWinTrigger();
  Load();
  Score350();
  Touch(trigger, *player);
  EXPECT_EQ(analytics.Count("Congratulations GameOver"), 1u);
  EXPECT_EQ(engine.time().timeScale, FrameTime::kFrozenTimeScale);
  // The frozen scale is tiny but not zero, so scaled time still creeps forward.
  EXPECT_GT(engine.time().timeScale, 0);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(scoreTxt->text, "你的分数: 350");
  EXPECT_EQ(message->text, "the scene's message");

  // Touch sets the time scale back to 1 before walking, which lets the player enter again after
  // the freeze.
  Touch(trigger, *player);
  EXPECT_EQ(analytics.Count("Congratulations GameOver"), 2u) << "every entry repeats the ending";
}

TEST_F(GameOverTest, AnythingButThePlayerLeavesTheWinTriggerAlone) {
  GameOver1& trigger = AddWinTrigger();
  Load();
  Touch(trigger, *stranger);
  EXPECT_EQ(analytics.Events().size(), 0u);
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(GameOverTest, TheBombEndingWritesTheTwoLineWinMessage) {
  GameOver1& trigger = AddWinTrigger();
  Load();
  // Called directly, without a touch, so no analytics event comes from the trigger's entry.
  // Nothing has scored yet, hence the 0 below.
  trigger.GameOver(true);
  EXPECT_EQ(message->text, "all noise sources eliminated,\nI can sleep sweetly !!! (Forever)");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(scoreTxt->text, "你的分数: 0");
  EXPECT_EQ(engine.time().timeScale, FrameTime::kFrozenTimeScale);
  EXPECT_EQ(analytics.Events().size(), 0u) << "the bomb sends its own event";
}

TEST_F(GameOverTest, AfterTheEndScaledTimePracticallyStops) {
  GameOver1& trigger = AddWinTrigger();
  Load();
  for (int i = 0; i < 5; ++i)
    hud.score->ShowScore(1);
  trigger.GameOver(false);
  // Thirty seconds at the frozen scale add up to almost no scaled time, so the pending unit never
  // arrives.
  Wait(30);
  EXPECT_EQ(hud.score->superPower, 0) << "the fifth combo's unit waits on scaled time";
  EXPECT_EQ(hud.score->hatred, 1);
}

struct CountsCase {
  int eliminated;
  int amount;
  bool byPlayer;
  bool ends;
};

TEST_F(GameOverTest, TheCountingTriggerEndsTheRunOnlyWhenTheCountsAgree) {
  // The counts must be equal, not merely high enough: 7 of 7 ends the run, while 6 and 8 of 7 do
  // not. 0 of 0 counts as equal. In the last case the counts agree but the wrong object enters.
  const CountsCase cases[] = {
      {0, 0, true, true}, {7, 7, true, true}, {6, 7, true, false}, {8, 7, true, false}, {7, 7, false, false}};
  GameOver& trigger = Object("countingTrigger").AddComponent<GameOver>();
  trigger.gameOverGui = panel;
  trigger.scoreTxt = scoreTxt;
  Load();
  hud.score->ShowScore(0);
  for (const CountsCase& k : cases) {
    SCOPED_TRACE(std::to_string(k.eliminated) + " of " + std::to_string(k.amount));
    // One trigger serves all the cases, so the panel and text are reset by hand. The time scale is
    // reset by Touch, so a case that doesn't end reads 1 even after a frozen one.
    panel->SetActive(false);
    scoreTxt->text.clear();
    trigger.soundsEliminated = k.eliminated;
    trigger.amountSounds = k.amount;
    Touch(trigger, k.byPlayer ? *player : *stranger);
    EXPECT_EQ(panel->activeSelf(), k.ends);
    EXPECT_EQ(engine.time().timeScale, k.ends ? FrameTime::kFrozenTimeScale : 1.f);
    EXPECT_EQ(scoreTxt->text, k.ends ? "你的分数: 100" : "");
  }
  EXPECT_EQ(analytics.Events().size(), 0u);
}

}  // namespace
}  // namespace qh::test
