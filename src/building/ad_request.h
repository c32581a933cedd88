#pragma once
// The lift's interstitial: one ad on the Chartboost network when a ride is chosen in the cabin, through the
// ad manager that outlives scene loads, and only when there is one. The manager is reached by its class and
// operation names, so the lift needs nothing of it but that it answers "ShowAds" with a network.
namespace qh {

class Component;

// Asks the ad manager for one Chartboost interstitial; without a manager, says so in one log line for
// `asker` and asks nothing. The result of the request is the manager's business.
void RequestLiftInterstitial(const Component& asker);

}  // namespace qh
