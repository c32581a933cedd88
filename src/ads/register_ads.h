#pragma once

namespace qh {

// The advertising classes: the ad manager and its enumerations, periodic ads and the ad test panel.
void RegisterAdsTypes();

}  // namespace qh
