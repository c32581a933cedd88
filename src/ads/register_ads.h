#pragma once

namespace qh {

// The advertising classes: the ad manager and its enumerations, periodic ads, the ad test panel and the
// object roll diagnostic.
void RegisterAdsTypes();

}  // namespace qh
