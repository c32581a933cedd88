#include "frontend/store_switchers.h"

#include "building/ad_request.h"
#include "platform/core/game_object.h"

namespace qh {

namespace {

// Without an ad manager the build counts as neither Amazon's nor Apple's.
void ShowWhenStoreIs(Component& self, int market, bool wanted) {
  const std::optional<int> current = AdManagerMarket();
  self.gameObject().SetActive((current == market) == wanted);
}

}  // namespace

void MarketSwitcher::Start() {
  const std::optional<int> market = AdManagerMarket();
  if (!market) {
    gameObject().SetActive(showOnGoogle);
    return;
  }
  switch (*market) {
    case ad_market::kGooglePlay:
      gameObject().SetActive(showOnGoogle);
      break;
    case ad_market::kAppStore:
      gameObject().SetActive(showOnAppstore);
      break;
    case ad_market::kAmazon:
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
  ShowWhenStoreIs(*this, ad_market::kAmazon, isAmazon);
}

void AmazonSwitcher::Describe(TypeBuilder<AmazonSwitcher>& t) {
  t.Field("isAmazon", &AmazonSwitcher::isAmazon);
}

void IOSSwitcher::Start() {
  ShowWhenStoreIs(*this, ad_market::kAppStore, isIOS);
}

void IOSSwitcher::Describe(TypeBuilder<IOSSwitcher>& t) {
  t.Field("isIOS", &IOSSwitcher::isIOS);
}

}  // namespace qh
