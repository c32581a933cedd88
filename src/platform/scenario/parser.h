#pragma once
// Scenario scripts as text: one command per line, '#' comments, blank lines skipped. The whole file is read
// before anything runs, so a typo on the last line stops the run before the first frame.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scenario/command.h"

namespace qh {

struct ParsedScenario {
  std::vector<ScenarioCommand> commands;
  std::vector<std::string> errors;  // "FILE:LINE: why", one per bad line
  bool ok() const { return errors.empty(); }
};

ParsedScenario ParseScenario(std::string_view text, const std::string& fileName);

// One line; `error` (without the file and line) says why it is not a command. Blank and comment lines give
// nothing, without error.
std::optional<ScenarioCommand> ParseScenarioLine(std::string_view line, int lineNumber, std::string& error);

}  // namespace qh
