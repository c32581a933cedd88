#pragma once
// Interstitials asked for by the game: through the ad manager that outlives scene loads, and only when there
// is one. The manager is reached by its class and operation names, so the askers need nothing of it but that
// it answers "ShowAds" (with a network, or without one for its own rotation).
#include <optional>
#include <string_view>

namespace qh {

class Component;

// Asks the ad manager for one interstitial, on `network` when given, else through the manager's rotation;
// without a manager, says so in one log line for `asker` and asks nothing. The result of the request is the
// manager's business.
void RequestInterstitial(const Component& asker, std::optional<std::string_view> network = std::nullopt);

// The lift's interstitial: one ad on the Chartboost network when a ride is chosen in the cabin.
inline void RequestLiftInterstitial(const Component& asker) {
  RequestInterstitial(asker, "Chartboost");
}

}  // namespace qh
