/*
 * Checks what a scoring event earns, how hatred chains events into combos, and how the super power
 * reserve fills and is spent. An event is scored at the hatred left from the one before, then sets
 * it back to 1; hatred drains by 0.25 a second, and while some is left the next event raises the
 * combo. Every fifth combo adds a reserve unit a second later. Scoring objects and the death
 * impulse reach the score through the GameController, so LoadScore builds one beside the HUD. The
 * stored reserve has to be in the settings before Load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "progress/progress_fixture.h"

namespace qh::test {
namespace {

struct ScoreTest : ProgressFixture {
  ScoreHud hud;
  void LoadScore(int storedSuperPower = 0) {
    settings.SetInt("SuperPower", storedSuperPower);
    AddController(10);
    hud = AddScoreHud();
    Load();
  }
  ScoreFloating& score() { return *hud.score; }
  // Points one event of this type earns now.
  int Event(int type) {
    // Taken as the change in the total, so it equals the points only while the total stays clear
    // of the ends of int.
    int before = score().overallScore;
    score().ShowScore(type);
    return score().overallScore - before;
  }
};

TEST_F(ScoreTest, CreationShowsTheEmptyTotalAndTheStoredReserve) {
  LoadScore(20);
  EXPECT_EQ(hud.total->text, "分数:0");
  EXPECT_EQ(score().superPower, 20);
  // The bar shows the reserve over its maximum of 50: 20 / 50 = 0.4.
  EXPECT_FLOAT_EQ(hud.superPowerBar->localScale().x, 0.4f);
  EXPECT_EQ(hud.superPowerBar->localScale().y, 1);
  EXPECT_TRUE(hud.adsButton->interactable);
  EXPECT_FALSE(hud.floatingScore->gameObject().activeSelf()) << "nothing floats before the first event";
}

TEST_F(ScoreTest, FirstEventScoresAtZeroHatredWithoutACombo) {
  LoadScore();
  EXPECT_EQ(Event(0), 100);
  EXPECT_EQ(hud.floatingScore->text, " + 100");
  EXPECT_TRUE(hud.floatingScore->gameObject().activeSelf());
  EXPECT_FALSE(hud.floatingCombo->gameObject().activeSelf());
  EXPECT_EQ(score().comboCount, 1);
  EXPECT_EQ(score().hatred, 1);
  EXPECT_EQ(hud.total->text, "分数:100");
  EXPECT_EQ(settings.GetInt("Score"), 100);
}

TEST_F(ScoreTest, SecondEventASecondLaterScoresWithWhatIsLeftOfTheHatred) {
  LoadScore();
  Event(0);
  Wait(1);
  EXPECT_EQ(score().hatred, 0.75f);
  EXPECT_FLOAT_EQ(hud.hatredBar->localScale().x, 0.75f);
  // One second drains 0.25, so the points are (0.75 + 0.5) × 200 = 250.
  EXPECT_EQ(Event(0), 250);
  EXPECT_EQ(hud.floatingScore->text, " + 250");
  EXPECT_TRUE(hud.floatingCombo->gameObject().activeSelf());
  EXPECT_EQ(hud.floatingCombo->text, " Combo X2");
  EXPECT_EQ(hud.total->text, "分数:350");
}

struct GapCase {
  double gap;
  bool chained;
};

TEST_F(ScoreTest, AChainLivesWhileTheHatredBarIsNotEmpty) {
  LoadScore();
  // At 3.9 s the bar still holds 1 - 3.9 × 0.25 = 0.025 and the combo goes on to 2; at 4.0 s it is
  // empty and the combo starts again at 1.
  const GapCase cases[] = {{3.9, true}, {4.0, false}, {6.0, false}};
  for (const GapCase& k : cases) {
    SCOPED_TRACE("gap " + std::to_string(k.gap));
    score().comboCount = 1;
    // Hatred left by the previous case would chain into this one; at zero the first Event starts a
    // new combo.
    score().hatred = 0;
    hud.floatingCombo->gameObject().SetActive(false);
    Event(0);
    Wait(k.gap);
    Event(0);
    EXPECT_EQ(score().comboCount, k.chained ? 2 : 1);
    EXPECT_EQ(hud.floatingCombo->gameObject().activeSelf(), k.chained);
    EXPECT_EQ(score().hatred, 1);
  }
}

struct PointsCase {
  int type;
  float hatred;
  int points;
};

TEST_F(ScoreTest, PointsFollowTheTypeAndTheHatredInSinglePrecision) {
  LoadScore();
  // Points are (hatred + 0.5) times the base, rounded up: 200 for types 0 and 3, 100 for types 1
  // and 2, with types 2 and 3 multiplied by four. Type 3 at hatred 1 gives 1.5 × 200 × 4 = 1200.
  const PointsCase cases[] = {
      {0, 0, 100},
      {1, 0, 50},
      {2, 0, 200},
      {3, 0, 400},
      {0, 1, 300},
      {1, 1, 150},
      {2, 1, 600},
      {3, 1, 1200},
      {0, 0.5f, 200},
      {1, 0.01f, 51},
      // In single precision (0.025 + 0.5) × 200 comes out at exactly 105; exact arithmetic would round up to
      // 106.
      {0, 0.025f, 105},
      // Sum, times the base, then times four: 205 in single precision, 206 exactly.
      {2, 0.0125f, 205},
  };
  for (const PointsCase& k : cases) {
    score().hatred = k.hatred;
    EXPECT_EQ(Event(k.type), k.points) << "type " << k.type << " at hatred " << k.hatred;
  }
}

TEST_F(ScoreTest, BaseScoresComeFromTheScene) {
  LoadScore();
  score().ScoreNeighbor = 50;
  score().ScoreProps = 7;
  EXPECT_EQ(Event(0), 25);
  // The first event left hatred at 1, which would make the next one (1 + 0.5) × 7, rounded up to
  // 11.
  score().hatred = 0;
  EXPECT_EQ(Event(1), 4) << "ceil(0.5 × 7)";
}

TEST_F(ScoreTest, AnUnknownTypeScoresNothingButIsAFullEvent) {
  LoadScore();
  for (int type : {-1, 4, 99}) {
    SCOPED_TRACE("type " + std::to_string(type));
    int comboBefore = score().comboCount;
    // Half a bar keeps the chain alive, so the combo must rise by one although no points are
    // earned.
    score().hatred = 0.5f;
    EXPECT_EQ(Event(type), 0);
    EXPECT_EQ(hud.floatingScore->text, " + 0");
    EXPECT_EQ(score().comboCount, comboBefore + 1);
    EXPECT_EQ(score().hatred, 1);
  }
}

TEST_F(ScoreTest, TheBestTotalIsStoredOnlyWhenBeaten) {
  settings.SetInt("Score", 120);
  LoadScore();
  Event(0);
  EXPECT_EQ(settings.GetInt("Score"), 120) << "100 does not beat 120";
  // Comes at once, at full hatred: 300 more makes 400, which beats 120.
  Event(0);
  EXPECT_EQ(settings.GetInt("Score"), score().overallScore);
  EXPECT_GT(score().overallScore, 120);
}

TEST_F(ScoreTest, HatredDrainsInFourSecondsAndStopsWhenTheGameIsFrozen) {
  LoadScore();
  Event(0);
  Wait(2);
  EXPECT_EQ(score().hatred, 0.5f);
  engine.SetTimeScale(FrameTime::kFrozenTimeScale);
  Wait(10);
  EXPECT_EQ(score().hatred, 0.5f);
  engine.SetTimeScale(1);
  // Two seconds would empty the rest; five show that hatred stops at 0 and does not go negative.
  Wait(5);
  EXPECT_EQ(score().hatred, 0);
  EXPECT_EQ(hud.hatredBar->localScale(), (Vec3{0, 1, 1}));
}

TEST_F(ScoreTest, AScoreWithoutAHatredBarSaysSoOnceAndStillDrains) {
  AddController(10);
  hud = AddScoreHud();
  score().hatredBar = nullptr;
  Load();
  Event(0);
  Wait(3, 0.02);  // a hundred and fifty frames of draining
  // Draining in many small steps gathers rounding, hence the tolerance.
  EXPECT_NEAR(score().hatred, 0.25f, 1e-4f);
  EXPECT_EQ(log.Count("ScoreFloating on \"scene/canvas/score\": hatredBar is not set"), 1u);
  EXPECT_EQ(log.ErrorCount(), 1u);
}

TEST_F(ScoreTest, EveryFifthComboEarnsASuperPowerUnitASecondLater) {
  LoadScore();
  for (int i = 0; i < 5; ++i)
    Event(1);
  ASSERT_EQ(score().comboCount, 5);
  Wait(0.75);
  EXPECT_EQ(score().superPower, 0) << "not before a second has passed";
  EXPECT_FALSE(hud.floatingPrize->gameObject().activeSelf());
  Wait(0.5);
  EXPECT_EQ(score().superPower, 1);
  EXPECT_EQ(settings.GetInt("SuperPower"), 1);
  EXPECT_EQ(log.Count("SuperPower 1"), 1u);
  EXPECT_TRUE(hud.floatingPrize->gameObject().activeSelf());
  EXPECT_EQ(hud.floatingPrize->text, " +1 Super Power Hit !!!");
  EXPECT_FLOAT_EQ(hud.superPowerBar->localScale().x, 0.02f);

  // Only 1.25 s have gone by, so about 0.69 of the hatred is left and these five carry the combo
  // from 6 to 10.
  for (int i = 0; i < 5; ++i)
    Event(1);
  ASSERT_EQ(score().comboCount, 10);
  Wait(1.25);
  EXPECT_EQ(score().superPower, 2) << "the tenth adds another";
  EXPECT_EQ(log.Count("SuperPower 2"), 1u);
}

TEST_F(ScoreTest, TwoFifthCombosPendingAtOnceEachAddTheirUnit) {
  LoadScore();
  for (int i = 0; i < 10; ++i)
    Event(1);
  // Combos 5 and 10 fall in the same frame, so two delayed rewards wait side by side; the second
  // must not replace the first.
  Wait(1.25);
  EXPECT_EQ(score().superPower, 2);
}

TEST_F(ScoreTest, AFullReserveTurnsTheAdButtonOffButARewardStillShowsThePrize) {
  LoadScore(50);
  EXPECT_FALSE(hud.adsButton->interactable);
  EXPECT_FLOAT_EQ(hud.superPowerBar->localScale().x, 1.f);
  // The clamp holds the full reserve at 50, yet the prize text still shows the amount asked for.
  score().AddSuperPower(1);
  EXPECT_EQ(score().superPower, 50);
  EXPECT_EQ(settings.GetInt("SuperPower"), 50);
  EXPECT_EQ(log.Count("SuperPower 50"), 1u);
  EXPECT_TRUE(hud.floatingPrize->gameObject().activeSelf());
  EXPECT_EQ(hud.floatingPrize->text, " +1 Super Power Hit !!!");
  EXPECT_FALSE(hud.adsButton->interactable);
}

struct ReserveCase {
  int start;
  int amount;
  int result;
  bool prize;
  bool adButton;
};

TEST_F(ScoreTest, TheReserveStaysWithinZeroToFifty) {
  LoadScore();
  const ReserveCase cases[] = {
      {0, -1, 0, false, true},
      {10, -3, 7, false, true},
      {49, 5, 50, true, false},
      {50, -1, 49, false, true},
      {3, 2, 5, true, true},
      // Amounts at the ends of int are absorbed by the clamp like any other, never wrapped round.
      {5, INT_MAX, 50, true, false},
      {5, INT_MIN, 0, false, true},
      {INT_MAX, 1, 50, true, false},
      {INT_MIN, -1, 0, false, true},
  };
  for (const ReserveCase& k : cases) {
    SCOPED_TRACE(std::to_string(k.start) + " + " + std::to_string(k.amount));
    // Set directly, so a start may lie outside 0 to 50, as with INT_MAX. The sum is clamped: 49 +
    // 5 is held at 50 while the prize reads +5, and only a positive amount shows a prize.
    score().superPower = k.start;
    hud.floatingPrize->gameObject().SetActive(false);
    score().AddSuperPower(k.amount);
    EXPECT_EQ(score().superPower, k.result);
    EXPECT_EQ(settings.GetInt("SuperPower"), k.result);
    EXPECT_EQ(hud.floatingPrize->gameObject().activeSelf(), k.prize);
    EXPECT_EQ(hud.adsButton->interactable, k.adButton);
    if (k.prize) {
      EXPECT_EQ(hud.floatingPrize->text, " +" + std::to_string(k.amount) + " Super Power Hit !!!");
    }
  }
}

struct BreakableCase {
  int scoreNew;
  int asked;
  int points;
};

TEST_F(ScoreTest, AScoringObjectsOwnTypeReplacesTheOneAskedFor) {
  LoadScore();
  // Only a positive scoreNew wins: {2, 1} scores as type 2 for 200, while 0 and -1 fall back to
  // the type asked for, so {0, 1} gives 50.
  const BreakableCase cases[] = {{0, 1, 50}, {0, 0, 100}, {2, 1, 200}, {3, 0, 400}, {-1, 0, 100}};
  GameObject& prop = Object("prop");
  ScoreBreakable& breakable = prop.AddComponent<ScoreBreakable>();
  for (const BreakableCase& k : cases) {
    breakable.scoreNew = k.scoreNew;
    score().hatred = 0;
    int before = score().overallScore;
    breakable.ShowScore(k.asked);
    EXPECT_EQ(score().overallScore - before, k.points) << "scoreNew " << k.scoreNew << ", asked " << k.asked;
  }
}

TEST_F(ScoreTest, ADogThatAlsoScoresAsAPropScoresTwiceAsACombo) {
  LoadScore();
  ScoreBreakable& dog = Object("dog").AddComponent<ScoreBreakable>();
  // Fills the hatred, so the prop's type 1 then earns 1.5 × 100 = 150 as the second of the combo.
  score().ShowScore(0);
  dog.ShowScore(1);
  EXPECT_EQ(score().overallScore, 100 + 150);
  EXPECT_EQ(score().comboCount, 2);
}

TEST_F(ScoreTest, AScoringObjectWithoutAScoreInTheSceneSaysSo) {
  ScoreBreakable& prop = Object("prop").AddComponent<ScoreBreakable>();
  Load();
  prop.ShowScore(1);
  EXPECT_EQ(log.ErrorCount(), 1u);
}

TEST_F(ScoreTest, AControllerWithoutAScoreIsNamedAsTheGap) {
  GameController& controller = Object("controller").AddComponent<GameController>();
  ScoreBreakable& prop = Object("prop").AddComponent<ScoreBreakable>();
  Load();
  // Makes sure the controller is found, so that the message below is about its empty scoreFloating
  // and not about a missing controller.
  ASSERT_EQ(GameController::Instance.get(), &controller);
  prop.ShowScore(1);
  EXPECT_EQ(log.Count("ScoreBreakable on \"scene/prop\": the GameController has no scoreFloating; the object "
                      "is not scored"),
            1u);
}

// Explosions never ask: the kit's own tests hold that side.
struct ImpulseCase {
  int reserve;
  float multiplier;
  int reserveAfter;
};

TEST_F(ScoreTest, TheDeathImpulseSpendsOneUnitForAHundredfoldHit) {
  LoadScore();
  const ImpulseCase cases[] = {{0, 1, 0}, {3, 100, 2}, {1, 100, 0}};
  for (const ImpulseCase& k : cases) {
    SCOPED_TRACE("reserve " + std::to_string(k.reserve));
    score().superPower = k.reserve;
    // Events pile up over the cases, so each is judged by the difference.
    size_t eventsBefore = analytics.Count("Used Super Power Hit");
    // An empty reserve returns 1 and spends nothing; otherwise one unit goes, the multiplier is
    // 100 and one analytics event is recorded.
    EXPECT_EQ(SpendSuperPowerOnDeathImpulse(engine), k.multiplier);
    EXPECT_EQ(score().superPower, k.reserveAfter);
    EXPECT_EQ(analytics.Count("Used Super Power Hit") - eventsBefore, k.multiplier == 100 ? 1u : 0u);
  }
  EXPECT_EQ(settings.GetInt("SuperPower"), 0);
}

TEST_F(ScoreTest, WithoutAControllerTheDeathImpulseIsPlain) {
  EXPECT_EQ(SpendSuperPowerOnDeathImpulse(engine), 1);
  EXPECT_EQ(analytics.Events().size(), 0u);
}

struct ExtremeScoreCase {
  const char* what;
  int overallScore;
  float hatred;
  int scoreNeighbor;
  int comboCount;
  int points;  // of one type-0 event
  int total;
  int combo;
};

TEST_F(ScoreTest, ScoresAtTheEndsOfIntSaturateInsteadOfWrapping) {
  LoadScore();
  const ExtremeScoreCase cases[] = {
      {"a total near the top", INT_MAX - 50, 0, 200, 1, 100, INT_MAX, 1},
      {"a hatred of 3e38 from a scene", 0, 3e38f, 200, 1, INT_MAX, INT_MAX, 2},
      {"an infinite hatred", 0, INFINITY, 200, 1, INT_MAX, INT_MAX, 2},
      {"a base too big for the points", 0, 1, INT_MAX, 1, INT_MAX, INT_MAX, 2},
      {"a base too negative for the points", 0, 1, INT_MIN, 1, INT_MIN, INT_MIN, 2},
      {"a negative total at the bottom", INT_MIN + 10, 1, -1000000, 1, -1500000, INT_MIN, 2},
      {"a not-a-number hatred scores nothing", 7, NAN, 200, 1, 0, 7, 1},
      {"a combo at the top of int", 0, 0.5f, 200, INT_MAX, 200, 200, INT_MAX},
  };
  for (const ExtremeScoreCase& k : cases) {
    SCOPED_TRACE(k.what);
    // Cleared so that this case's total only has to beat 0; a negative total does not, hence the
    // max with 0 below.
    settings.SetInt("Score", 0);
    score().overallScore = k.overallScore;
    score().hatred = k.hatred;
    score().ScoreNeighbor = k.scoreNeighbor;
    score().comboCount = k.comboCount;
    score().ShowScore(0);
    // Points are read from the text, since a saturated total hides them: INT_MAX - 50 plus 100
    // moves the total by just 50.
    EXPECT_EQ(hud.floatingScore->text, " + " + std::to_string(k.points));
    EXPECT_EQ(score().overallScore, k.total);
    EXPECT_EQ(hud.total->text, "分数:" + std::to_string(k.total));
    EXPECT_EQ(settings.GetInt("Score"), std::max(k.total, 0));
    // A hatred that is not a number does not count as a live chain, so the combo restarts at 1; a
    // combo already at INT_MAX stays there.
    EXPECT_EQ(score().comboCount, k.combo);
  }
}

}  // namespace
}  // namespace qh::test
