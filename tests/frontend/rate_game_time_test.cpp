// The rate prompt where it never asks: the App Store build; and the floor entry that reaches it.
#include <gtest/gtest.h>

#include "frontend/rate_game_time.h"
#include "frontend_fixture.h"

namespace qh::test {
namespace {

// Each test places an ad manager for one store, builds a hidden panel with a prompt on a
// one-second timer, and loads the scene, then waits and calls StartRatePanel to see whether the
// panel opens.
struct RatePromptTest : FrontendFixture {
  RateGameTime* prompt = nullptr;
  GameObject* panel = nullptr;
  void Build() {
    panel = &Object("rate-panel");
    panel->SetActive(false);
    prompt = &Object("hud").AddComponent<RateGameTime>();
    prompt->timer = 1;
    prompt->ratePause = panel;
  }
};

TEST_F(RatePromptTest, TheAppStoreBuildNeverAsks) {
  PlaceAdManager(2);
  Build();
  Load();
  EXPECT_TRUE(prompt->already);
  Wait(5);
  prompt->StartRatePanel();
  Frames(2);
  EXPECT_FALSE(prompt->rateTime);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(web.requested().empty()) << "not even the connection is checked";
}

TEST_F(RatePromptTest, TheAmazonBuildCountsDownAndAsksOnTheNextEntryWhenOnline) {
  PlaceAdManager(1);
  Build();
  Load();
  EXPECT_FALSE(prompt->already);
  EXPECT_EQ(RateGameTime::inst.get(), prompt);
  // 1.25 s is past the timer of 1, which only sets rateTime; the panel stays hidden until
  // StartRatePanel.
  Wait(1.25);
  EXPECT_TRUE(prompt->rateTime);
  // Set before the call, since the prompt stores this day as text under DateRate when it asks.
  app.dayOfYear = 200;
  prompt->StartRatePanel();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(settings.GetString("DateRate"), "200");
  EXPECT_FALSE(prompt->rateTime);
}

}  // namespace
}  // namespace qh::test
