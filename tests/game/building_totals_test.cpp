// The building's hand-set totals against what scenes/building.json holds: the win trigger opens when the
// eliminated count reaches allNoiseSourcesCount, so a total above what the scene can count leaves the level
// unwinnable, and one below opens the way to bed with noise still going. The flats' room switches are checked
// too: a front door that does not name its own flat would switch the wrong contents on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "building/enable_objects.h"
#include "building/rotate_door.h"
#include "game/level_totals.h"
#include "platform/core/test_support.h"
#include "platform/scene/scene_loader.h"
#include "progress/game_controller.h"

namespace qh::test {
namespace {

const std::filesystem::path kScenes = std::filesystem::path(QH_SOURCE_DIR) / "scenes";

struct Building : EngineFixture {
  void SetUp() override {
    SceneLoadResult r = LoadSceneFile(engine, kScenes / "building.json", {kScenes});
    ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
    controller = engine.FindObjectOfType<GameController>(true);
    ASSERT_NE(controller, nullptr);
  }
  GameController* controller = nullptr;
};

TEST_F(Building, TheHandSetTotalsMatchTheNoiseSourcesAndNeighboursTheSceneHolds) {
  // The level check's own count, so the check and this test can never disagree on what counts.
  const LevelTotals totals = CountLevelTotals(engine, *controller);
  EXPECT_EQ(controller->allNoiseSourcesCount, totals.noiseSources);
  EXPECT_EQ(controller->allNeighborsCount, totals.neighbours);
}

TEST_F(Building, EveryFlatHasAFrontDoorNamingItAndExactlyOneFlatIsTheStart) {
  int starts = 0;
  for (EnableObjects* flat : engine.FindObjectsOfType<EnableObjects>(true)) {
    SCOPED_TRACE(flat->gameObject().Path());
    if (flat->startEnable) ++starts;
    RotateDoor* door = flat->door.get();
    ASSERT_NE(door, nullptr);
    if (door->enableObjects.get() != flat) {
      // A room within a flat (the Order's secret room behind its wall) shares the flat's front door.
      ASSERT_NE(door->enableObjects.get(), nullptr);
      const Transform* outer = &door->enableObjects->transform();
      const Transform* up = flat->transform().parent();
      while (up && up != outer)
        up = up->parent();
      EXPECT_EQ(up, outer) << "a switch that is not its door's own sits inside the flat its door switches";
      continue;
    }
    EXPECT_TRUE(door->frontDoor);
    for (const Ref<GameObject>& contents : flat->gos) {
      ASSERT_TRUE(contents);
      // Only the start flat is lit when the night begins; the others wait for their doors.
      EXPECT_EQ(contents->activeSelf(), flat->startEnable) << contents->Path();
    }
  }
  EXPECT_EQ(starts, 1);
}

}  // namespace
}  // namespace qh::test
