#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/test.h"
#include "platform/core/test_support.h"
#include "platform/scene/scene_loader.h"

namespace qh::test {
namespace {

const std::filesystem::path kAds = std::filesystem::path(QH_TEST_DATA) / "ads";

// qh::Test in full: inside a fixture, Test is GoogleTest's base class.
struct TestRoll : EngineFixture {
  void Load(const std::string& scene) {
    SceneLoadResult r = LoadSceneFile(engine, kAds / (scene + ".json"), {});
    ASSERT_TRUE(r.ok()) << r.errors.front();
  }
  static std::vector<std::string> Names(const qh::Test& roll) {
    std::vector<std::string> names;
    for (const Ref<GameObject>& o : roll.go)
      names.push_back(o ? o->name : "(gone)");
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The kept ad manager of the scene before, the inactive shelf and the cup on it, and the breakable vase's
// spawn template with its pieces, which no scene query finds; nothing of the scene that was left.
TEST_F(TestRoll, AtStartTheRollHoldsEveryObjectOfTheSceneTheKeptOnesAndTheTemplatesInactiveOnesIncluded) {
  Load("roll-first");
  Load("roll");
  Frames(1);
  qh::Test* roll = engine.FindObjectOfType<qh::Test>();
  ASSERT_NE(roll, nullptr);
  EXPECT_EQ(Names(*roll), (std::vector<std::string>{"Shards", "cup", "kept", "piece", "roll", "shelf",
                                                    "splinter", "vase"}));
  GameObject* shards = nullptr;
  for (const Ref<GameObject>& o : roll->go)
    if (o && o->name == "Shards") shards = o.get();
  ASSERT_NE(shards, nullptr);
  EXPECT_EQ(engine.FindObject([&](GameObject& o) { return &o == shards; }), nullptr)
      << "the template is not a scene object";
}

// The roll is taken once, at start: what comes later is not on it, and what goes reads as unset.
TEST_F(TestRoll, TheRollIsTakenAtStartAndLaterObjectsAreNotOnIt) {
  Load("roll");
  Frames(1);
  qh::Test* roll = engine.FindObjectOfType<qh::Test>();
  ASSERT_NE(roll, nullptr);
  const size_t taken = roll->go.size();
  engine.CreateObject("late");
  engine.Destroy(engine.FindSceneId("shelf"));
  Frames(1);
  EXPECT_EQ(roll->go.size(), taken);
  const std::vector<std::string> names = Names(*roll);
  EXPECT_EQ(std::count(names.begin(), names.end(), "late"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "(gone)"), 2) << "the shelf and its cup";
}

}  // namespace
}  // namespace qh::test
