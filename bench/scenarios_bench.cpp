// Headless play: every scenario under scenarios/ run as the runner runs it, as game seconds played per real
// second. Game time is read from the report's last stamp (the time of its last line), so it counts what the
// script played up to its last check.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/register_game.h"
#include "platform/scenario/engine_commands.h"
#include "platform/scenario/kit_commands.h"
#include "platform/scenario/runner.h"

namespace qh {
namespace {

const std::filesystem::path kSource(QH_SOURCE_DIR);

double LastStamp(const std::string& report) {
  double last = 0;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    double t = 0;
    if (std::sscanf(line.c_str(), "[%lf]", &t) == 1) last = t;
  }
  return last;
}

void BM_Scenario(benchmark::State& state, std::filesystem::path file) {
  // As the app's main does, once: the commands add launch hooks, which must not pile up per benchmark.
  static const bool registered = [] {
    RegisterAllTypes();
    RegisterEngineScenarioCommands();
    RegisterKitScenarioCommands();
    return true;
  }();
  benchmark::DoNotOptimize(registered);
  double game = 0;
  double real = 0;
  for (auto _ : state) {
    std::ostringstream out, err;
    ScenarioOptions options;
    options.out = &out;
    options.err = &err;
    options.gameScenesDir = kSource / "scenes";
    ScenarioRunner runner(options);
    auto start = std::chrono::steady_clock::now();
    runner.RunFile(file);
    real += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (runner.ExitCode() != 0)
      return state.SkipWithError((file.filename().string() + " failed: " + err.str()).c_str());
    game += LastStamp(out.str());
  }
  state.counters["game_s_per_real_s"] = real > 0 ? game / real : 0;
  state.counters["game_s"] = benchmark::Counter(game, benchmark::Counter::kAvgIterations);
}

// One benchmark per scenario file, in name order.
const bool kRegistered = [] {
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::directory_iterator(kSource / "scenarios"))
    if (e.path().extension() == ".scenario") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (auto& f : files)
    benchmark::RegisterBenchmark(("BM_Scenario/" + f.stem().string()).c_str(), BM_Scenario, f)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace qh
