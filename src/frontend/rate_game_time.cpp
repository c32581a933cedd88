#include "frontend/rate_game_time.h"

#include <string>

#include "ads/ad_requests.h"
#include "platform/app/app_services.h"
#include "platform/app/web_client.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/services/settings_store.h"

namespace qh {

namespace {

constexpr const char* kRateKey = "Rate";
constexpr const char* kDateRateKey = "DateRate";
// Any page that is always up tells whether the device is online.
constexpr const char* kConnectivityCheckUrl = "https://www.google.com/";
// A check that has not answered by then counts as offline: the next floor entry tries again.
constexpr double kConnectivityTimeoutSeconds = 5;
constexpr double kThanksDelaySeconds = 1.5;

}  // namespace

Ref<RateGameTime> RateGameTime::inst;

int RateGameTime::Today() const {
  const Application* app = AppServices::Of(engine());
  return app ? app->DayOfYear() : 0;
}

void RateGameTime::Awake() {
  inst = this;
  if (AdManagerMarket() == Market::AppStore) {
    already = true;
    return;
  }
  const SettingsStore& store = engine().settings();
  if (store.GetInt(kRateKey, 0) == 1) {
    already = true;
    return;
  }
  // Only the day is kept, so the same day of the next year also counts as asked already.
  if (store.GetString(kDateRateKey, "") == std::to_string(Today())) already = true;
}

void RateGameTime::Update() {
  if (already) return;
  // Real time: a paused game still counts towards the prompt.
  timer -= engine().time().unscaledDeltaTime;
  if (timer < 0) {
    rateTime = true;
    already = true;
  }
}

void RateGameTime::StartRatePanel() {
  if (!rateTime) return;
  StopCoroutine(rate_);
  rate_ = StartCoroutine(ShowPanelIfOnline());
}

Routine RateGameTime::ShowPanelIfOnline() {
  TimedWebRequest check = StartWebRequest(engine(), kConnectivityCheckUrl, kConnectivityTimeoutSeconds);
  while (check.Pending(engine()))
    co_await NextFrame();
  if (!check.Succeeded()) co_return;  // offline: still due
  rateTime = false;
  engine().settings().SetString(kDateRateKey, std::to_string(Today()));
  if (GameObject* panel = Need(*this, ratePause, "ratePause")) panel->SetActive(true);
}

void RateGameTime::ClickOnLink() {
  engine().settings().SetInt(kRateKey, 1);
  StartCoroutine(ThankLater());
}

Routine RateGameTime::ThankLater() {
  co_await RealSeconds(kThanksDelaySeconds);
  if (GameObject* panel = Need(*this, thanksPanel, "thanksPanel")) panel->SetActive(true);
}

void RateGameTime::Describe(TypeBuilder<RateGameTime>& t) {
  t.StaticField("inst", &RateGameTime::inst)
      .Field("rateTime", &RateGameTime::rateTime)
      .Field("timer", &RateGameTime::timer)
      .Field("ratePause", &RateGameTime::ratePause)
      .Field("thanksPanel", &RateGameTime::thanksPanel)
      .Field("already", &RateGameTime::already)
      .Operation("StartRatePanel", &RateGameTime::StartRatePanel)
      .Operation("ClickOnLink", &RateGameTime::ClickOnLink);
}

}  // namespace qh
