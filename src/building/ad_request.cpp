/*
 * Reaches the ad manager by class, field and operation name, so this code needs no ads header.
 * AskAdManager() finds the manager, calls the named operation and turns a failure into a report
 * and a false.
 */
#include "building/ad_request.h"

#include <array>
#include <string>

#include "platform/core/by_class_name.h"
#include "platform/core/by_name.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/services/debug_log.h"

namespace qh {

namespace {

Component* AdManager() {
  return StaticInstanceOfClass("AdsManager", "Instance");
}

}  // namespace

std::optional<int> AdManagerMarket() {
  Component* manager = AdManager();
  if (!manager) return std::nullopt;
  const FieldInfo* field = manager->type().FindField("market");
  // This value stands when the manager's type has no "market" field.
  int market = ad_market::kGooglePlay;  // the manager's own default
  if (field) field->get(manager).toInt(market);
  return market;
}

bool AskAdManager(const Component& asker, std::string_view operation, std::span<const Value> args,
                  std::string_view what) {
  Component* manager = AdManager();
  if (!manager) {
    asker.engine().log().Log(asker.type().name() + " on \"" + asker.gameObject().Path() +
                             "\": no ad manager; the " + std::string(what) + " is skipped");
    return false;
  }
  CallResult result = CallOperation(*manager, operation, args);
  if (!result.ok())
    ReportProblem(asker, "the ad manager's " + std::string(operation) + " failed: " + result.error);
  // True means that the operation ran, not that an ad appeared: ShowAds returns normally while its
  // countdown is still running.
  return result.ok();
}

void RequestLiftInterstitial(const Component& asker) {
  const std::array<Value, 1> network{Value("Chartboost")};
  AskAdManager(asker, "ShowAds", network, "interstitial");
}

}  // namespace qh
