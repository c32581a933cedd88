/*
 * Hands scenario files to the runner and checks scene files one after another, giving both the
 * project's scenes folder. A file with problems does not stop the check of those after it.
 */
#include "commands.h"

#include <iostream>

#include "platform/scenario/runner.h"
#include "platform/scene/level_check.h"

namespace qh::app {

int RunScenarios(const std::vector<std::filesystem::path>& files) {
  ScenarioOptions options;
  options.gameScenesDir = ProjectScenesDir();
  return RunScenarioFiles(files, std::move(options));
}

int CheckScenes(const std::vector<std::filesystem::path>& files) {
  SceneLoadOptions options{ProjectScenesDir()};
  bool problems = false;
  for (auto& file : files) {
    LevelCheckResult result = CheckLevelFile(file, options);
    for (auto& line : result.lines)
      std::cout << line << "\n";
    if (result.lines.empty()) std::cout << "ok " << file.string() << "\n";
    // A file with only warnings leaves the status alone.
    if (result.hasError) problems = true;
  }
  std::cout.flush();
  return problems ? 2 : 0;
}

}  // namespace qh::app
