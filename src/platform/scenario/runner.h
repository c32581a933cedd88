#pragma once
// Runs scenario files one after another, each as a fresh launch of the app, and keeps the score.
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/scenario/context.h"

namespace qh {

class ScenarioRunner {
 public:
  explicit ScenarioRunner(ScenarioOptions options) : options_(std::move(options)) {}

  // Reads, parses and runs the file; a file that cannot be read, parsed or loaded marks the run broken.
  void RunFile(const std::filesystem::path& file);
  // The same for a script already in memory; `file` names it in the report and anchors relative paths.
  void RunText(std::string_view text, const std::filesystem::path& file);

  int passed() const { return passed_; }
  int failed() const { return failed_; }
  bool broken() const { return broken_; }
  // 0 when every check held, 1 when one failed, 2 when a file could not be read, parsed or loaded.
  int ExitCode() const { return broken_ ? 2 : failed_ > 0 ? 1 : 0; }
  // Prints the closing "N passed, N failed" line and returns the exit status.
  int Finish();

 private:
  ScenarioOptions options_;
  int passed_ = 0;
  int failed_ = 0;
  bool broken_ = false;
};

// Every file in order, then the closing line; returns the exit status.
int RunScenarioFiles(const std::vector<std::filesystem::path>& files, ScenarioOptions options);

}  // namespace qh
