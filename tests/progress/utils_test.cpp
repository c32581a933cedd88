// The buttons' operations: scenes by name, pause and resume, a panel hidden later, the rate link on every
// store, quitting, pages, events and ads without a manager.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "case_names.h"
#include "frontend/frontend_fixture.h"
#include "platform/scene/scene_loader.h"
#include "progress/store_pages.h"
#include "progress/utils.h"

namespace qh::test {
namespace {

// The component is added while the fixture is being built, so it is in the scene before any test
// body calls Load. It sits on the object "panel", which is why the log lines expected below name
// "scene/panel".
struct UtilsTest : FrontendFixture {
  Utils& utils = Object("panel").AddComponent<Utils>();
};

TEST_F(UtilsTest, PauseThenResumeRestoresExactlyOne) {
  Load();
  utils.SetPause();
  EXPECT_EQ(engine.time().timeScale, FrameTime::kFrozenTimeScale);
  EXPECT_GT(engine.time().timeScale, 0.f) << "frozen, never 0";
  Frames(3);
  utils.SetUnpause();
  EXPECT_EQ(engine.time().timeScale, 1.f);
}

TEST_F(UtilsTest, APanelClosedWithNoDelayGoesOnTheNextFrameAndAPausedGameKeepsADelayedOne) {
  Load();
  // A delay of 0 still waits for a frame, so code that runs later in the same frame finds the
  // panel active.
  utils.CloseSceneObjectDelay(0);
  EXPECT_TRUE(utils.gameObject().activeSelf()) << "not at once";
  Frames(1);
  EXPECT_FALSE(utils.gameObject().activeSelf());

  utils.gameObject().SetActive(true);
  utils.SetPause();
  utils.CloseSceneObjectDelay(0.5f);
  // Three frames after the resume are enough to use up the 0.5 delay, so these twenty would hide
  // the panel many times over if the delay ran on unscaled time.
  Frames(20);
  EXPECT_TRUE(utils.gameObject().activeSelf()) << "scaled time stands still while paused";
  utils.SetUnpause();
  Frames(3);
  EXPECT_FALSE(utils.gameObject().activeSelf());
}

TEST_F(UtilsTest, ASceneNameThatIsRefusedOrMatchesNoSceneLeavesTheCurrentSceneWithAnError) {
  engine.SetSceneBuilder(SceneFolderBuilder(QH_GAME_SCENES));
  Load();
  for (const char* name : {"../building", "menu;rm -rf", "", "no-such-scene"}) {
    SCOPED_TRACE(name);
    // Errors add up over the loop, so each name is measured against the count just before it. One
    // name must add exactly one error, whether it is refused for its characters, empty, or merely
    // matches no scene.
    const size_t errors = log.ErrorCount();
    utils.LoadScene(name);
    Frames(1);
    EXPECT_EQ(log.ErrorCount(), errors + 1);
    EXPECT_TRUE(Ref<Utils>(utils)) << "the scene is still there";
  }
}

TEST_F(UtilsTest, QuitPagesAndEventsGoToTheApplicationAndTheAnalytics) {
  Load();
  utils.OpenUrl("https://example.org/help");
  utils.OpenUrl("javascript:alert(1)");
  utils.Analytics("Press Menu");
  EXPECT_EQ(app.opened(), std::vector<std::string>{"https://example.org/help"});
  EXPECT_EQ(log.ErrorCount(), 1u) << "the refused address is said";
  EXPECT_EQ(analytics.Count("Press Menu"), 1u);
  EXPECT_FALSE(app.quitRequested());
  utils.Quit();
  EXPECT_TRUE(app.quitRequested());
}

TEST_F(UtilsTest, WithoutAnAdManagerAdsAndTheRateLinkAreSkippedWithOneLineEach) {
  Load();
  utils.ShowAds();
  utils.ShowAdsMissionEnd();
  utils.WatchVideoForSuperPower();
  utils.RateAppGP();
  // ShowAds and ShowAdsMissionEnd end in the same interstitial line, hence 2; the rewarded video
  // and the rate link have lines of their own.
  EXPECT_EQ(log.Count("Utils on \"scene/panel\": no ad manager; the interstitial is skipped"), 2u);
  EXPECT_EQ(log.Count("Utils on \"scene/panel\": no ad manager; the rewarded video (1) is skipped"), 1u);
  EXPECT_EQ(log.Count("Utils on \"scene/panel\": no ad manager; the rate link is skipped"), 1u);
  EXPECT_TRUE(app.opened().empty());
}

// An empty `opened` means that the market must open no page at all, which is different from
// opening an empty address.
struct RateLinkCase {
  const char* name;
  int market;
  std::optional<std::string> opened;
};
void PrintTo(const RateLinkCase& c, std::ostream* os) {
  *os << c.name;
}

struct RateLinkTest : UtilsTest, ::testing::WithParamInterface<RateLinkCase> {};

TEST_P(RateLinkTest, OpensTheStorePageOfTheBuildsMarket) {
  const RateLinkCase& c = GetParam();
  // The ad manager carries the market number, so it has to be in the scene before Load. Market 0
  // gives the Google Play page, 1 the Amazon page, and 2 leaves the list of opened pages empty.
  PlaceAdManager(c.market);
  Load();
  utils.RateAppGP();
  if (c.opened)
    EXPECT_EQ(app.opened(), std::vector<std::string>{*c.opened});
  else
    EXPECT_TRUE(app.opened().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Stores, RateLinkTest,
    ::testing::Values(RateLinkCase{"GooglePlay", 0, GooglePlayDetailsPage(Application::kDefaultIdentifier)},
                      RateLinkCase{"Amazon", 1, AmazonProductPage()},
                      RateLinkCase{"AppStoreOpensNothing", 2, std::nullopt}),
    CaseName());

TEST(StorePages, GooglePlayNamesTheAppByItsIdentifierOnTheDetailsPage) {
  EXPECT_EQ(GooglePlayDetailsPage("com.example.x"),
            "https://play.google.com/store/apps/details?id=com.example.x");
  EXPECT_TRUE(IsOpenableUrl(AmazonProductPage()));
}

}  // namespace
}  // namespace qh::test
