// quiet-hours: runs scenario scripts against the game headless, and checks scene files.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "game/register_game.h"
#include "platform/scenario/engine_commands.h"
#include "platform/scenario/kit_commands.h"

namespace {

constexpr const char* kUsage =
    "usage: quiet-hours run FILE...     run scenario scripts; exit 0 all checks held, 1 a check failed,\n"
    "                                   2 a file could not be read, parsed or loaded\n"
    "       quiet-hours check FILE...   read scene files and check their levels (totals, usable items,\n"
    "                                   doors and keys, yell rooms, scene names); one line per problem,\n"
    "                                   a warning or an error; exit 2 if there was an error\n"
    "       quiet-hours play [SCENE [SECONDS]]  run the game on a scene (10 s of frames by default) with\n"
    "                                   the stored settings and analytics of the user's data folder; SCENE "
    "is\n"
    "                                   a scene file, or a scene's name (NAME for NAME.json of the scenes);\n"
    "                                   without one the game starts at its splash, as it does on a phone\n"
    "       quiet-hours COMMAND --help  this text\n"
    "       quiet-hours --version       the program's version\n"
    "Scenes loaded by name come from QH_SCENES_DIR, else the source tree's scenes/ folder.\n";

int Usage(std::ostream& out, int status) {
  out << kUsage;
  return status;
}

bool AsksForHelp(std::string_view arg) {
  return arg == "--help" || arg == "-h";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return Usage(std::cerr, 2);
  std::string_view command = args[0];
  // Asking for help anywhere is never taken for a file of that name.
  for (std::string_view arg : args)
    if (AsksForHelp(arg)) return Usage(std::cout, 0);
  if (command == "--version") {
    std::cout << "quiet-hours " << QH_VERSION << "\n";
    return 0;
  }
  if (command == "play") {
    if (args.size() > 3) return Usage(std::cerr, 2);
    double seconds = 10;
    if (args.size() == 3) {
      try {
        seconds = std::stod(std::string(args[2]));
      } catch (...) {
        seconds = -1;
      }
      if (!(seconds >= 0)) {
        std::cerr << "quiet-hours play: SECONDS must be a number of 0 or more, not \"" << args[2] << "\"\n";
        return 2;
      }
    }
    qh::RegisterAllTypes();
    std::string why;
    const std::string named = args.size() >= 2 ? std::string(args[1]) : qh::app::kFirstScene;
    std::filesystem::path scene = qh::app::FindPlayScene(named, why);
    if (scene.empty()) {
      std::cerr << "quiet-hours play: " << why << "\n";
      return 2;
    }
    return qh::app::PlayScene(scene, seconds);
  }
  if (command != "run" && command != "check") {
    std::cerr << "quiet-hours: unknown command \"" << command << "\"\n";
    return Usage(std::cerr, 2);
  }
  std::vector<std::filesystem::path> files(args.begin() + 1, args.end());
  if (files.empty()) {
    std::cerr << "quiet-hours " << command << ": no FILE given\n";
    return Usage(std::cerr, 2);
  }
  qh::RegisterAllTypes();
  qh::RegisterEngineScenarioCommands();
  qh::RegisterKitScenarioCommands();
  return command == "run" ? qh::app::RunScenarios(files) : qh::app::CheckScenes(files);
}
