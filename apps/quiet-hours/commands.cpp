#include "commands.h"

#include <iostream>

#include "platform/scenario/runner.h"

namespace qh::app {

int RunScenarios(const std::vector<std::filesystem::path>& files) {
  ScenarioOptions options;
  options.scenes = ProjectSceneFiles();
  options.gameScenesDir = ProjectScenesDir();
  return RunScenarioFiles(files, std::move(options));
}

int CheckScenes(const std::vector<std::filesystem::path>& files) {
  SceneFiles scenes = ProjectSceneFiles();
  SceneLoadOptions options{ProjectScenesDir()};
  bool problems = false;
  for (auto& file : files) {
    std::vector<std::string> errors = scenes.check(file, options);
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
