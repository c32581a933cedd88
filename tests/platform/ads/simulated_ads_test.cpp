/*
 * Plays a game's part against the simulated ad networks and checks what it hears back. The tests
 * script fill and outcome on a network's states object, ask a client to load, cache or show an ad,
 * step the engine's frames, and compare the recorded callbacks with an expected list. AdColony
 * loads and the ends of shows normally arrive on a later frame, so several checks sit on both
 * sides of a frame step. The networks object also keeps the tally of shown ads that some tests
 * read at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/simulated_ads.h"
#include "platform/core/test_support.h"
#include "platform/ui/widgets.h"

namespace qh::test {
namespace {

struct SimulatedAds : EngineFixture {
  // Bound from the base fixture's engine, which is built before the members of this struct are
  // initialised.
  AdNetworks& networks = AdNetworks::Of(engine);
  std::vector<std::string> heard;
  void Frame() { Frames(1); }
  // Call it once per test: listeners are added, not replaced, so a second call would record events
  // twice in heard. An ad of "zone" just closes, while one of "zone-v4vc" reports a reward first.
  AdColonyClient& ConfiguredAdColony() {
    AdColonyClient& adColony = networks.adColony();
    adColony.Configure("app", nullptr, {"zone", "zone-v4vc"});
    adColony.OnRequestInterstitial.Add(
        [this](const AdColonyInterstitial& ad) { heard.push_back("loaded " + ad.zoneId); });
    adColony.OnRewardGranted.Add([this](const std::string& zone, bool success, const std::string&, int) {
      heard.push_back("reward " + zone + (success ? " success" : " no success"));
    });
    adColony.OnClosed.Add([this](const AdColonyInterstitial& ad) { heard.push_back("closed " + ad.zoneId); });
    adColony.OnExpiring.Add(
        [this](const AdColonyInterstitial& ad) { heard.push_back("expiring " + ad.zoneId); });
    return adColony;
  }
  // The ad the next load hands out.
  AdColonyInterstitial LoadOne(AdColonyClient& adColony, const std::string& zone) {
    // The fixture's own listener hears this load too, so heard gains a "loaded" line; a test that
    // compares heard exactly has to clear it after calling LoadOne.
    std::optional<AdColonyInterstitial> got;
    int token = adColony.OnRequestInterstitial.Add([&](const AdColonyInterstitial& ad) { got = ad; });
    adColony.RequestInterstitialAd(zone, nullptr);
    Frame();
    // The listener writes to the local variable got, so it must be gone before this function
    // returns and a later load calls it.
    adColony.OnRequestInterstitial.Remove(token);
    EXPECT_TRUE(got) << "no ad of " << zone << " loaded";
    // EXPECT_TRUE reports a failure without stopping, so an empty result falls back to a default
    // ad instead of being read.
    return got.value_or(AdColonyInterstitial{});
  }
};

TEST_F(SimulatedAds, AnAdColonyRequestLoadsOnTheNextFrameAndWaitsForFill) {
  AdColonyClient& adColony = ConfiguredAdColony();
  adColony.RequestInterstitialAd("zone", nullptr);
  EXPECT_TRUE(heard.empty()) << "nothing arrives within the frame it was asked in";
  Frame();
  EXPECT_EQ(heard, std::vector<std::string>{"loaded zone"});

  // Without fill a request is kept, not refused: five frames pass with no load, and giving the
  // fill back is enough to serve it without asking again.
  networks.states(AdNetworkId::AdColony).SetFill("zone", std::nullopt, false);
  adColony.RequestInterstitialAd("zone", nullptr);
  Frames(5);
  EXPECT_EQ(heard.size(), 1u) << "no fill, no ad";
  networks.states(AdNetworkId::AdColony).SetFill("zone", std::nullopt, true);
  Frame();
  EXPECT_EQ(heard.back(), "loaded zone") << "the waiting request is served once the zone has fill";

  adColony.RequestInterstitialAd("elsewhere", nullptr);
  Frame();
  EXPECT_EQ(heard.back(), "loaded zone") << "a zone the app was not configured with loads nothing";
}

TEST_F(SimulatedAds, AShownAdColonyAdIsSpentAndReportsItsEndOnTheNextFrame) {
  AdColonyClient& adColony = ConfiguredAdColony();
  AdColonyInterstitial ad = LoadOne(adColony, "zone");
  heard.clear();
  // The return value tells at once whether the ad was accepted for showing; the end of the show
  // comes separately through OnClosed, one frame later.
  EXPECT_TRUE(adColony.ShowAd(ad));
  EXPECT_TRUE(heard.empty());
  Frame();
  EXPECT_EQ(heard, std::vector<std::string>{"closed zone"}) << "an interstitial zone pays no reward";
  EXPECT_FALSE(adColony.ShowAd(ad)) << "a shown ad cannot be shown again";
  // The refused second ShowAd leaves the tally at one.
  EXPECT_EQ(networks.ShownCount(AdNetworkId::AdColony, "zone", AdKind::Interstitial), 1u);

  AdColonyInterstitial other = LoadOne(adColony, "zone");
  // Expiry takes effect at once, so ShowAd already fails before the frame after which the expiring
  // callback is checked.
  networks.ExpireAdColonyAds("zone");
  EXPECT_FALSE(adColony.ShowAd(other)) << "an expired ad cannot be shown";
  Frame();
  EXPECT_EQ(heard.back(), "expiring zone");
}

TEST_F(SimulatedAds, ARewardedVideoEndsAsTheScriptSaid) {
  // How one scripted outcome looks on three networks. Finish gives Finished, a successful reward,
  // and a completion before the dismissal. Skip and Fail are told apart only by the engine
  // service: AdColony reports no success for both, and Chartboost sends just the dismissal.
  struct Case {
    RewardedOutcome outcome;
    ShowResult engineResult;
    const char* adColonyReward;
    std::vector<std::string> chartboost;
  } cases[] = {
      {RewardedOutcome::Finish,
       ShowResult::Finished,
       "reward zone-v4vc success",
       {"completed 1", "dismissed"}},
      {RewardedOutcome::Skip, ShowResult::Skipped, "reward zone-v4vc no success", {"dismissed"}},
      {RewardedOutcome::Fail, ShowResult::Failed, "reward zone-v4vc no success", {"dismissed"}},
  };
  EngineAdsService& service = networks.engineAds();
  service.Initialize("app", false);
  AdColonyClient& adColony = ConfiguredAdColony();
  ChartboostClient& chartboost = networks.chartboost();
  std::vector<std::string> chartboostHeard;
  chartboost.didCompleteRewardedVideo.Add([&](const std::string&, int reward) {
    chartboostHeard.push_back("completed " + std::to_string(reward));
  });
  chartboost.didDismissRewardedVideo.Add([&](const std::string&) { chartboostHeard.push_back("dismissed"); });
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    // The outcome is filed under the placement, location or zone name that is shown below, and it
    // has to be set before the show it is meant for.
    for (AdNetworkId n : {AdNetworkId::Engine, AdNetworkId::Chartboost})
      networks.states(n).SetOutcome(n == AdNetworkId::Engine ? "rewardedVideo" : "Default", c.outcome);
    networks.states(AdNetworkId::AdColony).SetOutcome("zone-v4vc", c.outcome);

    // Declared inside the loop so that it starts empty for each case; the check before Frame()
    // then proves the callback did not run inside Show.
    std::optional<ShowResult> result;
    service.Show("rewardedVideo", [&](ShowResult r) { result = r; });
    EXPECT_FALSE(service.IsReady("rewardedVideo")) << "a showing placement is not ready";
    EXPECT_FALSE(result);
    Frame();
    EXPECT_EQ(result, c.engineResult);
    EXPECT_TRUE(service.IsReady("rewardedVideo")) << "the service loads its next ad itself";

    AdColonyInterstitial ad = LoadOne(adColony, "zone-v4vc");
    // Drops the "loaded zone-v4vc" line left by LoadOne, so the comparison holds just the reward
    // and the close, in that order.
    heard.clear();
    adColony.ShowAd(ad);
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{c.adColonyReward, "closed zone-v4vc"}));

    chartboostHeard.clear();
    // Chartboost keeps one step more than the engine service: a shown location has to be cached
    // again, so the loop does it for each case.
    chartboost.CacheRewardedVideo("Default");
    ASSERT_TRUE(chartboost.HasRewardedVideo("Default"));
    chartboost.ShowRewardedVideo("Default");
    EXPECT_FALSE(chartboost.HasRewardedVideo("Default")) << "shown, the cache is empty until cached again";
    Frame();
    EXPECT_EQ(chartboostHeard, c.chartboost);
  }
  // Three cases with one show each give 3 on both networks. The Chartboost count names no kind,
  // and only rewarded videos were shown at "Default" here.
  EXPECT_EQ(networks.ShownCount(AdNetworkId::Engine, "rewardedVideo", AdKind::Rewarded), 3u);
  EXPECT_EQ(networks.ShownCount(AdNetworkId::Chartboost, "Default", std::nullopt), 3u);
}

TEST_F(SimulatedAds, FillIsSaidPerKindAndTheEngineServiceNeedsItsInitialisation) {
  EngineAdsService& service = networks.engineAds();
  EXPECT_FALSE(service.IsReady("video")) << "nothing is ready before the service is initialised";
  // The failed start does no lasting harm: the next call with an app id brings the service up.
  service.Initialize("", false);
  EXPECT_FALSE(service.IsReady("video")) << "without an app id the service does not start";
  service.Initialize("app", false);
  EXPECT_TRUE(service.IsReady("video"));

  ChartboostClient& chartboost = networks.chartboost();
  chartboost.CacheInterstitial("Default");
  chartboost.CacheRewardedVideo("Default");
  // Fill goes away after both kinds were cached at the same location. The rewarded video is then
  // no longer offered, while the interstitial beside it stays.
  networks.states(AdNetworkId::Chartboost).SetFill("Default", AdKind::Rewarded, false);
  EXPECT_TRUE(chartboost.HasInterstitial("Default"));
  EXPECT_FALSE(chartboost.HasRewardedVideo("Default"));
  EXPECT_FALSE(chartboost.HasInterstitial("Quests")) << "nothing was cached there";
  chartboost.ShowRewardedVideo("Default");
  EXPECT_EQ(networks.shown().size(), 0u) << "an ad that is not there is not shown";
}

TEST_F(SimulatedAds, APlaceholderAdClosesItselfOrByItsButton) {
  networks.UsePlaceholderPanel(3);
  ChartboostClient& chartboost = networks.chartboost();
  std::vector<std::string> dismissed;
  chartboost.didDismissInterstitial.Add([&](const std::string& location) { dismissed.push_back(location); });
  chartboost.CacheInterstitial("Quests");
  chartboost.ShowInterstitial("Quests");
  EXPECT_TRUE(networks.placeholderUp());
  EXPECT_EQ(log.Count("placeholder ad: chartboost interstitial \"Quests\""), 1u);
  Frames(150);  // 2.5 s
  EXPECT_TRUE(dismissed.empty()) << "the panel stays up for its seconds";
  // 150 + 40 frames at 60 a second make about 3.17 s, just past the three seconds given to the
  // panel.
  Frames(40);
  EXPECT_EQ(dismissed, std::vector<std::string>{"Quests"});
  EXPECT_FALSE(networks.placeholderUp());

  chartboost.CacheInterstitial("Quests");
  chartboost.ShowInterstitial("Quests");
  GameObject* panel = engine.FindObject([](GameObject& o) { return o.name == "Placeholder Ad"; });
  ASSERT_TRUE(panel);
  GameObject* close = panel->FindChild("Close");
  ASSERT_TRUE(close);
  // The dismissal is heard inside Press, with no frame in between; the panel object itself is
  // looked for again after one more frame.
  close->GetComponent<Button>()->Press();
  EXPECT_EQ(dismissed.size(), 2u) << "the close button ends the ad at once";
  Frame();
  EXPECT_FALSE(engine.FindObject([](GameObject& o) { return o.name == "Placeholder Ad"; }));
}

}  // namespace
}  // namespace qh::test
