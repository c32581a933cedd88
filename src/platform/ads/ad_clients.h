#pragma once
// The three ad networks as the game reaches them, each shaped like its client library: the engine vendor's
// ad service, AdColony and Chartboost. Nothing here knows which implementation serves: on this platform it is
// always the simulated one (simulated_ads.h), since no real ad library is linked.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_listeners.h"
#include "platform/core/enum_names.h"

namespace qh {

// --- the engine vendor's ad service: placements load themselves once the service is initialised.

// How a shown placement ended, as the service's result callback reports it.
QH_ENUM(ShowResult, Failed = 0, Skipped = 1, Finished = 2)

class EngineAdsService {
 public:
  virtual ~EngineAdsService() = default;
  virtual void Initialize(const std::string& appId, bool testMode) = 0;
  virtual bool isInitialized() const = 0;
  virtual bool IsReady(const std::string& placement) const = 0;
  virtual void Show(const std::string& placement) = 0;
  virtual void Show(const std::string& placement, std::function<void(ShowResult)> resultCallback) = 0;
};

// --- AdColony: a zone's ad is requested, arrives through the ad-loaded event, and is shown by its handle.

// One loaded ad of a zone. A handle, not the ad: the client knows whether it is still showable.
struct AdColonyInterstitial {
  int id = 0;
  std::string zoneId;
  bool operator==(const AdColonyInterstitial&) const = default;
};

// The app's options at configuration; the game passes none.
struct AdColonyAppOptions {};

class AdColonyClient {
 public:
  virtual ~AdColonyClient() = default;
  virtual void Configure(const std::string& appId, const AdColonyAppOptions* options,
                         const std::vector<std::string>& zoneIds) = 0;
  virtual bool isConfigured() const = 0;
  virtual void RequestInterstitialAd(const std::string& zoneId, const AdColonyAppOptions* options) = 0;
  // False when the ad cannot be shown: unknown, already shown (spent), expired, or its zone has no fill.
  virtual bool ShowAd(const AdColonyInterstitial& ad) = 0;

  AdListeners<const AdColonyInterstitial&> OnRequestInterstitial;  // ad loaded
  // zone id, success, reward name, amount
  AdListeners<const std::string&, bool, const std::string&, int> OnRewardGranted;
  AdListeners<const AdColonyInterstitial&> OnExpiring;
  AdListeners<const AdColonyInterstitial&> OnClosed;
};

// --- Chartboost: interstitials and rewarded videos are cached at a named location, then shown there.

class ChartboostClient {
 public:
  virtual ~ChartboostClient() = default;
  virtual void CacheInterstitial(const std::string& location) = 0;
  virtual void CacheRewardedVideo(const std::string& location) = 0;
  virtual bool HasInterstitial(const std::string& location) const = 0;
  virtual bool HasRewardedVideo(const std::string& location) const = 0;
  virtual void ShowInterstitial(const std::string& location) = 0;
  virtual void ShowRewardedVideo(const std::string& location) = 0;

  AdListeners<const std::string&, int> didCompleteRewardedVideo;  // location, reward
  AdListeners<const std::string&> didDismissInterstitial;         // location
  AdListeners<const std::string&> didDismissRewardedVideo;        // location
};

}  // namespace qh
