/*
 * Checks how door codes and paper pictures are dealt, stored and shown. The plain tests work on
 * MakeDeal(), StoreDeal() and ReadStoredDeal() with settings in memory; the scene tests let Load()
 * choose between the stored deal and a fresh one, and then look at the papers, the viewer and the
 * keypad. A paper's id is the index of its picture, and picture 0 is the one that shows the code.
 * A deal is therefore sound only if its ids are distinct and within the range of pictures, and its
 * code is four digits.
 */
#include "items/paper_deal.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "building/building_fixture.h"
#include "case_names.h"
#include "items/code_panel.h"
#include "items/paper.h"
#include "platform/physics/colliders.h"
#include "progress/game_controller.h"

namespace qh::test {
namespace {

TEST(PaperDeal, EveryFreshDealIsFourDigitsAndDistinctPictures) {
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    Random random(seed);
    PaperDeal deal = MakeDeal(random, 6, 6);
    EXPECT_TRUE(IsDoorCode(deal.code)) << deal.code;
    // Has to be an ASSERT: with no ids the set would be empty, and reading its first and last
    // element below would be undefined.
    ASSERT_EQ(deal.ids.size(), 6u);
    std::set<int> pictures(deal.ids.begin(), deal.ids.end());
    EXPECT_EQ(pictures.size(), 6u) << "seed " << seed;
    // Six distinct numbers with lowest 0 and highest 5 must be exactly 0 to 5, so each picture is
    // dealt once.
    EXPECT_EQ(*pictures.begin(), 0);
    EXPECT_EQ(*pictures.rbegin(), 5);
  }
  // Codes are text padded with zeros to four places; as a bare number 7 would lose them and no
  // longer count as a door code.
  EXPECT_EQ(FormatDoorCode(7), "0007");
  EXPECT_EQ(FormatDoorCode(9999), "9999");
}

TEST(PaperDeal, FewerPapersThanPicturesGetDistinctPicturesAndTheShuffleVaries) {
  std::set<std::vector<int>> seen;
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    Random random(seed);
    PaperDeal deal = MakeDeal(random, 3, 6);
    ASSERT_EQ(deal.ids.size(), 3u);
    EXPECT_EQ(std::set<int>(deal.ids.begin(), deal.ids.end()).size(), 3u);
    // Whole vectors are compared, so order counts: 0, 1, 2 and 2, 1, 0 are two different deals.
    seen.insert(deal.ids);
  }
  EXPECT_GT(seen.size(), 20u) << "the paper that carries the code is not always the same";
}

