// `quiet-hours shot`: the game drawn off-screen for a number of frames, after a scenario's commands if one is
// named, and written as a PNG. Nothing is stored: the launch keeps its settings in memory.
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "commands.h"
#include "launch.h"
#include "platform/scenario/context.h"
#include "platform/scenario/parser.h"
#include "platform/window/game_view.h"
#include "platform/window/png_file.h"

namespace qh::app {
namespace {

int Draw(GameView& view, Engine& engine, int frames, const std::function<void()>& runFrame,
         const std::filesystem::path& out) {
  double drawing = 0;
  for (int i = 0; i < frames; ++i) {
    runFrame();
    auto start = std::chrono::steady_clock::now();
    view.Draw(engine, nullptr);
    view.Present();
    drawing += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  int w = 0, h = 0;
  std::vector<uint8_t> pixels = view.ReadPixels(w, h);
  if (std::string error = WritePng(out, pixels, w, h); !error.empty()) {
    std::cerr << "quiet-hours shot: " << error << "\n";
    return 2;
  }
  std::cout << "wrote " << out.string() << " (" << w << "x" << h << "), " << drawing * 1000 / frames
            << " ms a frame to draw\n";
  return 0;
}

// The script up to its first line that starts with `stop` (leading blanks aside), or nothing when no line
// does.
std::optional<std::string> ScriptBefore(const std::string& script, const std::string& stop) {
  std::istringstream lines(script);
  std::string kept, line;
  while (std::getline(lines, line)) {
    const size_t text = line.find_first_not_of(" \t");
    if (text != std::string::npos && line.compare(text, stop.size(), stop) == 0) return kept;
    kept += line;
    kept += '\n';
  }
  return std::nullopt;
}

}  // namespace

int ShotScene(const ShotRequest& r) {
  GameView view;
  if (std::string error = view.Open("Quiet Hours", r.width, r.height, false); !error.empty()) {
    std::cerr << "quiet-hours shot: cannot draw: " << error << "\n";
    return 3;
  }
  if (!view.fontProblem().empty()) std::cerr << "quiet-hours shot: " << view.fontProblem() << "\n";
  if (r.scenario.empty()) {
    GameLaunch launch(LaunchData::Memory);
    if (!launch.Load(r.scene)) return 2;
    Engine& engine = launch.engine();
    return Draw(
        view, engine, r.frames, [&engine] { engine.RunFrame(1.0 / 60); }, r.out);
  }
  std::ifstream in(r.scenario, std::ios::binary);
  if (!in.is_open()) {
    std::cerr << r.scenario.string() << ": cannot read the scenario file\n";
    return 2;
  }
  std::ostringstream file, text;
  file << in.rdbuf();
  std::string script = file.str();
  if (!r.stopBefore.empty()) {
    std::optional<std::string> before = ScriptBefore(script, r.stopBefore);
    if (!before) {
      std::cerr << r.scenario.string() << ": no line starts with \"" << r.stopBefore
                << "\" (--stop-before)\n";
      return 2;
    }
    script = std::move(*before);
  }
  // A scene named beside the scenario is where it begins.
  if (!r.scene.empty()) text << "scene " << std::filesystem::absolute(r.scene).string() << "\n";
  text << script;
  ParsedScenario parsed = ParseScenario(text.str(), r.scenario.string());
  if (!parsed.ok()) {
    for (auto& e : parsed.errors)
      std::cerr << e << "\n";
    return 2;
  }
  ScenarioOptions options;
  options.gameScenesDir = ProjectScenesDir();
  ScenarioContext context(options, r.scenario);
  context.Launch(false);
  for (const ScenarioCommand& c : parsed.commands)
    if (!context.Execute(c)) return 2;
  // A shot of a place the script did not reach would show the wrong thing under the right name.
  if (context.failed() > 0) {
    std::cerr << "quiet-hours shot: " << r.scenario.string() << " had a failed check: no shot written\n";
    return 1;
  }
  return Draw(
      view, context.engine(), r.frames, [&context] { context.RunFrame(); }, r.out);
}

}  // namespace qh::app
