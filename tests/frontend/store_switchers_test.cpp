// Scene objects shown by the store the build is for, on every market and without an ad manager.
#include <gtest/gtest.h>

#include <optional>

#include "case_names.h"
#include "frontend/store_switchers.h"
#include "frontend_fixture.h"

namespace qh::test {
namespace {

constexpr int kGooglePlay = 0, kAmazon = 1, kAppStore = 2;

struct StoreSwitchersTest : FrontendFixture {
  // Each switch on an object of its own, all shown in the scene as it was made.
  template <class S>
  S& Switch(const std::string& name) {
    return Object(name).AddComponent<S>();
  }
  bool Shown(const std::string& name) { return scene.FindChild(name)->activeSelf(); }
};

struct MarketCase {
  const char* name;
  std::optional<int> market;  // none: no ad manager
  bool google, amazon, appstore, none, amazonLabel, notAmazonLabel, iosLabel, notIosLabel;
};
void PrintTo(const MarketCase& c, std::ostream* os) {
  *os << c.name;
}

struct MarketTest : StoreSwitchersTest, ::testing::WithParamInterface<MarketCase> {};

TEST_P(MarketTest, ShowsWhatTheStoreWants) {
  const MarketCase& c = GetParam();
  if (c.market) PlaceAdManager(*c.market);
  Switch<MarketSwitcher>("google").showOnGoogle = true;
  Switch<MarketSwitcher>("amazon").showOnAmazon = true;
  Switch<MarketSwitcher>("appstore").showOnAppstore = true;
  Switch<MarketSwitcher>("none");  // all three flags clear
  Switch<AmazonSwitcher>("amazon-label").isAmazon = true;
  Switch<AmazonSwitcher>("not-amazon-label");
  Switch<IOSSwitcher>("ios-label").isIOS = true;
  Switch<IOSSwitcher>("not-ios-label");
  Load();
  EXPECT_EQ(Shown("google"), c.google);
  EXPECT_EQ(Shown("amazon"), c.amazon);
  EXPECT_EQ(Shown("appstore"), c.appstore);
  EXPECT_EQ(Shown("none"), c.none);
  EXPECT_EQ(Shown("amazon-label"), c.amazonLabel);
  EXPECT_EQ(Shown("not-amazon-label"), c.notAmazonLabel);
  EXPECT_EQ(Shown("ios-label"), c.iosLabel);
  EXPECT_EQ(Shown("not-ios-label"), c.notIosLabel);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, MarketTest,
    ::testing::Values(
        MarketCase{"GooglePlay", kGooglePlay, true, false, false, false, false, true, false, true},
        MarketCase{"Amazon", kAmazon, false, true, false, false, true, false, false, true},
        MarketCase{"AppStore", kAppStore, false, false, true, false, false, true, true, false},
        // Without a manager the Google flag decides, and the build is neither Amazon's nor
        // Apple's.
        MarketCase{"NoAdManager", std::nullopt, true, false, false, false, false, true, false, true}),
    CaseName());

}  // namespace
}  // namespace qh::test
