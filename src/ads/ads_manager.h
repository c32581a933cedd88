#pragma once
// The ad manager: interstitials and rewarded videos over three networks (the engine vendor's service,
// AdColony and Chartboost). One manager lives from the first scene that holds it to the end of the app; a
// copy in a later scene removes itself. Interstitials rotate so that consecutive ones come from different
// networks, fall back to the others when one has nothing ready, and are spaced by two countdowns; rewarded
// videos rotate on their own and, watched to the end, pay the reward asked for once.
#include <optional>
#include <string>

#include "platform/ads/ad_clients.h"
#include "platform/core/describe.h"

namespace qh {

QH_ENUM(Market, GooglePlay = 0, Amazon = 1, AppStore = 2)
QH_ENUM(Ads, EngineAds = 0, AdColony = 1, Chartboost = 2, Def = 3)

class AdsManager : public Behaviour {
  QH_OBJECT(AdsManager, Behaviour)

 public:
  struct AdColonyConfig {
    QH_RECORD(AdColonyConfig)
    std::string adcolonyAppId;
    std::string adcolonyZone;      // interstitials
    std::string adcolonyZoneV4VC;  // rewarded videos
    static void Describe(TypeBuilder<AdColonyConfig>& t);
  };
  struct EngineAdsConfig {
    QH_RECORD(EngineAdsConfig)
    std::string engineAdsAppId;
    std::string engineAdsZone = "video";              // interstitials
    std::string engineAdsZoneV4VC = "rewardedVideo";  // rewarded videos
    static void Describe(TypeBuilder<EngineAdsConfig>& t);
  };

  // Reward types of a rewarded request.
  static constexpr int kNoReward = -1;
  static constexpr int kWeaponUnlock = 0;
  static constexpr int kSuperPower = 1;

  // The single instance, or null.
  static AdsManager* Instance() { return instance_.get(); }

  Market market = Market::GooglePlay;
  AdColonyConfig adColonyConfig_GP;
  AdColonyConfig adColonyConfig_Am;
  AdColonyConfig adColonyConfig_ios;
  AdColonyConfig adColonyConfig;    // the one in use, chosen at start
  EngineAdsConfig engineAdsConfig;  // the one in use, chosen at start; empty for a market without the service
  EngineAdsConfig engineAdsConfig_GP;
  EngineAdsConfig engineAdsConfig_ios;
  float delayBetweenAds = 0;   // before the next rotation interstitial
  float delayBetweenAds2 = 0;  // before the next interstitial on a chosen network
  std::optional<AdColonyInterstitial> _adRegular;
  std::optional<AdColonyInterstitial> _adReward;
  Ads curAdsId = Ads::EngineAds;      // tried first for the next interstitial
  Ads curAdsV4VCId = Ads::EngineAds;  // tried first for the next rewarded video
  float timeToShowAdsDelay = 0;       // gates ShowAds()
  float timeToShowAdsDelay2 = 0;      // gates ShowAds(Ads)
  int rewardType = kNoReward;

  // One interstitial through the rotation, once its countdown has run out.
  void ShowAds();
  // One interstitial on the chosen network (Def: Chartboost's "Default" location), no fallback.
  void ShowAds(Ads ads);
  // One rewarded video through the rotation; true when one was shown. `type` is the reward it pays.
  bool ShowAdsReward(int type);
  bool ShowAdsReward() { return ShowAdsReward(kNoReward); }

  bool ShowEngine();
  bool ShowAdColony();
  bool ShowChartboost(std::string location);
  bool ShowEngineReward();
  bool ShowAdColonyReward();
  bool ShowChartboostReward();

  // Pays the pending reward, then there is none.
  void Reward();
  void ResetTimers();
  bool MarketUsingEngineAds() const;

  void SetupAdColony();
  void SetupEngineAds();
  void SetupChartboost();
  // Asks AdColony for the next ad of the zone `ad` came from (rewarded or interstitial).
  void RequestInterstitialAd(const AdColonyInterstitial& ad);

  // --- the networks' callbacks
  void HandleShowResult(ShowResult result);
  void didCompleteRewardedVideo(std::string location, int reward);
  void didDismissInterstitial(std::string location);
  void didDismissRewardedVideo(std::string location);
  void OnV4VCResult(std::string zoneId, bool success, std::string name, int amount);

  // The zones of the stored AdColony ads, "" when none is stored.
  std::string AdRegularZone() const { return _adRegular ? _adRegular->zoneId : ""; }
  std::string AdRewardZone() const { return _adReward ? _adReward->zoneId : ""; }

  static void Describe(TypeBuilder<AdsManager>& t);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static inline Ref<AdsManager> instance_;

  void OnAdColonyLoaded(const AdColonyInterstitial& ad);
  void OnAdColonyRewardGranted(const std::string& zoneId, bool success);
  void OnAdColonyExpiring(const AdColonyInterstitial& ad);
  void OnAdColonyClosed(const AdColonyInterstitial& ad);
  // Tries the networks from `pointer` on, with `tryOne`; on none moves the pointer to the next network.
  template <class TryOne>
  bool Rotate(Ads& pointer, TryOne tryOne);
  void DropAdColonySubscriptions();
  void PayWeaponUnlock();
  void PaySuperPower();
  void SayAds() const;

  bool copy_ = false;  // a later copy on its way out: it sets nothing up
  int chartboostTokens_[3] = {0, 0, 0};
  int adColonyTokens_[4] = {0, 0, 0, 0};
};

}  // namespace qh
