#pragma once
// Ads asked for by the game's own components (the lift, the code panel, the door bells, the achievements, the
// weapon wheel): through the ad manager that outlives scene loads, and only when there is one. Without it the
// request is skipped with one log line naming the asker and what was not asked, and the asker carries on.
#include <optional>

#include "ads/ads_manager.h"

namespace qh {

class Component;

// The store the ad manager was set up for, or nothing when there is no manager.
std::optional<Market> AdManagerMarket();

// One interstitial through the manager's rotation (`ShowAds()`).
void AskForInterstitial(const Component& asker);
// One interstitial on the given network (`ShowAds(network)`), as the lift and the door bells ask.
void AskForInterstitial(const Component& asker, Ads network);
// One rewarded video paying reward `type` (`ShowAdsReward(type)`: 0 unlocks the wheel's weapon, 1 adds super
// power). True when the manager showed one; false when it did not, or when there is no manager.
bool AskForRewardedVideo(const Component& asker, int type);

}  // namespace qh
