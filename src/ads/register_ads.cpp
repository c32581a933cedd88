/*
 * Registers the advertising enums first, then the two config records ahead of the manager that has
 * fields of those types.
 */
#include "ads/register_ads.h"

#include "ads/ads_manager.h"
#include "ads/ads_periodically.h"
#include "ads/test.h"

namespace qh {

void RegisterAdsTypes() {
  RegisterEnum<Market>();
  RegisterEnum<Ads>();
  RegisterType<AdsManager::AdColonyConfig>();
  RegisterType<AdsManager::EngineAdsConfig>();
  RegisterType<AdsManager>();
  RegisterType<AdsPeriodically>();
  RegisterType<TestAD>();
  RegisterType<Test>();
}

}  // namespace qh
