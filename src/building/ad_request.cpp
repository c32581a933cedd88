#include "building/ad_request.h"

#include <string>
#include <vector>

#include "platform/core/by_class_name.h"
#include "platform/core/by_name.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/services/debug_log.h"

namespace qh {

void RequestInterstitial(const Component& asker, std::optional<std::string_view> network) {
  Component* manager = StaticInstanceOfClass("AdsManager", "Instance");
  if (!manager) {
    asker.engine().log().Log(asker.type().name() + " on \"" + asker.gameObject().Path() +
                             "\": no ad manager; the interstitial is skipped");
    return;
  }
  std::vector<Value> args;
  if (network) args.emplace_back(std::string(*network));
  CallResult result = CallOperation(*manager, "ShowAds", args);
  if (!result.ok()) ReportProblem(asker, "the ad manager's ShowAds failed: " + result.error);
}

}  // namespace qh