TEST(PaperDeal, AStoredDealReadsBackAsItWasStored) {
  MemorySettings settings;
  Random random(4);
  PaperDeal made = MakeDeal(random, 4, 6);
  StoreDeal(settings, made);
  EXPECT_EQ(settings.GetInt(kCreateSessionKey), 1);
  std::string why;
  auto read = ReadStoredDeal(settings, 4, 6, why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(read->code, made.code);
  EXPECT_EQ(read->ids, made.ids);
  // The code and the ids are still stored; clearing the mark alone must hide them. An empty reason
  // is how a caller tells a first game from a damaged deal, which is worth an error.
  settings.SetInt(kCreateSessionKey, 0);
  EXPECT_FALSE(ReadStoredDeal(settings, 4, 6, why)) << "no deal until one is marked made";
  EXPECT_TRUE(why.empty()) << "and that is no fault";
}

// One way to damage a stored deal, with the exact reason expected back. spoil is a plain function
// pointer, so the lambdas given for it cannot capture anything.
struct UnsoundDeal {
  std::string name;
  void (*spoil)(SettingsStore&);
  std::string why;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of UnsoundDeal;
// without it a failing case would be printed as raw bytes.
void PrintTo(const UnsoundDeal& c, std::ostream* os) {
  *os << c.name << " (" << c.why << ")";
}

class UnsoundStoredDeal : public ::testing::TestWithParam<UnsoundDeal> {};

TEST_P(UnsoundStoredDeal, IsNoDealAndSaysWhy) {
  MemorySettings settings;
  // Sound for three papers and three pictures, so the one change made by spoil is the only fault
  // and the reason can be compared word for word.
  StoreDeal(settings, {"0420", {2, 0, 1}});
  GetParam().spoil(settings);
  std::string why;
  EXPECT_FALSE(ReadStoredDeal(settings, 3, 3, why));
  EXPECT_EQ(why, GetParam().why);
}

// Kind matters as well as value: a code stored as a number, or a paper number stored as text,
// counts as missing, even though the text "2" would be in range. In the last case the ids become
// 2, 2, 1, each in range, and the repeat is found at PaperID1.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnsoundStoredDeal,
    ::testing::Values(
        UnsoundDeal{"three digits", [](SettingsStore& s) { s.SetString("DoorCode", "420"); },
                    "DoorCode \"420\" is not four digits"},
        UnsoundDeal{"five digits", [](SettingsStore& s) { s.SetString("DoorCode", "04200"); },
                    "DoorCode \"04200\" is not four digits"},
        UnsoundDeal{"a letter", [](SettingsStore& s) { s.SetString("DoorCode", "04a0"); },
                    "DoorCode \"04a0\" is not four digits"},
        UnsoundDeal{"a sign", [](SettingsStore& s) { s.SetString("DoorCode", "-420"); },
                    "DoorCode \"-420\" is not four digits"},
        UnsoundDeal{"empty code", [](SettingsStore& s) { s.SetString("DoorCode", ""); },
                    "DoorCode \"\" is not four digits"},
        UnsoundDeal{"code missing", [](SettingsStore& s) { s.DeleteKey("DoorCode"); }, "no DoorCode"},
        UnsoundDeal{"code stored as a number", [](SettingsStore& s) { s.SetInt("DoorCode", 420); },
                    "no DoorCode"},
        UnsoundDeal{"paper number below range", [](SettingsStore& s) { s.SetInt("PaperID1", -1); },
                    "PaperID1 -1 is outside 0..2"},
        UnsoundDeal{"paper number above range", [](SettingsStore& s) { s.SetInt("PaperID2", 3); },
                    "PaperID2 3 is outside 0..2"},
        UnsoundDeal{"paper number missing", [](SettingsStore& s) { s.DeleteKey("PaperID2"); }, "no PaperID2"},
        UnsoundDeal{"paper number as text", [](SettingsStore& s) { s.SetString("PaperID0", "2"); },
                    "no PaperID0"},
        UnsoundDeal{"paper number twice", [](SettingsStore& s) { s.SetInt("PaperID1", 2); },
                    "PaperID1 2 is dealt twice"}),
    CaseName{});

// The viewer with its pictures and code text, the keypad, and the papers lying in the scene.
struct PaperSceneTest : BuildingFixture {
  GameController* controller = nullptr;
  CodePanel* keypad = nullptr;
  Paper* viewer = nullptr;
  std::vector<GameObject*> pictures;
  Text* codeText = nullptr;
  std::vector<PaperObj*> lying;

  // Not done in a constructor, because the counts differ from test to test and a stored deal must
  // be in the settings before Load(). Pictures are pushed in order, so a paper's id indexes the
  // list directly.
  void Build(int paperCount, int pictureCount) {
    controller = &Object("gc").AddComponent<GameController>();
    keypad = &Object("keypad").AddComponent<CodePanel>();
    GameObject& hud = Object("viewer");
    viewer = &hud.AddComponent<Paper>();
    viewer->paperPanel = &Object("panel", &hud);
    for (int i = 0; i < pictureCount; ++i) {
      pictures.push_back(&Object("picture-" + std::to_string(i), &hud));
      viewer->papers.push_back(pictures.back());
    }
    codeText = &Object("code", &hud).AddComponent<Text>();
    viewer->paperText = codeText;
    for (int i = 0; i < paperCount; ++i) {
      GameObject& p = Object("paper-" + std::to_string(i));
      p.AddComponent<BoxCollider>();
      lying.push_back(&p.AddComponent<PaperObj>());
    }
  }
  // Counts the papers dealt picture 0; a playable scene has exactly one, or the code could not be
  // found or would lie about twice.
  int ShowingCode() const {
    int n = 0;
    for (const PaperObj* p : lying)
      n += p->id == 0;
    return n;
  }
};

TEST_F(PaperSceneTest, TheFirstGameDealsStoresAndHandsTheCodeToTheKeypadWithOnePaperShowingIt) {
  Build(3, 3);
  Load();
  EXPECT_EQ(ShowingCode(), 1);
  EXPECT_TRUE(IsDoorCode(keypad->code));
  EXPECT_EQ(settings.GetString("DoorCode"), keypad->code);
  EXPECT_EQ(codeText->text, keypad->code);
  EXPECT_EQ(settings.GetInt("CreateSession"), 1);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(settings.GetInt("PaperID" + std::to_string(i), -1), lying[static_cast<size_t>(i)]->id);
  EXPECT_EQ(controller->paper.get(), viewer);
  EXPECT_EQ(controller->codePanel.get(), keypad);
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(PaperSceneTest, ALaterGameShowsTheStoredDealAndStoresNothing) {
  StoreDeal(settings, {"0042", {1, 2, 0}});
  // Saved and counted before the scene is built, so any write that loading makes would raise the
  // count.
  settings.Save();
  const size_t writes = settings.WriteCount();
  Build(3, 3);
  Load();
  EXPECT_EQ(keypad->code, "0042");
  // The ids 1, 2, 0 go to the papers in order, so the third paper, lying[2], has picture 0 and the
  // code.
  EXPECT_EQ(lying[2]->id, 0);
  EXPECT_EQ(lying[0]->id, 1);
  EXPECT_TRUE(viewer->IDs.empty()) << "nothing was shuffled";
  EXPECT_EQ(settings.WriteCount(), writes);
}

TEST_F(PaperSceneTest, AnUnsoundStoredDealIsReplacedAndSaidOnce) {
  // With three pictures 7 is outside 0..2. The whole deal is dealt anew, stored over the old one
  // and reported by a single error.
  StoreDeal(settings, {"0042", {1, 7, 0}});
  Build(3, 3);
  Load();
  EXPECT_EQ(log.ErrorCount(), 1u);
  EXPECT_EQ(ShowingCode(), 1);
  EXPECT_EQ(settings.GetInt("PaperID1"), lying[1]->id);
  EXPECT_LT(lying[1]->id, 3);
  std::string why;
  EXPECT_TRUE(ReadStoredDeal(settings, 3, 3, why)) << "the replacement is sound: " << why;
}

TEST_F(PaperSceneTest, MorePapersThanPicturesIsSaidAndTheExtraOnesAreLeftAlone) {
  Build(4, 3);
  Load();
  EXPECT_EQ(log.ErrorCount(), 1u);
  // Four papers but three pictures: the deal covers papers 0 to 2, so no key is written for the
  // fourth, and what is stored still reads back as a sound deal for three.
  EXPECT_FALSE(settings.HasKey("PaperID3"));
  std::string why;
  EXPECT_TRUE(ReadStoredDeal(settings, 3, 3, why)) << why;
}

TEST_F(PaperSceneTest, OpeningAPaperShowsItsPictureAloneAndTheCodeOnlyOnPictureZero) {
  // The first paper gets picture 1, which has no code, and the second gets picture 0, so both
  // outcomes are met in turn.
  StoreDeal(settings, {"1234", {1, 0, 2}});
  Build(3, 3);
  Load();
  lying[0]->Use();
  EXPECT_TRUE(viewer->paperPanel->activeSelf());
  EXPECT_TRUE(pictures[1]->activeSelf());
  EXPECT_FALSE(pictures[0]->activeSelf() || pictures[2]->activeSelf());
  EXPECT_FALSE(codeText->gameObject().activeSelf());
  EXPECT_FALSE(lying[0]->col->enabled()) << "not aimed at while open";
  viewer->PaperClose();
  EXPECT_TRUE(lying[0]->col->enabled());
  EXPECT_FALSE(viewer->paperPanel->activeSelf());
  lying[1]->Use();
  EXPECT_TRUE(pictures[0]->activeSelf());
  EXPECT_TRUE(codeText->gameObject().activeSelf());
  // The third Use() in this test but the second of this paper, so the event count stays at two.
  lying[1]->Use();
  EXPECT_EQ(analytics.Count("Open Paper"), 2u) << "each paper's first opening only";
}

}  // namespace
}  // namespace qh::test
