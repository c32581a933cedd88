/*
 * Runs the ad manager against simulated networks and checks which network shows an ad, when a
 * request is let through, and what is paid for a watched video. The fixture fills in the manager
 * while its object is inactive, and Start() wakes it, with or without a controller and score.
 * Tests then set a rotation pointer, a countdown or a network's fill by hand, make a request and
 * read the record of shown ads. Results, closings and reloads arrive in later frames, so a test
 * steps frames before it looks at them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ads/ads_manager.h"
#include "platform/ads/simulated_ads.h"
#include "progress/progress_fixture.h"

namespace qh::test {
namespace {

// Puts the store's name into every value: "gp" gives "adcolony-gp", "zone-gp" and "zone-v4vc-gp".
// A configuration taken from the wrong store then shows up in a comparison, and tests can write
// the zone names out.
AdsManager::AdColonyConfig AdColonyFor(const std::string& store) {
  return {"adcolony-" + store, "zone-" + store, "zone-v4vc-" + store};
}

// The members are initialised in the order they are declared, so managerObject has to stay above
// manager, which is added to it.
struct AdsManagerTest : ProgressFixture {
  AdNetworks& networks = AdNetworks::Of(engine);
  GameObject& managerObject = engine.CreateObject("ads");
  AdsManager& manager = managerObject.AddComponent<AdsManager>();
  ScoreHud hud;

  AdsManagerTest() {
    // Kept inactive until Start(), so a test can still change the market or an id before the
    // manager reads them.
    managerObject.SetActive(false);
    manager.adColonyConfig_GP = AdColonyFor("gp");
    manager.adColonyConfig_Am = AdColonyFor("am");
    manager.adColonyConfig_ios = AdColonyFor("ios");
    manager.engineAdsConfig_GP.engineAdsAppId = "engine-gp";
    manager.engineAdsConfig_ios.engineAdsAppId = "engine-ios";
    // Two different delays, so that a countdown of 10 or 4 tells which of them it was reset from.
    manager.delayBetweenAds = 10;
    manager.delayBetweenAds2 = 4;
  }
  // The scene with a controller and its score when asked, then two frames: the manager starts, and the
  // AdColony ads it asked for arrive.
  void Start(bool withController = true) {
    // The controller and its score are in place before the scene is loaded and the manager wakes.
    if (withController) {
      AddController(1);
      hud = AddScoreHud();
    }
    managerObject.SetActive(true);
    Load();
    Frames(1, 0);
  }
  // The rotation tests call this after Start(), when ads have already arrived; a placement without
  // fill must then not show those either.
  void NoFill(AdNetworkId network, const std::string& placement) {
    networks.states(network).SetFill(placement, std::nullopt, false);
  }
  // The network of the one ad shown since `before` ads had been, if there was one.
  std::optional<AdNetworkId> ShownSince(size_t before) const {
    // A count that has not moved means no ad. More than one fails the test but does not stop it,
    // and the latest network is returned.
    if (networks.shown().size() == before) return std::nullopt;
    EXPECT_EQ(networks.shown().size(), before + 1) << "one request shows one ad at most";
    return networks.shown().back().network;
  }
};

// A launch of its own, for the rows of a table.
struct AdsRun : AdsManagerTest {
  // GoogleTest leaves TestBody abstract; this empty one lets a test create the fixture as a local
  // object, so each row of a table gets a fresh engine, manager and log.
  void TestBody() override {}
};

TEST_F(AdsManagerTest, EachMarketSetsUpItsOwnNetworks) {
  struct Case {
    Market market;
    const char* adColonyApp;
    const char* engineApp;
    bool usesEngineAds;
  } cases[] = {
      {Market::GooglePlay, "adcolony-gp", "engine-gp", true},
      {Market::Amazon, "adcolony-am", "", false},
      {Market::AppStore, "adcolony-ios", "engine-ios", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.market));
    AdsRun run;
    // Set before Start(), because the manager picks its configuration by market when it starts.
    run.manager.market = c.market;
    run.Start();
    EXPECT_EQ(run.manager.adColonyConfig.adcolonyAppId, c.adColonyApp);
    EXPECT_EQ(run.manager.engineAdsConfig.engineAdsAppId, c.engineApp);
    EXPECT_EQ(run.manager.MarketUsingEngineAds(), c.usesEngineAds);
    // Amazon is the one row where the engine's service stays uninitialised and its app id empty;
    // AdColony and Chartboost are set up in all three.
    EXPECT_EQ(run.networks.engineAds().isInitialized(), c.usesEngineAds);
    EXPECT_TRUE(run.networks.adColony().isConfigured());
    EXPECT_EQ(run.manager.AdRegularZone(), run.manager.adColonyConfig.adcolonyZone);
    EXPECT_EQ(run.manager.AdRewardZone(), run.manager.adColonyConfig.adcolonyZoneV4VC);
    EXPECT_TRUE(run.networks.chartboost().HasInterstitial("Default"));
    EXPECT_TRUE(run.networks.chartboost().HasInterstitial("Quests"));
    EXPECT_TRUE(run.networks.chartboost().HasRewardedVideo("Default"));
    // Here delayBetweenAds is 10 and delayBetweenAds2 is 4, so a second countdown of 5 cannot have
    // come from its own delay.
    EXPECT_FLOAT_EQ(run.manager.timeToShowAdsDelay, 5);
    EXPECT_FLOAT_EQ(run.manager.timeToShowAdsDelay2, 5) << "both countdowns start from the first delay";
  }
}

TEST_F(AdsManagerTest, WithoutAnAdColonyAppIdAdColonyIsNeverUsed) {
  manager.adColonyConfig_GP.adcolonyAppId = "";
  Start();
  EXPECT_FALSE(networks.adColony().isConfigured());
  EXPECT_EQ(manager.AdRegularZone(), "");
  // The pointer names AdColony itself, so the request has to step over it to the next network,
  // Chartboost.
  manager.curAdsId = Ads::AdColony;
  manager.timeToShowAdsDelay = 0;
  manager.ShowAds();
  EXPECT_EQ(ShownSince(0), AdNetworkId::Chartboost);
}

// From each rotation pointer, with the network named out of fill: which network shows, and where the pointer
// goes. All three out: nothing shows, "Fail", and the pointer moves on by one.
struct RotationCase {
  Ads from;
  std::vector<AdNetworkId> outOfFill;
  std::optional<AdNetworkId> shown;
  // One past the network that showed, not one past `from`: with the pointer at EngineAds and that
  // network out, AdColony shows and the pointer goes to Chartboost.
  Ads after;
};
// The order is EngineAds, AdColony, Chartboost and round to EngineAds. The rows start from each
// pointer with no network out, with the first one out and with all three out; one more row has two
// out.
const RotationCase kRotation[] = {
    {Ads::EngineAds, {}, AdNetworkId::Engine, Ads::AdColony},
    {Ads::AdColony, {}, AdNetworkId::AdColony, Ads::Chartboost},
    {Ads::Chartboost, {}, AdNetworkId::Chartboost, Ads::EngineAds},
    {Ads::EngineAds, {AdNetworkId::Engine}, AdNetworkId::AdColony, Ads::Chartboost},
    {Ads::AdColony, {AdNetworkId::AdColony}, AdNetworkId::Chartboost, Ads::EngineAds},
    {Ads::Chartboost, {AdNetworkId::Chartboost}, AdNetworkId::Engine, Ads::AdColony},
    {Ads::EngineAds, {AdNetworkId::Engine, AdNetworkId::AdColony}, AdNetworkId::Chartboost, Ads::EngineAds},
    {Ads::EngineAds,
     {AdNetworkId::Engine, AdNetworkId::AdColony, AdNetworkId::Chartboost},
     {},
     Ads::AdColony},
    {Ads::AdColony,
     {AdNetworkId::Engine, AdNetworkId::AdColony, AdNetworkId::Chartboost},
     {},
     Ads::Chartboost},
    {Ads::Chartboost,
     {AdNetworkId::Engine, AdNetworkId::AdColony, AdNetworkId::Chartboost},
     {},
     Ads::EngineAds},
};

// A network's interstitials and rewarded videos have placements of their own, except Chartboost,
// where both are called "Default". The zone names are the Google Play ones, so this fits runs that
// leave the market as it is.
void OutOfFill(AdsManagerTest& run, const RotationCase& c, bool rewarded) {
  for (AdNetworkId n : c.outOfFill)
    run.NoFill(n, n == AdNetworkId::Engine     ? (rewarded ? "rewardedVideo" : "video")
                  : n == AdNetworkId::AdColony ? (rewarded ? "zone-v4vc-gp" : "zone-gp")
                                               : "Default");
}

TEST_F(AdsManagerTest, InterstitialsRotateAndFallBackToTheNextNetworkWithAnAd) {
  for (const RotationCase& c : kRotation) {
    SCOPED_TRACE("from " + std::to_string(static_cast<int>(c.from)) + " with " +
                 std::to_string(c.outOfFill.size()) + " out of fill");
    AdsRun run;
    run.Start();
    OutOfFill(run, c, false);
    run.manager.curAdsId = c.from;
    // The countdown stands at 5 after Start() and would hold the request back.
    run.manager.timeToShowAdsDelay = 0;
    run.manager.ShowAds();
    EXPECT_EQ(run.ShownSince(0), c.shown);
    EXPECT_EQ(run.manager.curAdsId, c.after);
    EXPECT_EQ(run.log.Count("Fail"), c.shown ? 0u : 1u);
    if (c.shown) {
      EXPECT_FLOAT_EQ(run.manager.timeToShowAdsDelay, 10) << "a shown interstitial resets both countdowns";
      EXPECT_FLOAT_EQ(run.manager.timeToShowAdsDelay2, 4);
    }
  }
}

TEST_F(AdsManagerTest, RewardedVideosRotateOnTheirOwnAndSayWhetherOneWasShown) {
  for (const RotationCase& c : kRotation) {
    SCOPED_TRACE("from " + std::to_string(static_cast<int>(c.from)) + " with " +
                 std::to_string(c.outOfFill.size()) + " out of fill");
    AdsRun run;
    run.Start();
    OutOfFill(run, c, true);
    run.manager.curAdsV4VCId = c.from;
    // Parked on a fixed value, so that any move of the interstitial pointer by a rewarded request
    // would be seen below.
    run.manager.curAdsId = Ads::Chartboost;
    EXPECT_EQ(run.manager.ShowAdsReward(1), c.shown.has_value());
    EXPECT_EQ(run.ShownSince(0), c.shown);
    if (c.shown) {
      EXPECT_EQ(run.networks.shown().back().kind, AdKind::Rewarded);
    }
    EXPECT_EQ(run.manager.curAdsV4VCId, c.after);
    EXPECT_EQ(run.manager.curAdsId, Ads::Chartboost) << "the interstitial rotation is its own";
    // No frame has run since Start(), so 5 is the untouched value; it also shows that a rewarded
    // video does not wait for the countdown.
    EXPECT_FLOAT_EQ(run.manager.timeToShowAdsDelay, 5) << "rewarded videos leave the countdowns alone";
    // Holds for the rows where nothing was shown too: the type is kept as soon as it is asked for.
    EXPECT_EQ(run.manager.rewardType, 1);
  }
}

TEST_F(AdsManagerTest, WithThePointerAtDefNothingIsShownAndTheRewardedRequestSaysSo) {
  Start();
  manager.curAdsId = Ads::Def;
  manager.curAdsV4VCId = Ads::Def;
  manager.timeToShowAdsDelay = 0;
  manager.ShowAds();
  EXPECT_FALSE(manager.ShowAdsReward(0)) << "nothing was shown, so nothing will be paid";
  EXPECT_EQ(networks.shown().size(), 0u);
  EXPECT_EQ(manager.curAdsId, Ads::Def);
  EXPECT_EQ(manager.curAdsV4VCId, Ads::Def);
  // "Fail" belongs to a round in which all networks were tried; with the pointer at Def none is
  // tried.
  EXPECT_EQ(log.Count("Fail"), 0u);

  manager.timeToShowAdsDelay2 = 0;
  // A chosen network waits for the second countdown and, on Chartboost, uses the placement
  // "Quests" instead of "Default".
  manager.ShowAds(Ads::Chartboost);
  EXPECT_EQ(networks.ShownCount(AdNetworkId::Chartboost, "Quests", AdKind::Interstitial), 1u);
  EXPECT_EQ(manager.curAdsId, Ads::EngineAds) << "a chosen network's show moves the rotation on too";
}

TEST_F(AdsManagerTest, ACountdownOfExactlyZeroLetsTheRequestThrough) {
  struct Case {
    float countdown;
    bool shows;
  } cases[] = {{0, true}, {1e-6f, false}, {0.25f, false}};
  // Even a millionth of a second left holds the request back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countdown);
    AdsRun run;
    run.Start();
    run.manager.timeToShowAdsDelay = c.countdown;
    run.manager.ShowAds();
    EXPECT_EQ(run.ShownSince(0).has_value(), c.shows) << "ShowAds()";
    // The two forms of ShowAds wait for different countdowns. This one is set again by hand,
    // because an ad shown just above has reset both.
    run.manager.timeToShowAdsDelay2 = c.countdown;
    const size_t before = run.networks.shown().size();
    // Def as the argument still gets an ad shown, unlike a rotation pointer that stands at Def.
    run.manager.ShowAds(Ads::Def);
    EXPECT_EQ(run.ShownSince(before).has_value(), c.shows) << "ShowAds(Ads)";
    EXPECT_EQ(run.log.Count("ADs"), c.shows ? 2u : 0u);
  }
}

TEST_F(AdsManagerTest, TheCountdownsRunDownToZeroAndStopThere) {
  Start();
  // Both countdowns start at 5, so 0.25 is left here; the next second would take them to -0.75 if
  // they were not held at 0.
  Wait(4.75);
  EXPECT_FLOAT_EQ(manager.timeToShowAdsDelay, 0.25f);
  Wait(1);
  EXPECT_EQ(manager.timeToShowAdsDelay, 0) << "clamped at 0, never below";
  EXPECT_EQ(manager.timeToShowAdsDelay2, 0);
}

TEST_F(AdsManagerTest, ARewardIsPaidOnceHoweverOftenItsEventsArrive) {
  Start();
  const int before = hud.score->superPower;
  ASSERT_TRUE(manager.ShowAdsReward(1));
  // The payment comes with the video's result, one frame after the request.
  Frames(1);
  EXPECT_EQ(hud.score->superPower, before + 1);
  // The same video reported again by every road a network has.
  manager.didCompleteRewardedVideo("Default", 1);
  manager.OnV4VCResult("zone-v4vc-gp", true, "reward", 1);
  manager.HandleShowResult(ShowResult::Finished);
  manager.Reward();
  EXPECT_EQ(hud.score->superPower, before + 1);
  EXPECT_EQ(analytics.Count("Take Super Power For Ads"), 1u);
  // The first payment clears the type to -1, and the later reports find nothing pending. That, not
  // a check on the video, is what keeps them from paying again.
  EXPECT_EQ(manager.rewardType, -1);
}

TEST_F(AdsManagerTest, ARewardWithNoPendingTypePaysNothing) {
  Start();
  // Asked without a type: the video plays and its success is logged, but neither reward is given.
  ASSERT_TRUE(manager.ShowAdsReward());
  Frames(2);
  EXPECT_EQ(log.Count("The ad was successfully shown."), 1u);
  EXPECT_EQ(analytics.Count("Take Super Power For Ads") + analytics.Count("Unlock Weapon For Ads"), 0u);
  EXPECT_EQ(hud.score->superPower, 0);
}

TEST_F(AdsManagerTest, ASkippedOrFailedVideoPaysNothingAndKeepsTheRewardAskedFor) {
  struct Case {
    RewardedOutcome outcome;
    const char* line;
    bool error;
  } cases[] = {{RewardedOutcome::Skip, "The ad was skipped before reaching the end.", false},
               {RewardedOutcome::Fail, "The ad failed to be shown.", true}};
  for (const Case& c : cases) {
    AdsRun run;
    run.Start();
    // The scripted outcome belongs to the engine's network alone, so the test relies on the
    // rewarded rotation starting there.
    run.networks.states(AdNetworkId::Engine).SetOutcome("rewardedVideo", c.outcome);
    ASSERT_TRUE(run.manager.ShowAdsReward(1));
    run.Frames(2);
    EXPECT_EQ(run.log.Count(c.line), 1u);
    EXPECT_EQ(run.log.ErrorCount(), c.error ? 1u : 0u);
    EXPECT_EQ(run.hud.score->superPower, 0);
    // A type is cleared by paying it, and nothing was paid.
    EXPECT_EQ(run.manager.rewardType, 1);
  }
}

TEST_F(AdsManagerTest, WithoutAControllerARewardPaysNothingAndIsCleared) {
  Start(false);
  ASSERT_TRUE(manager.ShowAdsReward(1));
  Frames(1);
  EXPECT_EQ(analytics.Count("Take Super Power For Ads"), 0u);
  // The type is cleared although nobody could be paid, so it cannot be paid out by a later video's
  // result.
  EXPECT_EQ(manager.rewardType, -1);
}

TEST_F(AdsManagerTest, AWeaponUnlockWithoutAWeaponSelectorSaysSo) {
  Start();
  // Type 0 is the weapon unlock. It is set directly and Reward() called by hand, so no video is
  // involved.
  manager.rewardType = 0;
  manager.Reward();
  // The event is sent before it is known whether a selector can be reached, so it is counted here
  // although no weapon is unlocked.
  EXPECT_EQ(analytics.Count("Unlock Weapon For Ads"), 1u);
  EXPECT_EQ(
      log.Count(
          "AdsManager on \"ads\": the GameController has no weaponSelector; the weapon is not unlocked"),
      1u);
  EXPECT_EQ(manager.rewardType, -1);
}

TEST_F(AdsManagerTest, AShownAdColonyAdIsSpentEvenWhenNoNewOneComes) {
  Start();
  manager.curAdsId = Ads::AdColony;
  manager.timeToShowAdsDelay = 0;
  manager.ShowAds();
  ASSERT_EQ(ShownSince(0), AdNetworkId::AdColony);
  EXPECT_EQ(manager.AdRegularZone(), "") << "a shown ad is no longer stored as ready";
  // Fill is taken away before the frames in which the shown ad closes, so that the reload cannot
  // bring a new one.
  NoFill(AdNetworkId::AdColony, "zone-gp");
  Frames(2);  // closed, and the reload it asks for finds no fill
  // The first show moved the pointer on to Chartboost. Without setting it back, Chartboost would
  // show anyway and prove nothing about the spent ad.
  manager.curAdsId = Ads::AdColony;
  manager.timeToShowAdsDelay = 0;
  manager.ShowAds();
  EXPECT_EQ(ShownSince(1), AdNetworkId::Chartboost) << "the spent ad is not taken for a ready one";
  EXPECT_EQ(networks.ShownCount(AdNetworkId::AdColony, "zone-gp", std::nullopt), 1u);

  // The same again for the rewarded zone, which keeps its own pointer and its own stored ad.
  manager.curAdsV4VCId = Ads::AdColony;
  ASSERT_TRUE(manager.ShowAdsReward(1));
  EXPECT_EQ(manager.AdRewardZone(), "");
  NoFill(AdNetworkId::AdColony, "zone-v4vc-gp");
  Frames(2);
  manager.curAdsV4VCId = Ads::AdColony;
  ASSERT_TRUE(manager.ShowAdsReward(1));
  EXPECT_EQ(networks.shown().back().network, AdNetworkId::Chartboost) << "nor is a spent rewarded ad";
}

TEST_F(AdsManagerTest, AnExpiredAdColonyAdIsDroppedAndAskedForAgain) {
  Start();
  networks.ExpireAdColonyAds("zone-gp");
  // Without this the request made at the expiry could be served at once, and the dropped zone
  // would not be seen empty.
  NoFill(AdNetworkId::AdColony, "zone-gp");
  Frames(1);
  EXPECT_EQ(manager.AdRegularZone(), "");
  networks.states(AdNetworkId::AdColony).SetFill("zone-gp", std::nullopt, true);
  Frames(1);
  EXPECT_EQ(manager.AdRegularZone(), "zone-gp")
      << "the request made at the expiry is served once there is fill";
}

TEST_F(AdsManagerTest, ChartboostIsCachedAgainAfterEachDismissal) {
  Start();
  manager.timeToShowAdsDelay2 = 0;
  manager.ShowAds(Ads::Chartboost);
  // Showing uses up the cached ad; the frame after it closes the ad and fills the cache again.
  EXPECT_FALSE(networks.chartboost().HasInterstitial("Quests"));
  Frames(1);
  EXPECT_TRUE(networks.chartboost().HasInterstitial("Quests"));
  manager.curAdsV4VCId = Ads::Chartboost;
  manager.ShowAdsReward(1);
  Frames(1);
  EXPECT_TRUE(networks.chartboost().HasRewardedVideo("Default"));
  EXPECT_EQ(analytics.Count("Take Super Power For Ads"), 1u);
}

TEST_F(AdsManagerTest, AmazonNeverUsesTheEngineService) {
  manager.market = Market::Amazon;
  Start();
  manager.curAdsId = Ads::EngineAds;
  manager.timeToShowAdsDelay2 = 0;
  // A network asked for by name is not replaced by another: on Amazon this request shows nothing,
  // although its countdown is at 0.
  manager.ShowAds(Ads::EngineAds);
  EXPECT_EQ(networks.shown().size(), 0u);
  manager.timeToShowAdsDelay = 0;
  // The rotation does fall back: with its pointer still at EngineAds it passes on to AdColony.
  manager.ShowAds();
  EXPECT_EQ(ShownSince(0), AdNetworkId::AdColony);
}

}  // namespace
}  // namespace qh::test
