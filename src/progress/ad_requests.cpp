#include "progress/ad_requests.h"

#include <string>
#include <string_view>

#include "platform/core/by_name.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/services/debug_log.h"

namespace qh {
namespace {

constexpr std::string_view kAdManagerClass = "AdsManager";

// The scene's ad manager, persistent roots included; null without one (or without the class).
Component* SceneAdManager(Engine& engine) {
  const TypeInfo* type = TypeRegistry::Get().Find(kAdManagerClass);
  return type ? engine.FindObjectOfType(*type) : nullptr;
}

void SaySkipped(const Component& asker, const std::string& what) {
  asker.engine().log().Log(asker.type().name() + " on \"" + asker.gameObject().Path() +
                           "\": no ad manager in the scene; " + what + " is not requested");
}

// Calls the manager's operation; a call that fails (the manager's operations differ) is said once per call.
CallResult CallManager(Component& manager, std::string_view operation, std::span<const Value> args) {
  CallResult result = CallOperation(manager, operation, args);
  if (!result.ok()) ReportProblem(manager, std::string(operation) + " failed: " + result.error);
  return result;
}

}  // namespace

void RequestInterstitialAd(const Component& asker) {
  Component* manager = SceneAdManager(asker.engine());
  if (!manager) return SaySkipped(asker, "the interstitial");
  CallManager(*manager, "ShowAds", {});
}

bool RequestRewardedAd(const Component& asker, int type) {
  Component* manager = SceneAdManager(asker.engine());
  if (!manager) {
    SaySkipped(asker, "the rewarded video (" + std::to_string(type) + ")");
    return false;
  }
  const Value args[] = {Value(type)};
  CallResult result = CallManager(*manager, "ShowAdsReward", args);
  auto shown = result.value.tryAs<bool>();
  return shown && *shown;
}

}  // namespace qh
