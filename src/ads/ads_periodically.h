#pragma once
// Periodic interstitials: asks the ad manager for a rotation interstitial once a period while its scene runs,
// the first time optionally after a shorter wait. Whether one is really shown is the manager's call (its own
// spacing countdown may refuse it); the period restarts either way. And the ad test panel, whose buttons each
// ask for an interstitial on one chosen network.
#include "platform/core/describe.h"

namespace qh {

class AdsPeriodically : public Behaviour {
  QH_OBJECT(AdsPeriodically, Behaviour)

 public:
  bool showImmediate = false;
  float delayImmediate = 5;
  float timeToShowAds = 0;  // the countdown; its scene value is the period
  float initTimeToShowAds = 0;

  void ShowAds();

  static void Describe(TypeBuilder<AdsPeriodically>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  Routine TakePeriod();
};

class TestAD : public Behaviour {
  QH_OBJECT(TestAD, Behaviour)

 public:
  void ADColony();
  void Engine();
  void Chart();
  void ChartDef();

  static void Describe(TypeBuilder<TestAD>& t);
};

}  // namespace qh
