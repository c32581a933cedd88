/*
 * Picks an ad network for a request, shows the ad and pays rewards when the network reports back.
 * Start() chooses the market's ids and then preloads ads, and the network callbacks refill what
 * was closed, dismissed or expired. A request goes through Rotate() or straight to a Show method,
 * which returns false when its network has nothing ready, and otherwise shows the ad and moves the
 * rotation pointer on. Interstitials also restart the two countdowns that Update() runs down. A
 * rewarded request leaves its type in rewardType, where Reward() finds it once a callback reports
 * a completed video.
 */
#include "ads/ads_manager.h"

#include <algorithm>
#include <array>

#include "platform/ads/simulated_ads.h"
#include "platform/core/by_class_name.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/services/analytics.h"
#include "platform/services/debug_log.h"
#include "player/weapon_selector.h"
#include "progress/game_controller.h"
#include "progress/score.h"

namespace qh {
namespace {

// Chartboost keeps ads per location: the rotation and Def draw on "Default", a request for
// Chartboost by name on "Quests". Both are cached in SetupChartboost(), and a further location
// would need the same.
constexpr const char* kDefaultLocation = "Default";
constexpr const char* kQuestsLocation = "Quests";
// The start-up countdowns are this share of the delay between ads.
constexpr float kFirstDelayShare = 0.5f;

// The order a rotation tries the networks in from each pointer, and where the pointer goes when none of
// them had an ad; Def tries nothing and stays.
struct RotationStep {
  std::array<Ads, 3> order;
  Ads afterNone;
};
// The rows are looked up by the number of the Ads value, so they must stay in the enum's order:
// EngineAds 0, AdColony 1, Chartboost 2. Def is 3 and gets null, and Rotate() then gives up
// without logging.
const RotationStep* RotationFrom(Ads pointer) {
  static const RotationStep kSteps[] = {
      {{Ads::EngineAds, Ads::AdColony, Ads::Chartboost}, Ads::AdColony},
      {{Ads::AdColony, Ads::Chartboost, Ads::EngineAds}, Ads::Chartboost},
      {{Ads::Chartboost, Ads::EngineAds, Ads::AdColony}, Ads::EngineAds},
  };
  const int i = static_cast<int>(pointer);
  return i >= 0 && i < 3 ? &kSteps[i] : nullptr;
}

}  // namespace

// ------------------------------------------------------------------------------------------------ lifecycle

void AdsManager::Awake() {
  // Instance() is null for the first manager, which falls through and claims the slot below. A
  // later one sets copy_ as well as asking for its own destruction, because OnEnable(), Start(),
  // OnDisable() and OnDestroy() read the flag to leave the ad clients alone.
  if (AdsManager* first = Instance(); first && first != this) {
    // The first manager keeps the rotation and the countdowns of the whole run.
    copy_ = true;
    engine().Destroy(&gameObject());
    return;
  }
  engine().DontDestroyOnLoad(gameObject());
  instance_ = this;
}

void AdsManager::OnEnable() {
  if (copy_) return;
  ChartboostClient& chartboost = AdNetworks::Of(engine()).chartboost();
  // The handlers hold a Ref and test it on arrival, so an event that comes after the manager is
  // gone does nothing. The tokens pair by index with the removals in OnDisable(): 0 completed
  // video, 1 dismissed interstitial, 2 dismissed video.
  Ref<AdsManager> self(this);
  chartboostTokens_[0] =
      chartboost.didCompleteRewardedVideo.Add([self](const std::string& location, int reward) {
        if (self) self->didCompleteRewardedVideo(location, reward);
      });
  chartboostTokens_[1] = chartboost.didDismissInterstitial.Add([self](const std::string& location) {
    if (self) self->didDismissInterstitial(location);
  });
  chartboostTokens_[2] = chartboost.didDismissRewardedVideo.Add([self](const std::string& location) {
    if (self) self->didDismissRewardedVideo(location);
  });
}

void AdsManager::OnDisable() {
  if (copy_) return;
  ChartboostClient& chartboost = AdNetworks::Of(engine()).chartboost();
  chartboost.didCompleteRewardedVideo.Remove(chartboostTokens_[0]);
  chartboost.didDismissInterstitial.Remove(chartboostTokens_[1]);
  chartboost.didDismissRewardedVideo.Remove(chartboostTokens_[2]);
}

// The AdColony handlers are added in SetupAdColony() and not in OnEnable(), so they stay through a
// disable and are dropped here. A copy added none.
void AdsManager::OnDestroy() {
  if (!copy_) DropAdColonySubscriptions();
}

void AdsManager::DropAdColonySubscriptions() {
  AdColonyClient& adColony = AdNetworks::Of(engine()).adColony();
  adColony.OnRequestInterstitial.Remove(adColonyTokens_[0]);
  adColony.OnRewardGranted.Remove(adColonyTokens_[1]);
  adColony.OnExpiring.Remove(adColonyTokens_[2]);
  adColony.OnClosed.Remove(adColonyTokens_[3]);
}

void AdsManager::Start() {
  if (copy_) return;
  // This call must come first: it also picks engineAdsConfig, whose app id SetupEngineAds() passes
  // on.
  SetupAdColony();
  SetupEngineAds();
  SetupChartboost();
  // With delayBetweenAds at 60 both countdowns start at 30, and both forms of ShowAds turn
  // requests away until that has run down.
  timeToShowAdsDelay = delayBetweenAds * kFirstDelayShare;
  timeToShowAdsDelay2 = delayBetweenAds * kFirstDelayShare;
}

void AdsManager::Update() {
  const float dt = engine().time().deltaTime;
  // Stops at 0: with 0.01 left and a step of 0.02 the countdown becomes 0, not -0.01. The gates
  // test for more than 0, so 0 is open.
  for (float* countdown : {&timeToShowAdsDelay, &timeToShowAdsDelay2})
    if (*countdown > 0) *countdown = std::max(0.f, *countdown - dt);
}

// ------------------------------------------------------------------------------------------------- set-up

void AdsManager::SetupAdColony() {
  // Copies the market's ids into the configs that later calls read. They don't follow a later
  // change of market until this runs again, while MarketUsingEngineAds() reads market afresh.
  switch (market) {
    case Market::GooglePlay:
      adColonyConfig = adColonyConfig_GP;
      engineAdsConfig = engineAdsConfig_GP;
      break;
    case Market::Amazon:
      adColonyConfig = adColonyConfig_Am;
      // All three members are given, because one left out would take its default, such as "video"
      // for the zone.
      engineAdsConfig = EngineAdsConfig{"", "", ""};  // Amazon builds carry no engine ads
      break;
    case Market::AppStore:
      adColonyConfig = adColonyConfig_ios;
      engineAdsConfig = engineAdsConfig_ios;
      break;
  }
  // Without an app id AdColony is not configured and no ad is requested, so the rotation finds no
  // stored ad and passes over it. The engine ads config is already chosen by this point.
  if (adColonyConfig.adcolonyAppId.empty()) return;

  std::vector<std::string> zones{adColonyConfig.adcolonyZone};
  if (!adColonyConfig.adcolonyZoneV4VC.empty()) zones.push_back(adColonyConfig.adcolonyZoneV4VC);
  AdColonyClient& adColony = AdNetworks::Of(engine()).adColony();
  adColony.Configure(adColonyConfig.adcolonyAppId, nullptr, zones);

  DropAdColonySubscriptions();  // a second set-up replaces the first one's subscriptions
  Ref<AdsManager> self(this);
  adColonyTokens_[0] = adColony.OnRequestInterstitial.Add([self](const AdColonyInterstitial& ad) {
    if (self) self->OnAdColonyLoaded(ad);
  });
  adColonyTokens_[1] =
      adColony.OnRewardGranted.Add([self](const std::string& zoneId, bool success, const std::string&, int) {
        if (self) self->OnAdColonyRewardGranted(zoneId, success);
      });
  adColonyTokens_[2] = adColony.OnExpiring.Add([self](const AdColonyInterstitial& ad) {
    if (self) self->OnAdColonyExpiring(ad);
  });
  adColonyTokens_[3] = adColony.OnClosed.Add([self](const AdColonyInterstitial& ad) {
    if (self) self->OnAdColonyClosed(ad);
  });

  // Loaded ads come back through OnRequestInterstitial, so the requests must follow the
  // subscriptions above; a load reported earlier would be missed.
  adColony.RequestInterstitialAd(adColonyConfig.adcolonyZoneV4VC, nullptr);
  adColony.RequestInterstitialAd(adColonyConfig.adcolonyZone, nullptr);
}

void AdsManager::SetupEngineAds() {
  if (MarketUsingEngineAds())
    AdNetworks::Of(engine()).engineAds().Initialize(engineAdsConfig.engineAdsAppId, false);
}

void AdsManager::SetupChartboost() {
  ChartboostClient& chartboost = AdNetworks::Of(engine()).chartboost();
  // Fills the caches that HasRewardedVideo() and HasInterstitial() are asked about later; the
  // dismiss callbacks refill them after a showing.
  chartboost.CacheRewardedVideo(kDefaultLocation);
  chartboost.CacheInterstitial(kDefaultLocation);
  chartboost.CacheInterstitial(kQuestsLocation);
}

void AdsManager::RequestInterstitialAd(const AdColonyInterstitial& ad) {
  AdColonyClient& adColony = AdNetworks::Of(engine()).adColony();
  // The rewarded zone is tested first, as in OnAdColonyLoaded(), so both agree on what an ad is
  // for. An ad from neither zone is ignored.
  if (ad.zoneId == adColonyConfig.adcolonyZoneV4VC)
    adColony.RequestInterstitialAd(adColonyConfig.adcolonyZoneV4VC, nullptr);
  else if (ad.zoneId == adColonyConfig.adcolonyZone)
    adColony.RequestInterstitialAd(adColonyConfig.adcolonyZone, nullptr);
}

bool AdsManager::MarketUsingEngineAds() const {
  return market == Market::GooglePlay || market == Market::AppStore;
}

void AdsManager::ResetTimers() {
  // Both countdowns restart whichever way an interstitial was shown, so an ad on a chosen network
  // also holds back the rotation, and the reverse. With delays of 60 and 20, the rotation then
  // waits 60 and a chosen network 20.
  timeToShowAdsDelay = delayBetweenAds;
  timeToShowAdsDelay2 = delayBetweenAds2;
}

// ------------------------------------------------------------------------------------------ interstitials

bool AdsManager::ShowEngine() {
  EngineAdsService& service = AdNetworks::Of(engine()).engineAds();
  if (!MarketUsingEngineAds() || !service.IsReady(engineAdsConfig.engineAdsZone)) return false;
  service.Show(engineAdsConfig.engineAdsZone);
  // The pointer moves even when the ad came from ShowAds(Ads), so the rotation goes on from the
  // network after the one last shown. ShowAdColony() and ShowChartboost() do the same, which
  // closes the ring EngineAds, AdColony, Chartboost, EngineAds.
  curAdsId = Ads::AdColony;
  ResetTimers();
  return true;
}

bool AdsManager::ShowAdColony() {
  // The test for a stored ad comes first, since the dereference needs one. When ShowAd() returns
  // false, the ad, the pointer and the countdowns stay as they were.
  if (!_adRegular || !AdNetworks::Of(engine()).adColony().ShowAd(*_adRegular)) return false;
  // A shown ad is spent: kept, it would pass for a ready one until the next load replaced it.
  _adRegular.reset();
  curAdsId = Ads::Chartboost;
  ResetTimers();
  return true;
}

bool AdsManager::ShowChartboost(std::string location) {
  ChartboostClient& chartboost = AdNetworks::Of(engine()).chartboost();
  if (!chartboost.HasInterstitial(location)) return false;
  chartboost.ShowInterstitial(location);
  curAdsId = Ads::EngineAds;
  ResetTimers();
  return true;
}

template <class TryOne>
bool AdsManager::Rotate(Ads& pointer, TryOne tryOne) {
  // tryOne both tests and shows: true means that an ad went up and that the Show method has
  // already moved the pointer, so Rotate() moves it only on a full miss. With the pointer at
  // Chartboost and just engine ads ready, Chartboost refuses, then the engine ad shows and leaves
  // the pointer at AdColony. With nothing ready the pointer goes to EngineAds.
  const RotationStep* step = RotationFrom(pointer);
  if (!step) return false;
  for (Ads network : step->order)
    if (tryOne(network)) return true;
  engine().log().Log("Fail");
  pointer = step->afterNone;
  return false;
}

void AdsManager::SayAds() const {
  engine().log().Log("ADs");
}

void AdsManager::ShowAds() {
  // A request made too early is dropped, not queued. A rotation that finds no ad leaves the
  // countdown at 0, so the next request is tried at once.
  if (timeToShowAdsDelay > 0) return;
  SayAds();
  Rotate(curAdsId, [this](Ads network) {
    switch (network) {
      case Ads::EngineAds:
        return ShowEngine();
      case Ads::AdColony:
        return ShowAdColony();
      case Ads::Chartboost:
        return ShowChartboost(kDefaultLocation);
      // No row of the rotation table holds Def; the case keeps the switch complete.
      case Ads::Def:
        break;
    }
    return false;
  });
}

void AdsManager::ShowAds(Ads ads) {
  if (timeToShowAdsDelay2 > 0) return;
  SayAds();
  // The result of the Show call is dropped. On a miss the countdown is not restarted, so the
  // caller may ask again straight away.
  switch (ads) {
    case Ads::EngineAds:
      ShowEngine();
      break;
    case Ads::AdColony:
      ShowAdColony();
      break;
    case Ads::Chartboost:
      ShowChartboost(kQuestsLocation);
      break;
    case Ads::Def:
      ShowChartboost(kDefaultLocation);
      break;
  }
}

// ------------------------------------------------------------------------------------------ rewarded videos

bool AdsManager::ShowEngineReward() {
  EngineAdsService& service = AdNetworks::Of(engine()).engineAds();
  if (!MarketUsingEngineAds() || !service.IsReady(engineAdsConfig.engineAdsZoneV4VC)) return false;
  Ref<AdsManager> self(this);
  // The outcome arrives through a callback given with this one showing, unlike the other two
  // networks, whose events are subscribed to once.
  service.Show(engineAdsConfig.engineAdsZoneV4VC, [self](ShowResult result) {
    if (self) self->HandleShowResult(result);
  });
  // Rewarded videos move their own pointer and don't call ResetTimers(), so they neither wait for
  // the interstitial countdowns nor restart them.
  curAdsV4VCId = Ads::AdColony;
  return true;
}

bool AdsManager::ShowAdColonyReward() {
  if (!_adReward || !AdNetworks::Of(engine()).adColony().ShowAd(*_adReward)) return false;
  _adReward.reset();  // spent, as an interstitial is
  curAdsV4VCId = Ads::Chartboost;
  return true;
}

bool AdsManager::ShowChartboostReward() {
  ChartboostClient& chartboost = AdNetworks::Of(engine()).chartboost();
  if (!chartboost.HasRewardedVideo(kDefaultLocation)) return false;
  chartboost.ShowRewardedVideo(kDefaultLocation);
  curAdsV4VCId = Ads::EngineAds;
  return true;
}

bool AdsManager::ShowAdsReward(int type) {
  // Stored before a network is tried, because Reward() takes the type from here and not from the
  // callbacks. A newer request overwrites an older type; kNoReward asks for a video that pays
  // nothing.
  rewardType = type;
  // With the pointer at Def nothing is shown, and the caller hears so: a true would promise a reward that
  // never comes.
  return Rotate(curAdsV4VCId, [this](Ads network) {
    switch (network) {
      case Ads::EngineAds:
        return ShowEngineReward();
      case Ads::AdColony:
        return ShowAdColonyReward();
      case Ads::Chartboost:
        return ShowChartboostReward();
      case Ads::Def:
        break;
    }
    return false;
  });
}

// ---------------------------------------------------------------------------------------------- the reward

void AdsManager::Reward() {
  // Clearing the type at the end keeps a second completion report from paying again: with type 1
  // the first call adds one super power and leaves -1, which matches neither branch. A type other
  // than 0 or 1 is cleared unpaid.
  if (rewardType == kSuperPower)
    PaySuperPower();
  else if (rewardType == kWeaponUnlock)
    PayWeaponUnlock();
  rewardType = kNoReward;
}

void AdsManager::PaySuperPower() {
  GameController* controller = GameController::Instance.get();
  // With no controller neither the super power nor the analytics event goes out.
  if (!controller) return;
  if (ScoreFloating* score = SceneScore(*this, "the super power is not added")) score->AddSuperPower(1);
  engine().analytics().Send("Take Super Power For Ads");
}

void AdsManager::PayWeaponUnlock() {
  GameController* controller = GameController::Instance.get();
  if (!controller) return;
  // No weapon is named in the call, so which one opens is settled on the wheel's side.
  if (circle* wheel = SceneControllerPart(*this, &GameController::weaponSelector, "weaponSelector",
                                          "the weapon is not unlocked"))
    wheel->RewardUnlock();
  engine().analytics().Send("Unlock Weapon For Ads");
}

// ------------------------------------------------------------------------------------- network callbacks

void AdsManager::HandleShowResult(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      engine().log().Error("The ad failed to be shown.");
      break;
    case ShowResult::Skipped:
      engine().log().Log("The ad was skipped before reaching the end.");
      break;
    case ShowResult::Finished:
      engine().log().Log("The ad was successfully shown.");
      // Only a video watched to the end pays; the other two results are just logged.
      Reward();
      break;
  }
}

