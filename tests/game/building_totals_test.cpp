// The building's hand-set totals against what scenes/building.json holds: the win trigger opens when the
// eliminated count reaches allNoiseSourcesCount, so a total above what the scene can count leaves the level
// unwinnable, and one below opens the way to bed with noise still going. The flats' room switches are checked
// too: a front door that does not name its own flat would switch the wrong contents on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "building/enable_objects.h"
#include "building/rotate_door.h"
#include "neighbours/cat.h"
#include "neighbours/dogs.h"
#include "neighbours/rock_sound.h"
#include "neighbours/valve.h"
#include "platform/core/test_support.h"
#include "platform/kit/character_damage.h"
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
  template <class T>
  int Count() const {
    return static_cast<int>(engine.FindObjectsOfType<T>(true).size());
  }
  // A character counts when its first death listener is the count (a yell switches that listener off).
  int CountedCharacters() const {
    int n = 0;
    for (CharacterDamage* character : engine.FindObjectsOfType<CharacterDamage>(true)) {
      if (character->onDeath.size() == 0) continue;
      const EventListener& first = character->onDeath.listeners[0];
      if (Object::Find(first.target) == controller && first.operation == "CountEliminatedNoiseSources") ++n;
    }
    return n;
  }
  GameController* controller = nullptr;
};

TEST_F(Building, TheHandSetTotalsMatchTheNoiseSourcesAndNeighboursTheSceneHolds) {
  // Every kind of thing that calls the count once: markers (yelled away or broken), bands, dogs, valves and
  // the characters whose death counts. The matrix phone joins this list when phones are in the game.
  const int noiseSources =
      Count<NoiseSource>() + Count<RockSound>() + Count<Dogs>() + Count<Valve>() + CountedCharacters();
  // Only the dogs and the cat call CountCalmedNeighbor.
  const int neighbours = Count<Dogs>() + Count<Cat>();
  EXPECT_EQ(controller->allNoiseSourcesCount, noiseSources);
  EXPECT_EQ(controller->allNeighborsCount, neighbours);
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
