#pragma once
// The ad manager that outlives scene loads, reached by its class, field and operation names so that
// everything that asks it for an ad (the lift, the menu's buttons, the rate link, the store switches) needs
// nothing of it but those names. Without a manager each request says so in one log line and asks nothing.
#include <optional>
#include <span>
#include <string_view>

#include "platform/core/value.h"

namespace qh {

class Component;

// The stores a build can target, numbered as the ad manager's `market` numbers them.
namespace ad_market {
inline constexpr int kGooglePlay = 0;
inline constexpr int kAmazon = 1;
inline constexpr int kAppStore = 2;
}  // namespace ad_market

// The ad manager's `market`, or nothing when there is no manager.
std::optional<int> AdManagerMarket();

// Calls `operation` with `args` on the ad manager for `asker`; without a manager, logs for `asker` that
// the `what` ("interstitial", "rewarded video") is skipped. True when the call was made.
bool AskAdManager(const Component& asker, std::string_view operation, std::span<const Value> args,
                  std::string_view what);

// The lift's interstitial: one ad on the Chartboost network when a ride is chosen in the cabin.
void RequestLiftInterstitial(const Component& asker);

}  // namespace qh
