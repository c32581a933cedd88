#pragma once
// Points, the hatred multiplier that makes quick hits worth more, combos, and the stored super-power reserve
// that makes the next kills hit harder.
#include "platform/core/describe.h"
#include "platform/ui/ui_animation_components.h"
#include "platform/ui/widgets.h"

namespace qh {

class ScoreFloating : public Behaviour {
  QH_OBJECT(ScoreFloating, Behaviour)

 public:
  static constexpr int kMaxSuperPower = 50;

  Ref<Text> floatingScore;
  Ref<Transform> origin;
  Ref<Transform> target;
  float delay = 2;
  int overallScore = 0;
  Ref<Text> overallScoreTxt;
  int ScoreNeighbor = 200;
  int ScoreProps = 100;
  float hatred = 0;
  Ref<Transform> hatredBar;
  int superPower = 0;
  Ref<Transform> superPowerBar;
  Ref<Button> superPowerAdsBtn;
  int comboCount = 1;
  Ref<Text> floatingCombo;
  float delay2 = 3;
  Ref<Text> floatingPrize;
  // Built at creation from origin, target and the two durations; not scene data.
  std::unique_ptr<UiMoveAnimation> moveAnimation_1, moveAnimation_2, moveAnimation_3;
  std::unique_ptr<UiFadeAnimation> fadeoutAnimation_1, fadeoutAnimation_2, fadeoutAnimation_3;
  Vec3 hatredV3 = Vec3::one();
  Vec3 superPowerV3 = Vec3::one();

  // 0: a neighbour, 1..3: props of rising worth; anything else scores 0 but still counts as an event.
  void ShowScore(int type);
  // May be negative; the reserve stays within 0..50 and is stored at once.
  void AddSuperPower(int amount);
  static void Describe(TypeBuilder<ScoreFloating>& t);

 protected:
  void Awake() override;
  void Update() override;

 private:
  int PointsFor(int type, float atHatred) const;
  Routine AddSuperPowerLater();
  void RefreshSuperPowerBar();
  void ShowCombo();
  void ShowPrize(int amount);
  void PlayFloating(Text* text, UiMoveAnimation* move, UiFadeAnimation* fade, std::string line);
};

// On a scoring object: the score type it is worth, when the scene overrides what the caller asks for.
class ScoreBreakable : public Behaviour {
  QH_OBJECT(ScoreBreakable, Behaviour)

 public:
  int scoreNew = 0;

  void ShowScore(int score);

  static void Describe(TypeBuilder<ScoreBreakable>& t);
};

// The death impulse of a killed character: how many times its normal strength. Spends a unit of super power
// when there is one. The kit never asks it for deaths by explosion, which keep their normal strength.
float SpendSuperPowerOnDeathImpulse(Engine& engine);

}  // namespace qh