void AdsManager::didCompleteRewardedVideo(std::string, int) {
  // Chartboost's own reward amount is ignored; rewardType alone decides what is paid.
  Reward();
}

void AdsManager::didDismissInterstitial(std::string location) {
  // Refills the location just used, so "Default" and "Quests" are kept stocked separately.
  AdNetworks::Of(engine()).chartboost().CacheInterstitial(location);
}

void AdsManager::didDismissRewardedVideo(std::string) {
  // The reported location can be ignored, since rewarded videos are cached and shown at "Default"
  // alone.
  AdNetworks::Of(engine()).chartboost().CacheRewardedVideo(kDefaultLocation);
}

void AdsManager::OnV4VCResult(std::string, bool success, std::string, int) {
  if (success) Reward();
}

void AdsManager::OnAdColonyLoaded(const AdColonyInterstitial& ad) {
  // Sorts the ad into its slot by zone, replacing one already there. The Show methods look only at
  // these slots, so until this runs AdColony counts as having nothing.
  if (ad.zoneId == adColonyConfig.adcolonyZoneV4VC)
    _adReward = ad;
  else if (ad.zoneId == adColonyConfig.adcolonyZone)
    _adRegular = ad;
}

void AdsManager::OnAdColonyRewardGranted(const std::string&, bool success) {
  if (success) Reward();
}

