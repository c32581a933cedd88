/*
 * Offers scene objects a set of named operations that hand a request on to the engine, the
 * application services, the analytics or the ad requests. The class holds no state of its own: a
 * pause is the engine's time scale, and a delayed hide is a coroutine that waits on that scaled
 * clock.
 */
#include "progress/utils.h"

#include <array>

#include "ads/ad_requests.h"
#include "platform/app/app_services.h"
#include "platform/core/engine.h"
#include "platform/services/analytics.h"
#include "platform/services/debug_log.h"
#include "progress/store_pages.h"

namespace qh {

void Utils::LoadScene(std::string name) {
  engine().LoadScene(name);
}

void Utils::OpenUrl(std::string url) {
  if (Application* app = AppServices::Of(engine())) app->OpenURL(url);
}

void Utils::RateAppGP() {
  // The store is read off the ad manager, so without one there is no telling which page to open.
  std::optional<Market> market = AdManagerMarket();
  if (!market) {
    engine().log().Log("Utils on \"" + gameObject().Path() + "\": no ad manager; the rate link is skipped");
    return;
  }
  Application* app = AppServices::Of(engine());
  if (!app) return;
  if (*market == Market::Amazon)
    app->OpenURL(AmazonProductPage());
  else if (*market == Market::GooglePlay)
    app->OpenURL(GooglePlayDetailsPage(app->identifier()));
  // The App Store build rates through the store itself.
}

void Utils::Analytics(std::string name) {
  engine().analytics().Send(name);
}

void Utils::Quit() {
  if (Application* app = AppServices::Of(engine())) app->Quit();
}

void Utils::SetPause() {
  // Scaled waits stand still from here on, CloseSceneObject's among them.
  engine().SetTimeScale(FrameTime::kFrozenTimeScale);
}

void Utils::SetUnpause() {
  // Goes to 1 whatever the scale was before the pause, so a slowed game resumes at normal speed.
  engine().SetTimeScale(1);
}

void Utils::ShowAds() {
  AskForInterstitial(*this);
}

void Utils::ShowAdsMissionEnd() {
  ShowAds();
}

void Utils::WatchVideoForSuperPower() {
  // The reward itself is paid by the ad manager when the video is watched to the end.
  AskForRewardedVideo(*this, AdsManager::kSuperPower);
}

void Utils::CloseSceneObjectDelay(float delay) {
  // Started by name: if CloseSceneObject is renamed, this string has to change with it.
  StartCoroutine("CloseSceneObject", Value(delay));
}

Routine Utils::CloseSceneObject(float delay) {
  co_await Seconds(delay);
  gameObject().SetActive(false);
}

void Utils::Describe(TypeBuilder<Utils>& t) {
  t.Operation("LoadScene", &Utils::LoadScene)
      .Operation("OpenUrl", &Utils::OpenUrl)
      .Operation("RateAppGP", &Utils::RateAppGP)
      .Operation("Analytics", &Utils::Analytics)
      .Operation("Quit", &Utils::Quit)
      .Operation("SetPause", &Utils::SetPause)
      .Operation("SetUnpause", &Utils::SetUnpause)
      .Operation("ShowAds", &Utils::ShowAds)
      .Operation("ShowAdsMissionEnd", &Utils::ShowAdsMissionEnd)
      .Operation("WatchVideoForSuperPower", &Utils::WatchVideoForSuperPower)
      .Operation("CloseSceneObjectDelay", &Utils::CloseSceneObjectDelay)
      .Operation("CloseSceneObject", &Utils::CloseSceneObject);
}

}  // namespace qh
