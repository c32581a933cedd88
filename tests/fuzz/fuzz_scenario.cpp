// The scenario parser and runner on any text, run against the runner's test scenes with a small cap on
// the frames one file may run, so that a slow input is a short one. Only crashes, sanitizer reports and
// hangs are findings: a broken script is reported and refused as it should be.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "game/register_game.h"
#include "platform/scenario/engine_commands.h"
#include "platform/scenario/kit_commands.h"
#include "platform/scenario/runner.h"

#ifndef QH_FUZZ_RUNNER_DATA
#error "QH_FUZZ_RUNNER_DATA names the folder of the scenes the scripts load"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // As the game's runner has them: every type and the engine parts' commands (input, the kit).
  static const bool registered =
      (qh::RegisterAllTypes(), qh::RegisterEngineScenarioCommands(), qh::RegisterKitScenarioCommands(), true);
  (void)registered;
  std::ostringstream out, err;
  qh::ScenarioOptions options;
  options.out = &out;
  options.err = &err;
  options.gameScenesDir = QH_FUZZ_RUNNER_DATA;
  options.maxFramesPerFile = 2000;
  qh::ScenarioRunner runner(options);
  runner.RunText(std::string_view(reinterpret_cast<const char*>(data), size),
                 std::filesystem::path(QH_FUZZ_RUNNER_DATA) / "fuzz.scenario");
  runner.Finish();
  return 0;
}
