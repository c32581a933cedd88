/*
 * Runs scenario scripts or checks scene files against the project's scenes folder, and turns the
 * outcome into a process exit status.
 */
#include "commands.h"

#include <iostream>

#include "platform/scenario/runner.h"
#include "platform/scene/scene_loader.h"

namespace qh::app {

int RunScenarios(const std::vector<std::filesystem::path>& files) {
  ScenarioOptions options;
  options.gameScenesDir = ProjectScenesDir();
  return RunScenarioFiles(files, std::move(options));
}

int CheckScenes(const std::vector<std::filesystem::path>& files) {
  SceneLoadOptions options{ProjectScenesDir()};
  // A bad file only sets this flag, so the files after it are still checked.
  bool problems = false;
  for (auto& file : files) {
    std::vector<std::string> errors = CheckSceneFile(file, options);
    for (auto& e : errors)
      std::cout << e << "\n";
    if (errors.empty())
      std::cout << "ok " << file.string() << "\n";
    else
      problems = true;
  }
  std::cout.flush();
  return problems ? 2 : 0;
}

}  // namespace qh::app
