// The engine's side of the level check: rules the game registers run over the loaded scene, their findings
// become lines naming the file, and only an error fails the check.
#include "platform/scene/level_check.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace qh::test {
namespace {

const std::filesystem::path kRoom = std::filesystem::path(QH_TEST_DATA) / "runner" / "room.json";

TEST(LevelCheckRules, ARegisteredRuleSeesTheLoadedSceneAndOnlyItsErrorsFailTheCheck) {
  // Static: the rule outlives the test in the registry.
  static bool strict;
  strict = false;
  RegisterLevelRule("test: layer 3", [](LevelCheck& check) {
    check.engine().ForEachObject([&](GameObject& object) {
      if (object.layer != 3) return;
      if (strict)
        check.Error(&object, "layer", "3 is not for balls");
      else
        check.Warning(&object, "layer", "3 is unusual");
    });
  });
  LevelCheckResult lenient = CheckLevelFile(kRoom, {});
  ASSERT_EQ(lenient.lines.size(), 1u);
  // Named as the file refers to it: by its id, not its name "Ball".
  EXPECT_EQ(lenient.lines[0], kRoom.string() + ": warning: #ball: layer: 3 is unusual");
  EXPECT_FALSE(lenient.hasError);

  strict = true;
  LevelCheckResult failing = CheckLevelFile(kRoom, {});
  ASSERT_EQ(failing.lines.size(), 1u);
  EXPECT_EQ(failing.lines[0], kRoom.string() + ": error: #ball: layer: 3 is not for balls");
  EXPECT_TRUE(failing.hasError);
  strict = false;
}

TEST(LevelCheckRules, AFileThatDoesNotLoadReportsItsLoadErrorsAndNoRuleRuns) {
  static int runs;
  runs = 0;
  RegisterLevelRule("test: counts runs", [](LevelCheck&) { ++runs; });
  LevelCheckResult result =
      CheckLevelFile(std::filesystem::path(QH_TEST_DATA) / "runner" / "broken-room.json", {});
  EXPECT_TRUE(result.hasError);
  EXPECT_FALSE(result.lines.empty());
  EXPECT_EQ(runs, 0);
  CheckLevelFile(kRoom, {});
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace qh::test
