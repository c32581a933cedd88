#pragma once
// The program's commands, each taking the files named after it and returning the exit status.
#include <filesystem>
#include <vector>

namespace qh::app {

// Runs scenario scripts: 0 every check held, 1 a check failed, 2 a file could not be read, parsed or loaded.
int RunScenarios(const std::vector<std::filesystem::path>& files);
// Reads scene files without keeping them: prints every problem; 2 if there was one, else "ok FILE" each and
// 0.
int CheckScenes(const std::vector<std::filesystem::path>& files);

}  // namespace qh::app
