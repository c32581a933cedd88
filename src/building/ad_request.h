#pragma once
// The lift's interstitial: one ad on the Chartboost network when a ride is chosen in the cabin, through the
// ad manager that outlives scene loads, and only when there is one.
namespace qh {

class Component;

// Asks the ad manager for one Chartboost interstitial; without a manager, says so in one log line for
// `asker` and asks nothing. Whether an ad comes is the manager's business (its spacing, the network's fill).
void RequestLiftInterstitial(const Component& asker);

}  // namespace qh
