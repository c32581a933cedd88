#include "progress/score.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/core/transform.h"
#include "platform/services/analytics.h"
#include "platform/services/debug_log.h"
#include "platform/services/settings_store.h"
#include "progress/game_controller.h"

namespace qh {
namespace {
constexpr const char* kScoreLabel = "分数:";
// A full hatred bar empties in four seconds.
constexpr float kHatredDrainPerSecond = 0.25f;
constexpr int kSuperPowerEveryCombo = 5;
constexpr float kSuperPowerImpulse = 100;

// Scene values and stored settings can hold anything an int or a float can: sums and products past the ends
// of int stop there instead of wrapping round (a wrapped reserve would be saved as 0).
int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// Points of a product rounded up; beyond int they saturate, and a product that is no number scores nothing.
int SaturatingPoints(float product) {
  if (std::isnan(product)) return 0;
  const double up = std::ceil(static_cast<double>(product));
  if (up >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (up <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(up);
}
}  // namespace

// Where a UI element's centre is, as a local position of `element`: the two ends of a floating text's path
// are other elements that may sit under another parent.
Vec3 LocalCentreOf(const Transform& element, const Transform& marker) {
  Transform* parent = element.parent();
  return parent ? parent->InverseTransformPoint(marker.position()) : marker.position();
}

void ScoreFloating::Awake() {
  if (Text* total = Need(*this, overallScoreTxt, "overallScoreTxt"))
    total->text = kScoreLabel + std::to_string(overallScore);
  superPower = engine().settings().GetInt("SuperPower", 0);
  RefreshSuperPowerBar();
  // Said once here: the bar is drawn every frame while hatred lasts.
  Need(*this, hatredBar, "hatredBar");

  Transform* from = Need(*this, origin, "origin");
  Transform* to = Need(*this, target, "target");
  auto prepare = [&](Text* text, std::unique_ptr<UiMoveAnimation>& move,
                     std::unique_ptr<UiFadeAnimation>& fade, float seconds) {
    if (!text || !from || !to) return;
    Transform& element = text->transform();
    Vec3 a = LocalCentreOf(element, *from), b = LocalCentreOf(element, *to);
    move = std::make_unique<UiMoveAnimation>(engine(), Ref<Transform>(element), Vec2{a.x, a.y},
                                             Vec2{b.x, b.y}, seconds);
    fade = std::make_unique<UiFadeAnimation>(engine(), Ref<Text>(text), seconds);
  };
  prepare(floatingScore.get(), moveAnimation_1, fadeoutAnimation_1, delay);
  prepare(floatingCombo.get(), moveAnimation_2, fadeoutAnimation_2, delay2);
  prepare(floatingPrize.get(), moveAnimation_3, fadeoutAnimation_3, delay2);
}

int ScoreFloating::PointsFor(int type, float atHatred) const {
  // Single precision in this order (sum, times the base, times the factor), rounded up: the values players
  // see depend on it.
  const float sum = atHatred + 0.5f;
  float product = 0;
  switch (type) {
    case 0:
      product = sum * static_cast<float>(ScoreNeighbor);
      break;
    case 1:
      product = sum * static_cast<float>(ScoreProps);
      break;
    case 2:
      product = sum * static_cast<float>(ScoreProps) * 4.f;
      break;
    case 3:
      product = sum * static_cast<float>(ScoreProps) * 8.f;
      break;
    default:
      return 0;
  }
  return SaturatingPoints(product);
}

void ScoreFloating::ShowScore(int type) {
  const int points = PointsFor(type, hatred);
  PlayFloating(Need(*this, floatingScore, "floatingScore"), moveAnimation_1.get(), fadeoutAnimation_1.get(),
               " + " + std::to_string(points));

  overallScore = SaturatingAdd(overallScore, points);
  if (Text* total = Need(*this, overallScoreTxt, "overallScoreTxt"))
    total->text = kScoreLabel + std::to_string(overallScore);
  SettingsStore& settings = engine().settings();
  if (settings.GetInt("Score", 0) < overallScore) settings.SetInt("Score", overallScore);

  // Hatred left over from the last event means it was less than four seconds ago: the chain goes on.
  if (hatred > 0) {
    comboCount = SaturatingAdd(comboCount, 1);
    ShowCombo();
    if (comboCount % kSuperPowerEveryCombo == 0) StartCoroutine(AddSuperPowerLater());
  } else {
    comboCount = 1;
  }
  hatred = 1;
}

Routine ScoreFloating::AddSuperPowerLater() {
  co_await Seconds(1);
  AddSuperPower(1);
}

void ScoreFloating::ShowCombo() {
  PlayFloating(Need(*this, floatingCombo, "floatingCombo"), moveAnimation_2.get(), fadeoutAnimation_2.get(),
               " Combo X" + std::to_string(comboCount));
}

void ScoreFloating::AddSuperPower(int amount) {
  superPower = std::clamp(SaturatingAdd(superPower, amount), 0, kMaxSuperPower);
  engine().settings().SetInt("SuperPower", superPower);
  engine().log().Log("SuperPower " + std::to_string(superPower));
  RefreshSuperPowerBar();
  if (amount > 0) ShowPrize(amount);
}

void ScoreFloating::ShowPrize(int amount) {
  PlayFloating(Need(*this, floatingPrize, "floatingPrize"), moveAnimation_3.get(), fadeoutAnimation_3.get(),
               " +" + std::to_string(amount) + " Super Power Hit !!!");
}

void ScoreFloating::RefreshSuperPowerBar() {
  superPowerV3.x = Clamp01(static_cast<float>(superPower) / static_cast<float>(kMaxSuperPower));
  if (Transform* bar = Need(*this, superPowerBar, "superPowerBar")) bar->SetLocalScale(superPowerV3);
  if (Button* ads = Need(*this, superPowerAdsBtn, "superPowerAdsBtn"))
    ads->interactable = superPower != kMaxSuperPower;
}

void ScoreFloating::PlayFloating(Text* text, UiMoveAnimation* move, UiFadeAnimation* fade, std::string line) {
  if (!text) return;
  text->text = std::move(line);
  text->gameObject().SetActive(true);
  if (move) move->Play();
  if (fade) fade->Play();
}

void ScoreFloating::Update() {
  const FrameTime& time = engine().time();
  if (hatred <= 0) return;
  // The frame time is already scaled; the extra factor of the scale is how the game has always drained.
  hatred -= kHatredDrainPerSecond * time.deltaTime * time.timeScale;
  hatred = Clamp01(hatred);
  hatredV3.x = hatred;
  if (Transform* bar = hatredBar.get()) bar->SetLocalScale(hatredV3);
}

void ScoreFloating::Describe(TypeBuilder<ScoreFloating>& t) {
  t.Field("floatingScore", &ScoreFloating::floatingScore)
      .Field("origin", &ScoreFloating::origin)
      .Field("target", &ScoreFloating::target)
      .Field("delay", &ScoreFloating::delay)
      .Field("overallScore", &ScoreFloating::overallScore)
      .Field("overallScoreTxt", &ScoreFloating::overallScoreTxt)
      .Field("ScoreNeighbor", &ScoreFloating::ScoreNeighbor)
      .Field("ScoreProps", &ScoreFloating::ScoreProps)
      .Field("hatred", &ScoreFloating::hatred)
      .Field("hatredBar", &ScoreFloating::hatredBar)
      .Field("superPower", &ScoreFloating::superPower)
      .Field("superPowerBar", &ScoreFloating::superPowerBar)
      .Field("superPowerAdsBtn", &ScoreFloating::superPowerAdsBtn)
      .Field("comboCount", &ScoreFloating::comboCount)
      .Field("floatingCombo", &ScoreFloating::floatingCombo)
      .Field("delay2", &ScoreFloating::delay2)
      .Field("floatingPrize", &ScoreFloating::floatingPrize)
      .Field("hatredV3", &ScoreFloating::hatredV3)
      .Field("superPowerV3", &ScoreFloating::superPowerV3)
      .Operation("ShowScore", &ScoreFloating::ShowScore)
      .Operation("AddSuperPower", &ScoreFloating::AddSuperPower);
}

void ScoreBreakable::ShowScore(int score) {
  if (ScoreFloating* floating = SceneScore(*this, "the object is not scored"))
    floating->ShowScore(scoreNew > 0 ? scoreNew : score);
}

void ScoreBreakable::Describe(TypeBuilder<ScoreBreakable>& t) {
  t.Field("scoreNew", &ScoreBreakable::scoreNew).Operation("ShowScore", &ScoreBreakable::ShowScore);
}

float SpendSuperPowerOnDeathImpulse(Engine& engine) {
  // The kit asks this of every kill, also in its own scenes, which have no controller: there a kill is a
  // plain one and nothing is missing. So the score is looked up without SceneScore's message.
  GameController* controller = GameController::Instance.get();
  ScoreFloating* floating = controller ? controller->scoreFloating.get() : nullptr;
  if (!floating || floating->superPower < 1) return 1;
  floating->AddSuperPower(-1);
  engine.analytics().Send("Used Super Power Hit");
  return kSuperPowerImpulse;
}

}  // namespace qh
