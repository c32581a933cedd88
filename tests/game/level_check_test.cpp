// The level check of `quiet-hours check`: each planted fault of a fixture is reported on one line naming the
// file, the object and the field, and a sound level or any scene the game ships reports nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/scene/level_check.h"

namespace qh::test {
namespace {

const std::filesystem::path kScenes = std::filesystem::path(QH_SOURCE_DIR) / "scenes";
const std::filesystem::path kLevels = std::filesystem::path(QH_TEST_DATA) / "level";

LevelCheckResult Check(const std::filesystem::path& file) {
  return CheckLevelFile(file, SceneLoadOptions{kScenes});
}

// The one line that contains every part, or "" when none does.
std::string LineWith(const LevelCheckResult& result, const std::vector<std::string>& parts) {
  for (const std::string& line : result.lines) {
    bool all = true;
    for (const std::string& part : parts)
      all = all && line.find(part) != std::string::npos;
    if (all) return line;
  }
  return "";
}

std::string AllLines(const LevelCheckResult& result) {
  std::string all;
  for (const std::string& line : result.lines)
    all += line + "\n";
  return all;
}

TEST(LevelCheck, EachPlantedFaultIsOneErrorLineNamingTheFileTheObjectAndTheField) {
  struct Fault {
    std::string file;
    std::vector<std::string> parts;
  } faults[] = {
      // A total off by one: the win trigger would wait for a source that does not exist.
      {"faults.json", {": error: #gc: GameController.allNoiseSourcesCount: 2 set, but the scene holds 1"}},
      {"faults.json", {": error: #key: Key: a key with no lock"}},
      {"faults.json", {": error: #spare-key-icons: KeyManager: a second KeyManager", "uses only #key-icons"}},
      {"faults.json", {": error: #switch: layer: 0, not the interaction layer 13"}},
      {"faults.json", {": error: #menu-button: Button.onClick[0]: loads scene \"no-such-scene\""}},
      {"wiring.json", {": error: #padlock: UnlockDoor.door: not set"}},
      {"wiring.json", {": error: #padlock: UnlockDoor.num: 2"}},
      {"wiring.json", {": error: #padlock: UnlockDoor: no Key in the scene"}},
      {"wiring.json", {": error: #lamp: BoxCollider.enabled: every collider is off"}},
      {"wiring.json", {": error: #usable-tag: tag: \"Usable\""}},
      {"wiring.json", {": error: #bedroom-yell: TriggerForYelling: no trigger collider"}},
      // A door of no room swings only while no room is current, which is never once the start room is set.
      // Copies of one prefab share its names: each is named by the id it is placed under.
      {"rooms.json",
       {": error: #cellar-door: RotateDoor.enableObjects: not set, and the door does not open by trigger"}},
      {"rooms.json", {": error: #shed-door: RotateDoor.b: not set"}},
      // The senior who hands the key over needs his hand and head controls and a door that sends him out.
      {"senior.json", {": error: #senior: KeyHandIK: no HandIK beside it"}},
      {"senior.json", {": error: #senior: KeyHandIK: no MoveHead beside it"}},
      {"senior.json", {": error: #senior: KeyHandIK: no RotateDoor names it as senior"}},
      // A prefab is checked as the scenes that place it see it; one placed nowhere, alone.
      {"prefabs/off-layer-switch.json", {"faults.json: error: #switch: layer: 0"}},
      {"prefabs/lonely-lock.json", {": error: #lonely-lock: UnlockDoor.door: not set"}},
      // A noise that is on no floor's list plays on at full volume wherever the player goes.
      {"soundscape.json",
       {": error: #radio/noise: AudioSource: a noise source's sound in no floor's audioSource list"}},
      {"soundscape.json",
       {": error: #vent: AudioSource: a noise source's sound in no floor's audioSource list"}},
      {"soundscape.json",
       {": error: #flight-3-4: FloorAudio.lowFloor.audioSource: floor 3 lists other sources than in "
        "#flight-2-3:FloorAudio.highFloor.audioSource"}},
      {"soundscape.json",
       {": warning: #flight-4-5: FloorAudio.highFloor.audioSourceDopLow: is not floor 4's"}},
      // Fifteen bottles for the prize, and two macho guys for the broken heart: fewer can never earn them.
      {"achievements.json", {": error: #bottle-1: achievement 4", "needs 15 requests, but only 2"}},
      {"achievements.json", {": error: #macho: achievement 9", "needs 2 requests, but only 1"}},
      // A pickup's event asks as a death does; an EventAch with nothing beside it to break never asks.
      {"achievement-events.json", {": error: #pee-guy-gun: achievement 7", "needs 2 requests, but only 1"}},
      {"achievement-events.json", {": error: #lover: achievement 9", "needs 2 requests, but only 1"}},
      // Clips and materials used but not declared stop the load itself, with file, line and column.
      {"undeclared-clip.json", {"undeclared-clip.json:5:", "\"radio\"", "field \"clip\"", "clip:radio-loop"}},
      {"undeclared-clip.json",
       {"undeclared-clip.json:6:", "\"wall\"", "field \"material\"", "material:brick"}},
  };
  for (const Fault& fault : faults) {
    const LevelCheckResult result = Check(kLevels / fault.file);
    SCOPED_TRACE(fault.file + ":\n" + AllLines(result));
    EXPECT_TRUE(result.hasError);
    const std::string line = LineWith(result, fault.parts);
    ASSERT_FALSE(line.empty()) << fault.parts[0];
    // A placed prefab's lines name the scene that placed it.
    const std::string named = fault.file == "prefabs/off-layer-switch.json" ? "faults.json" : fault.file;
    EXPECT_EQ(line.rfind((kLevels / named).string(), 0), 0u) << "the line starts with the file";
  }
}

TEST(LevelCheck, AnAchievementATriggerAsksForAgainOrThatNeedsOneRequestIsNotReported) {
  const LevelCheckResult result = Check(kLevels / "achievements.json");
  EXPECT_EQ(LineWith(result, {"#statue"}), "") << AllLines(result);
  EXPECT_EQ(LineWith(result, {"#weed"}), "") << AllLines(result);
  EXPECT_EQ(result.lines.size(), 2u) << AllLines(result);
}

TEST(LevelCheck, ABarButtonThatAsksOnEveryTouchLeavesItsAchievementUnreported) {
  const LevelCheckResult result = Check(kLevels / "achievement-events.json");
  EXPECT_EQ(LineWith(result, {"achievement 4"}), "") << AllLines(result);
  EXPECT_EQ(result.lines.size(), 2u) << AllLines(result);
}

TEST(LevelCheck, ADoorOfNoRoomIsNotReportedWhenItOpensByTriggerOrTheSceneHasNoStartRoom) {
  const LevelCheckResult wiring = Check(kLevels / "wiring.json");
  EXPECT_EQ(LineWith(wiring, {"#front-door"}), "") << AllLines(wiring);
  EXPECT_EQ(LineWith(wiring, {"#hatch"}), "") << AllLines(wiring);
  const LevelCheckResult rooms = Check(kLevels / "rooms.json");
  EXPECT_EQ(LineWith(rooms, {"#home-door"}), "") << AllLines(rooms);
  EXPECT_EQ(LineWith(rooms, {"#door"}), "") << AllLines(rooms);
}

// Nothing in a level gives the height of a storey: a source listed on its floor is no error whatever its
// height, and one that looks misplaced to 3 m storeys is only a warning that says so.
TEST(LevelCheck, ANoiseListedOnItsFloorInTallerStoreysIsOnlyAWarningNamingTheStoreyItAssumed) {
  const LevelCheckResult result = Check(kLevels / "tall-storeys.json");
  EXPECT_FALSE(result.hasError) << AllLines(result);
  ASSERT_EQ(result.lines.size(), 1u) << AllLines(result);
  EXPECT_NE(LineWith(result, {": warning: #radio/noise: AudioSource: listed on floor 4", "floor 5",
                              "storeys are 3 m"}),
            "")
      << AllLines(result);
}

TEST(LevelCheck, ASoundLevelReportsNothing) {
  const LevelCheckResult result = Check(kLevels / "sound.json");
  EXPECT_FALSE(result.hasError);
  EXPECT_TRUE(result.lines.empty()) << AllLines(result);
}

TEST(LevelCheck, ASolidBoxNothingDrawsOrOneDrawnAtAnotherSizeIsAWarningAndWhatDrawsOrMovesIsNot) {
  const LevelCheckResult result = Check(kLevels / "drawing.json");
  SCOPED_TRACE(AllLines(result));
  EXPECT_FALSE(result.hasError);
  // A corridor slab whose renderer was left at its default size shows as a 1 m cube in the middle of it.
  EXPECT_NE(LineWith(result, {": warning: #slab: MeshRenderer.boundsSize: draws a box of 1 x 1 x 1 where its "
                              "BoxCollider is 24 x 0.2 x 9.5"}),
            "");
  // A wall with no renderer at all: the player walks into the night sky and is stopped.
  EXPECT_NE(
      LineWith(result, {": warning: #glass-wall: BoxCollider: a solid box of 6 x 2.8 x 0.1 that nothing "
                        "draws"}),
      "");
  // Drawn by its parts, drawn at its size, drawn as another mesh, a trigger, a usable item's generous
  // collider, a body that moves, a character: nothing to say.
  for (const char* quiet : {"#facade", "#wall", "#statue", "#doorway", "#switch", "#crate", "#guard"})
    EXPECT_EQ(LineWith(result, {quiet}), "") << quiet;
  EXPECT_EQ(result.lines.size(), 2u);
}

TEST(LevelCheck, EverySceneAndPrefabTheGameShipsReportsNothing) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kScenes)) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    const LevelCheckResult result = Check(entry.path());
    EXPECT_TRUE(result.lines.empty()) << entry.path() << ":\n" << AllLines(result);
  }
  // A placed prefab is checked as the scenes above see it; only the others need a check of their own.
  for (const auto& entry : std::filesystem::directory_iterator(kScenes / "prefabs")) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    if (!ScenesPlacing(entry.path()).empty()) continue;
    const LevelCheckResult result = Check(entry.path());
    EXPECT_TRUE(result.lines.empty()) << entry.path() << ":\n" << AllLines(result);
  }
  EXPECT_GT(files, 10);
}

}  // namespace
}  // namespace qh::test
