#pragma once
// Asking the ad manager for ads from the game's own components. The manager is a scene object like any other
// (it survives scene loads); it is reached by its class name, so a scene without one, or a build without the
// class, skips the request with one log line that names the asker and what was not asked.
namespace qh {

class Component;

// One interstitial through the manager's rotation (`ShowAds()`), on behalf of `asker`.
void RequestInterstitialAd(const Component& asker);
// One rewarded video paying reward `type` (`ShowAdsReward(type)`: 0 unlocks the wheel's weapon, 1 adds
// super power). Returns what the manager answered: true when it showed one; false when it did not, or
// when there is no manager.
bool RequestRewardedAd(const Component& asker, int type);

}  // namespace qh
