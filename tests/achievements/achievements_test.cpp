// Earning achievements: the counts, earning once for good, the lift's five floors, two requests close
// together, the icon's sequence and the panel, and the large pictures.
#include <gtest/gtest.h>

#include "achievements/achievement_requesters.h"
#include "achievements/achievements.h"
#include "platform/core/by_name.h"
#include "platform/core/test_support.h"
#include "progress/game_controller.h"

namespace qh::test {
namespace {

// No ad manager exists in these scenes, so a request for an interstitial ends in this line, and
// its count tells how many were made. The path in it comes from the object named "hud" below.
constexpr const char* kAdSkipped =
    "Achievements on \"scene/hud\": no ad manager; the interstitial is skipped";

// A hud with the panel, the travelling icon and three slots, wired up as a scene would do it. The
// scene is not loaded here, so a test can still store settings or add objects that have to be
// there when Load() starts it. Achievements other than the statue, the wall and the bomb have no
// slot and are checked through flags, settings and events.
struct AchievementsFixture : BuiltSceneFixture {
  Achievements* ach = nullptr;
  GameController* controller = nullptr;
  Image* current = nullptr;
  Image* slotStatue = nullptr;
  Image* slotWall = nullptr;
  Image* slotBoom = nullptr;

  AchievementsFixture() {
    controller = &Object("gc").AddComponent<GameController>();
    GameObject& hud = Object("hud");
    ach = &hud.AddComponent<Achievements>();
    GameObject& panel = Object("panel", &hud);
    ach->panelAch = &panel.transform();
    ach->panIn = &Object("in", &hud).transform();
    ach->panOut = &Object("out", &hud).transform();
    // The panel rests at panIn when put away and at panOut when in view, 200 units lower. It
    // starts at panOut, which matches panelIn being false at the start.
    ach->panIn->SetPosition({0, 300, 0});
    ach->panOut->SetPosition({0, 100, 0});
    panel.transform().SetPosition({0, 100, 0});
    GameObject& icon = Object("current", &hud);
    current = &icon.AddComponent<Image>();
    icon.SetActive(false);
    ach->slot_current = current;
    // From the icon's start at the origin this slot is 200 across and 100 up, about 224 units
    // away; the icon's flight is timed by that distance.
    slotStatue = &Slot(panel, "statue", {-200, 100, 0});
    slotWall = &Slot(panel, "wall", {-100, 100, 0});
    slotBoom = &Slot(panel, "boom", {200, 100, 0});
    ach->slot_statue = slotStatue;
    ach->target_statue = &slotStatue->transform();
    ach->slot_wall = slotWall;
    ach->target_wall = &slotWall->transform();
    ach->slot_boom = slotBoom;
    ach->target_boom = &slotBoom->transform();
    ach->ico_statue = "statue-icon";
    ach->ico_wall = "wall-icon";
    ach->ico_boom = "boom-icon";
  }
  Image& Slot(GameObject& panel, const std::string& name, Vec3 at) {
    GameObject& o = Object(name, &panel);
    o.transform().SetPosition(at);
    auto& image = o.AddComponent<Image>();
    // A name no achievement uses, so a slot that was never filled can be told from one that was.
    image.sprite = "empty";
    return image;
  }
  size_t Events(const std::string& name) const { return analytics.Count(name); }
};

// For each row the request before the last must earn nothing, the last must earn, store and
// report, and one more must change nothing.
TEST_F(AchievementsFixture, CountedAchievementsNeedTheirRequestsInOneGameAndCountNoFurther) {
  Load();
  struct Case {
    int index;
    int requests;
    const char* key;
    const char* event;
  };
  for (Case c : {Case{0, 1, "AchStatue", "Get Ach Statue"}, Case{4, 15, "AchAlco", "Get Ach AlcoStop"},
                 Case{7, 2, "AchBadguys", "Get Ach PeeGuys"}, Case{9, 2, "AchHeart", "Get Ach Broken Heart"},
                 Case{11, 3, "AchWeed", "Get Ach Narco"}}) {
    SCOPED_TRACE(c.index);
    // Counting from 1 makes one request fewer than needed: 14 for index 4, and none at all for
    // index 0, which is earned by its first.
    for (int i = 1; i < c.requests; ++i)
      ach->GetAch(c.index);
    EXPECT_FALSE(ach->Earned(c.index));
    EXPECT_EQ(Events(c.event), 0u);
    EXPECT_EQ(settings.GetInt(c.key), 0);
    ach->GetAch(c.index);
    EXPECT_TRUE(ach->Earned(c.index));
    EXPECT_EQ(Events(c.event), 1u);
    EXPECT_EQ(settings.GetInt(c.key), 1);
    ach->GetAch(c.index);
    EXPECT_EQ(Events(c.event), 1u);
  }
  // Sixteen bottle requests and four weed requests were made, yet the counters stay at the number
  // that earned the achievement.
  EXPECT_EQ(ach->bottlesCount, 15);
  EXPECT_EQ(ach->weeds, 3);
}

TEST_F(AchievementsFixture, TheCountsStartAgainInANewGame) {
  Load();
  for (int i = 0; i < 14; ++i)
    ach->GetAch(4);
  // The level loaded again: a new panel, nothing of the count kept.
  engine.Destroy(&ach->gameObject());
  Frames(1, 0);
  Achievements& again = Object("hud2").AddComponent<Achievements>();
  // Were the 14 requests from before still counted, this one would be the fifteenth and earn it.
  // The new object has no panel, icon or slots set, so counting has to work without them.
  again.GetAch(4);
  EXPECT_FALSE(again.alcostop);
  EXPECT_EQ(again.bottlesCount, 1);
  EXPECT_EQ(settings.GetInt("AchAlco"), 0);
}

TEST_F(AchievementsFixture, AnAchievementEarnedTwiceIsStoredReportedAndShownOnce) {
  Load();
  ach->GetAch(0);
  Wait(5);  // landed
  ASSERT_EQ(ach->state, Achievements::stateEnum::empty);
  ASSERT_FALSE(current->gameObject().activeSelf());
  settings.DeleteKey("AchStatue");  // what is stored is written once: a second write would put it back
  ach->GetAch(0);
  EXPECT_EQ(Events("Get Ach Statue"), 1u);
  EXPECT_FALSE(settings.HasKey("AchStatue"));
  EXPECT_FALSE(current->gameObject().activeSelf());
  EXPECT_EQ(ach->state, Achievements::stateEnum::empty);
  // Still the one line from the first time: a repeated request asks for no ad either.
  EXPECT_EQ(log.Count(kAdSkipped), 1u);
}

TEST_F(AchievementsFixture, OneEarnedInAnEarlierGameBringsNothingAndShowsInItsSlotFromTheStart) {
  settings.SetInt("AchWall", 1);
  settings.SetInt("AchStatue", 2);  // anything but 1 is not earned
  Load();
  EXPECT_TRUE(ach->wall);
  EXPECT_FALSE(ach->statue);
  EXPECT_EQ(slotWall->sprite, "wall-icon");
  EXPECT_EQ(slotStatue->sprite, "empty");
  ach->GetAch(1);
  EXPECT_EQ(Events("Get Ach Wall"), 0u);
  EXPECT_FALSE(current->gameObject().activeSelf());
  // The panel counts as shown at the start and slides away once idle for 3 s.
  EXPECT_FALSE(ach->panelIn);
  // Half a second past the idle time the flag has turned; the position is checked after a further
  // wait, when the slide has had time to end.
  Wait(3.5);
  EXPECT_TRUE(ach->panelIn);
  Wait(3);
  EXPECT_EQ(ach->panelAch->position(), ach->panIn->position());
}

// The second request comes while the first icon is still on its way. The first must not be lost:
// its slot is filled on the spot, and the icon starts over with the second picture.
TEST_F(AchievementsFixture, TwoEarnedInTheSameFrameFillTheFirstSlotAtOnceAndFlyTheSecond) {
  Load();
  ach->GetAch(0);
  ach->GetAch(1);
  EXPECT_EQ(Events("Get Ach Statue"), 1u);
  EXPECT_EQ(Events("Get Ach Wall"), 1u);
  EXPECT_EQ(settings.GetInt("AchStatue"), 1);
  EXPECT_EQ(settings.GetInt("AchWall"), 1);
  EXPECT_EQ(slotStatue->sprite, "statue-icon");
  // The ad goes with the filling of a slot, not with the earning: two are earned by now but one
  // slot is filled, so there is one line. The second follows once the wall's icon has landed.
  EXPECT_EQ(log.Count(kAdSkipped), 1u);
  EXPECT_EQ(slotWall->sprite, "empty");
  EXPECT_EQ(current->sprite, "wall-icon");
  EXPECT_EQ(ach->shownType, 1);
  Wait(5);
  EXPECT_EQ(slotWall->sprite, "wall-icon");
  EXPECT_EQ(ach->state, Achievements::stateEnum::empty);
  EXPECT_EQ(current->transform().position(), slotWall->transform().position());
  EXPECT_EQ(log.Count(kAdSkipped), 2u);
}

TEST_F(AchievementsFixture, TheIconGrowsWaitsFliesAndLandsAndThePanelKeepsStillMeanwhile) {
  Load();
  Wait(4);  // the start's panel has slid away
  ASSERT_TRUE(ach->panelIn);
  ach->GetAch(0);
  EXPECT_FALSE(ach->panelIn);  // brought into view
  EXPECT_EQ(ach->state, Achievements::stateEnum::scaled);
  // The icon starts at half size across and up, with depth left at 1, and is full size half a
  // second later.
  EXPECT_EQ(current->transform().localScale(), Vec3(0.5f, 0.5f, 1));
  Wait(0.5);
  EXPECT_EQ(ach->state, Achievements::stateEnum::waited);
  EXPECT_EQ(current->transform().localScale(), Vec3(1, 1, 1));
  // While an icon is on its way the panel does not move for the space key.
  ach->MoveAchPanel();
  EXPECT_FALSE(ach->panelIn);
  // Three seconds after the request in all, the icon has finished waiting and is on its way to the
  // slot.
  Wait(2.5);
  EXPECT_EQ(ach->state, Achievements::stateEnum::moved);
  Wait(1);  // 224 units at 400 a second
  EXPECT_EQ(ach->state, Achievements::stateEnum::empty);
  EXPECT_EQ(slotStatue->sprite, "statue-icon");
  // Idle 3 s after the landing, the panel goes.
  Wait(2.75);
  // Looked at on both sides of the idle limit: in view after this wait, put away half a second
  // later.
  EXPECT_FALSE(ach->panelIn);
  Wait(0.5);
  EXPECT_TRUE(ach->panelIn);
}

// The bomb, number 15, goes through the same icon sequence as the others, but its landing asks for
// no interstitial and it marks none of the numbers 0 to 14 as earned.
TEST_F(AchievementsFixture, TheBombFillsItsSlotWithoutAnAdAndLeavesTheOthersToEarn) {
  Load();
  ach->GetAch(15);
  Wait(5);
  EXPECT_EQ(slotBoom->sprite, "boom-icon");
  EXPECT_EQ(log.Count(kAdSkipped), 0u);
  for (int i = 0; i < 15; ++i)
    EXPECT_FALSE(ach->Earned(i)) << i;
  ach->GetAch(14);
  EXPECT_TRUE(ach->mirror);
}

TEST_F(AchievementsFixture, NumbersWithoutARequestableAchievementAreIgnored) {
  Load();
  // 3 is the lifter, which exists but cannot be requested directly; -1 and 16 lie just outside the
  // range 0 to 15, and 1000 far outside it.
  for (int index : {3, -1, 16, 1000}) {
    ach->GetAch(index);
    EXPECT_EQ(ach->state, Achievements::stateEnum::empty) << index;
  }
  EXPECT_FALSE(ach->lifter);
  EXPECT_TRUE(analytics.Events().empty());
}

TEST_F(AchievementsFixture, TheLifterComesFromArrivingAtAllFiveFloorsInAnyOrder) {
  GameObject& lift = Object("lift");
  lift.AddComponent<EventAch>().index = 3;
  Load();
  // These eight arrivals cover -1 to 6 except 3, with 2 twice. Neither a repeat nor a number that
  // is no floor may stand in for the one floor not visited yet.
  for (int floor : {5, 0, 6, 2, -1, 1, 4, 2})
    SendMessage(lift, "GoLift", Value(floor));
  EXPECT_FALSE(ach->lifter);
  EXPECT_EQ(Events("Get Ach Lifter"), 0u);
  SendMessage(lift, "GoLift", Value(3));
  EXPECT_TRUE(ach->lifter);
  EXPECT_EQ(settings.GetInt("AchLifter"), 1);
  // With the lifter earned, neither a direct check of the floors nor another arrival may report it
  // a second time.
  ach->CheckOtherFloors();
  SendMessage(lift, "GoLift", Value(3));
  EXPECT_EQ(Events("Get Ach Lifter"), 1u);
}

TEST_F(AchievementsFixture, ABrokenObjectAndAPlayerSteppingInRequestTheirNumbers) {
  GameObject& statue = Object("statue");
  statue.AddComponent<EventAch>().index = 0;
  Load();
  // The message reaches EventAch by name, and its index 0 becomes the request for the statue.
  SendMessage(statue, "Broke");
  EXPECT_TRUE(ach->statue);
}

TEST_F(AchievementsFixture, TheLargePictureShowsOnlyForAnEarnedAchievementOrANumberWithoutOne) {
  GameObject& big = Object("big");
  Image& bigImage = big.AddComponent<Image>();
  big.SetActive(false);
  Load();
  // Earns the wall, so of the two real numbers in the table 1 shows its picture and 0 does not.
  ach->GetAch(1);
  struct Case {
    int index;
    bool shows;
  };
  for (Case c : {Case{0, false}, Case{1, true}, Case{-1, true}, Case{16, true}}) {
    SCOPED_TRACE(c.index);
    // Both are reset for every row, or the picture shown for one row would pass for the result of
    // the next.
    big.SetActive(false);
    bigImage.sprite.clear();
    GameObject& button = Object("show" + std::to_string(c.index));
    ShowAch& show = button.AddComponent<ShowAch>();
    show.index = c.index;
    show.image = "picture";
    show.bigImage = &bigImage;
    show.Show();
    EXPECT_EQ(big.activeSelf(), c.shows);
    EXPECT_EQ(bigImage.sprite, c.shows ? "picture" : "");
  }
}

}  // namespace
}  // namespace qh::test
