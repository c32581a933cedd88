#include "building/ad_request.h"

#include <array>

#include "platform/core/by_class_name.h"
#include "platform/core/by_name.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/services/debug_log.h"

namespace qh {

void RequestLiftInterstitial(const Component& asker) {
  Component* manager = StaticInstanceOfClass("AdsManager", "Instance");
  if (!manager) {
    asker.engine().log().Log(asker.type().name() + " on \"" + asker.gameObject().Path() +
                             "\": no ad manager; the interstitial is skipped");
    return;
  }
  const std::array<Value, 1> network{Value("Chartboost")};
  CallResult result = CallOperation(*manager, "ShowAds", network);
  if (!result.ok()) ReportProblem(asker, "the ad manager's ShowAds failed: " + result.error);
}

}  // namespace qh
