#include "building/ad_request.h"

#include "ads/ads_manager.h"
#include "platform/core/engine.h"
#include "platform/services/debug_log.h"

namespace qh {

void RequestLiftInterstitial(const Component& asker) {
  AdsManager* manager = AdsManager::Instance();
  if (!manager) {
    asker.engine().log().Log(asker.type().name() + " on \"" + asker.gameObject().Path() +
                             "\": no ad manager; the interstitial is skipped");
    return;
  }
  manager->ShowAds(Ads::Chartboost);
}

}  // namespace qh
