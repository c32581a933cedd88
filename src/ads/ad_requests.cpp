/*
 * Passes ad requests from game components to the live ad manager. The asking functions get it from
 * ManagerFor(), which logs a skipped request, while AdManagerMarket() looks it up itself and logs
 * nothing.
 */
#include "ads/ad_requests.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/services/debug_log.h"

namespace qh {
namespace {

AdsManager* ManagerFor(const Component& asker, const std::string& what) {
  if (AdsManager* manager = AdsManager::Instance()) return manager;
  asker.engine().log().Log(asker.type().name() + " on \"" + asker.gameObject().Path() +
                           "\": no ad manager; " + what + " is skipped");
  return nullptr;
}

}  // namespace

std::optional<Market> AdManagerMarket() {
  if (AdsManager* manager = AdsManager::Instance()) return manager->market;
  return std::nullopt;
}

void AskForInterstitial(const Component& asker) {
  if (AdsManager* manager = ManagerFor(asker, "the interstitial")) manager->ShowAds();
}

void AskForInterstitial(const Component& asker, Ads network) {
  if (AdsManager* manager = ManagerFor(asker, "the interstitial")) manager->ShowAds(network);
}

bool AskForRewardedVideo(const Component& asker, int type) {
  // The number tells the log which reward was missed: type 1 gives "the rewarded video (1) is
  // skipped".
  AdsManager* manager = ManagerFor(asker, "the rewarded video (" + std::to_string(type) + ")");
  return manager && manager->ShowAdsReward(type);
}

}  // namespace qh
