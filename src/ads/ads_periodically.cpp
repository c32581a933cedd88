#include "ads/ads_periodically.h"

#include "ads/ad_requests.h"
#include "platform/core/engine.h"

namespace qh {

void AdsPeriodically::Start() {
  StartCoroutine(TakePeriod());
}

// The period is what the countdown holds once the first frame's step has run, so the scene's value less one
// frame; the first wait is then the shorter one when asked for.
Routine AdsPeriodically::TakePeriod() {
  co_await EndOfFrame();
  initTimeToShowAds = timeToShowAds;
  if (showImmediate) timeToShowAds = delayImmediate;
}

void AdsPeriodically::Update() {
  timeToShowAds -= engine().time().deltaTime;
  if (timeToShowAds < 0) {
    ShowAds();
    timeToShowAds = initTimeToShowAds;
  }
}

void AdsPeriodically::ShowAds() {
  AskForInterstitial(*this);
}

void AdsPeriodically::Describe(TypeBuilder<AdsPeriodically>& t) {
  QH_FIELDS(t, showImmediate, delayImmediate, timeToShowAds, initTimeToShowAds);
  t.Operation("ShowAds", &AdsPeriodically::ShowAds);
}

void TestAD::ADColony() {
  AskForInterstitial(*this, Ads::AdColony);
}
void TestAD::Engine() {
  AskForInterstitial(*this, Ads::EngineAds);
}
void TestAD::Chart() {
  AskForInterstitial(*this, Ads::Chartboost);
}
void TestAD::ChartDef() {
  AskForInterstitial(*this, Ads::Def);
}

void TestAD::Describe(TypeBuilder<TestAD>& t) {
  t.Operation("ADColony", &TestAD::ADColony)
      .Operation("Engine", &TestAD::Engine)
      .Operation("Chart", &TestAD::Chart)
      .Operation("ChartDef", &TestAD::ChartDef);
}

}  // namespace qh