void AdsManager::OnAdColonyExpiring(const AdColonyInterstitial& ad) {
  // An expired ad cannot be shown either: dropped, so the rotation moves past AdColony until a new one loads.
  if (_adRegular == ad) _adRegular.reset();
  if (_adReward == ad) _adReward.reset();
  // The replacement is for the zone of the expired ad, even if neither slot held that ad.
  RequestInterstitialAd(ad);
}

void AdsManager::OnAdColonyClosed(const AdColonyInterstitial& ad) {
  // Showing the ad emptied its slot, so this request is what brings AdColony back into the
  // rotation.
  RequestInterstitialAd(ad);
}

// --------------------------------------------------------------------------------------------- reflection

void AdsManager::AdColonyConfig::Describe(TypeBuilder<AdColonyConfig>& t) {
  QH_FIELDS(t, adcolonyAppId, adcolonyZone, adcolonyZoneV4VC);
}

void AdsManager::EngineAdsConfig::Describe(TypeBuilder<EngineAdsConfig>& t) {
  QH_FIELDS(t, engineAdsAppId, engineAdsZone, engineAdsZoneV4VC);
}

void AdsManager::Describe(TypeBuilder<AdsManager>& t) {
  t.StaticProperty(
      "Instance", [] { return instance_; }, [](Ref<AdsManager> m) { instance_ = m; });
  QH_FIELDS(t, market, adColonyConfig_GP, adColonyConfig_Am, adColonyConfig_ios, adColonyConfig,
            engineAdsConfig, engineAdsConfig_GP, engineAdsConfig_ios, delayBetweenAds, delayBetweenAds2);
  // The stored ads are exposed as their zone ids and can't be set through reflection.
  t.ReadOnly("_adRegular", &AdsManager::AdRegularZone).ReadOnly("_adReward", &AdsManager::AdRewardZone);
  QH_FIELDS(t, curAdsId, curAdsV4VCId, timeToShowAdsDelay, timeToShowAdsDelay2, rewardType);
  // The casts choose between overloads, as the bare member name would be ambiguous.
  t.Operation("ShowAds", static_cast<void (AdsManager::*)()>(&AdsManager::ShowAds))
      .Operation("ShowAds", static_cast<void (AdsManager::*)(Ads)>(&AdsManager::ShowAds))
      .Operation("ShowAdsReward", static_cast<bool (AdsManager::*)(int)>(&AdsManager::ShowAdsReward))
      .Operation("ShowAdsReward", static_cast<bool (AdsManager::*)()>(&AdsManager::ShowAdsReward))
      .Operation("ShowEngine", &AdsManager::ShowEngine)
      .Operation("ShowAdColony", &AdsManager::ShowAdColony)
      .Operation("ShowChartboost", &AdsManager::ShowChartboost)
      .Operation("ShowEngineReward", &AdsManager::ShowEngineReward)
      .Operation("ShowAdColonyReward", &AdsManager::ShowAdColonyReward)
      .Operation("ShowChartboostReward", &AdsManager::ShowChartboostReward)
      .Operation("Reward", &AdsManager::Reward)
      .Operation("ResetTimers", &AdsManager::ResetTimers)
      .Operation("MarketUsingEngineAds", &AdsManager::MarketUsingEngineAds)
      .Operation("SetupAdColony", &AdsManager::SetupAdColony)
      .Operation("SetupEngineAds", &AdsManager::SetupEngineAds)
      .Operation("SetupChartboost", &AdsManager::SetupChartboost)
      .Operation("HandleShowResult", &AdsManager::HandleShowResult)
      .Operation("didCompleteRewardedVideo", &AdsManager::didCompleteRewardedVideo)
      .Operation("didDismissInterstitial", &AdsManager::didDismissInterstitial)
      .Operation("didDismissRewardedVideo", &AdsManager::didDismissRewardedVideo)
      .Operation("OnV4VCResult", &AdsManager::OnV4VCResult);
}

}  // namespace qh
