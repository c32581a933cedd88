/*
 * Sets each object's visibility once, in Start, from the ad manager's market. MarketSwitcher picks
 * one flag per store, while the two single-store classes share one comparison.
 */
#include "frontend/store_switchers.h"

#include "ads/ad_requests.h"
#include "platform/core/game_object.h"

namespace qh {

namespace {

// Without an ad manager the build counts as neither Amazon's nor Apple's.
void ShowWhenStoreIs(Component& self, Market market, bool wanted) {
  const std::optional<Market> current = AdManagerMarket();
  // An empty optional equals no market, so without an ad manager the object shows only when wanted
  // is false. On Google Play an AmazonSwitcher with isAmazon clear compares false with false and
  // is shown.
  self.gameObject().SetActive((current == market) == wanted);
}

}  // namespace

void MarketSwitcher::Start() {
  const std::optional<Market> market = AdManagerMarket();
  if (!market) {
    // Here a missing ad manager counts as Google Play.
    gameObject().SetActive(showOnGoogle);
    return;
  }
  switch (*market) {
    case Market::GooglePlay:
      gameObject().SetActive(showOnGoogle);
      break;
    case Market::AppStore:
      gameObject().SetActive(showOnAppstore);
      break;
    case Market::Amazon:
      gameObject().SetActive(showOnAmazon);
      break;
    default:  // a store this build does not know: left as the scene has it
      break;
  }
}

void MarketSwitcher::Describe(TypeBuilder<MarketSwitcher>& t) {
  t.Field("showOnAppstore", &MarketSwitcher::showOnAppstore)
      .Field("showOnAmazon", &MarketSwitcher::showOnAmazon)
      .Field("showOnGoogle", &MarketSwitcher::showOnGoogle);
}

void AmazonSwitcher::Start() {
  ShowWhenStoreIs(*this, Market::Amazon, isAmazon);
}

void AmazonSwitcher::Describe(TypeBuilder<AmazonSwitcher>& t) {
  t.Field("isAmazon", &AmazonSwitcher::isAmazon);
}

void IOSSwitcher::Start() {
  ShowWhenStoreIs(*this, Market::AppStore, isIOS);
}

void IOSSwitcher::Describe(TypeBuilder<IOSSwitcher>& t) {
  t.Field("isIOS", &IOSSwitcher::isIOS);
}

}  // namespace qh
