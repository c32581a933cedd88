/*
 * Runs scripts in turn and adds up their results. RunFile reads a file and passes its text to
 * RunText, which parses it in full, launches a new ScenarioContext and executes the commands in
 * order. Counts gather in the runner across files, and a broken script does not stop the next one,
 * so Finish belongs after the last run.
 */
#include "platform/scenario/runner.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/scenario/parser.h"

namespace qh {

void ScenarioRunner::RunFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // An empty file sets the fail bit on `text`, not on `in`, so it still counts as read.
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    std::ostream& err = options_.err ? *options_.err : std::cerr;
    err << file.string() << ": cannot read the scenario file\n";
    broken_ = true;
    return;
  }
  RunText(text.str(), file);
}

void ScenarioRunner::RunText(std::string_view text, const std::filesystem::path& file) {
  ParsedScenario parsed = ParseScenario(text, file.string());
  if (!parsed.ok()) {
    std::ostream& err = options_.err ? *options_.err : std::cerr;
    for (auto& e : parsed.errors)
      err << e << "\n";
    broken_ = true;
    return;
  }
  ScenarioContext context(options_, file);
  context.Launch(false);
  // Checks counted before a stop still enter the totals.
  for (const ScenarioCommand& c : parsed.commands)
    if (!context.Execute(c)) {
      broken_ = true;
      break;
    }
  passed_ += context.passed();
  failed_ += context.failed();
}

int ScenarioRunner::Finish() {
  std::ostream& out = options_.out ? *options_.out : std::cout;
  out << passed_ << " passed, " << failed_ << " failed" << std::endl;
  return ExitCode();
}

int RunScenarioFiles(const std::vector<std::filesystem::path>& files, ScenarioOptions options) {
  ScenarioRunner runner(std::move(options));
  for (auto& f : files)
    runner.RunFile(f);
  return runner.Finish();
}

}  // namespace qh
