// quiet-hours: plays the game (in a window, or headless), runs scenario scripts against it, checks scene
// files and takes screenshots.
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "game/register_game.h"
#include "platform/scenario/engine_commands.h"
#include "platform/scenario/kit_commands.h"
#include "platform/window/gl_window.h"

namespace {

// The defaults and limits told here are written out again in the code below, such as the 10
// seconds in Play, so a change to one needs the other.
constexpr const char* kUsage =
    "usage: quiet-hours run FILE...     run scenario scripts; exit 0 all checks held, 1 a check failed,\n"
    "                                   2 a file could not be read, parsed or loaded\n"
    "       quiet-hours check FILE...   read scene files and check their levels (totals, usable items,\n"
    "                                   doors and keys, yell rooms, scene names); one line per problem,\n"
    "                                   a warning or an error; exit 2 if there was an error\n"
    "       quiet-hours play [--headless] [SCENE [SECONDS]]\n"
    "                                   run the game on a scene with the stored settings and analytics of\n"
    "                                   the user's data folder: in a window in real time when a display is\n"
    "                                   present (until closed, or for SECONDS), else headless (10 s of\n"
    "                                   frames by default). SCENE is a scene file, or a scene's name (NAME\n"
    "                                   for NAME.json of the scenes); without one the game starts at its\n"
    "                                   splash, as it does on a phone\n"
    "       quiet-hours shot [SCENE] [--scenario FILE [--stop-before TEXT]] [--frames N] [--size WxH]\n"
    "                        --out FILE.png\n"
    "                                   draw N frames (1 by default) off-screen, after the scenario's\n"
    "                                   commands if one is named (only those before its first line that\n"
    "                                   starts with TEXT, with --stop-before), and write the last as a PNG;\n"
    "                                   nothing is stored. Exit 3 when no display can be had (run it under\n"
    "                                   xvfb-run)\n"
    "       quiet-hours COMMAND --help  this text\n"
    "       quiet-hours --version       the program's version\n"
    "Scenes loaded by name come from QH_SCENES_DIR, else the source tree's scenes/ folder.\n";

// Hands `status` back so that a caller can print and return in one statement: 0 on std::cout when
// help was asked for, 2 on std::cerr when the command line was wrong.
int Usage(std::ostream& out, int status) {
  out << kUsage;
  return status;
}

bool AsksForHelp(std::string_view arg) {
  return arg == "--help" || arg == "-h";
}

// A whole number of at least `least`, or nothing.
std::optional<int> WholeNumber(std::string_view text, int least) {
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // from_chars stops at the first character that does not fit and still reports success, so the
  // end is compared too: "12x" reads 12 but leaves the x and is refused. Empty text and a number
  // too big for int come back as an error in `ec`.
  if (ec != std::errc() || end != text.data() + text.size() || n < least) return std::nullopt;
  return n;
}

int Play(std::vector<std::string_view> args) {
  bool headless = false;
  // The assignment yields true, so one pass both notes the flag and removes it. It may thus stand
  // anywhere, and what is left is SCENE and SECONDS by position.
  std::erase_if(args, [&](std::string_view a) { return a == "--headless" ? (headless = true) : false; });
  if (args.size() > 2) return Usage(std::cerr, 2);
  double seconds = 0;
  if (args.size() == 2) {
    try {
      seconds = std::stod(std::string(args[1]));
    } catch (...) {
      // Text that is no number, or one out of range, joins the negative ones in the refusal below.
      seconds = -1;
    }
    // Written as a negation so that "nan", which stod accepts, is refused as well: a test for
    // seconds < 0 would let it through.
    if (!(seconds >= 0)) {
      std::cerr << "quiet-hours play: SECONDS must be a number of 0 or more, not \"" << args[1] << "\"\n";
      return 2;
    }
  }
  qh::RegisterAllTypes();
  std::string why;
  const std::string named = !args.empty() ? std::string(args[0]) : qh::app::kFirstScene;
  std::filesystem::path scene = qh::app::FindPlayScene(named, why);
  if (scene.empty()) {
    std::cerr << "quiet-hours play: " << why << "\n";
    return 2;
  }
  if (!headless && qh::DisplayNamed()) {
    bool noWindow = false;
    int status = qh::app::PlayWindowed(scene, seconds, noWindow);
    // When no window opened, the returned 0 says nothing about a game, so it is dropped and the
    // headless run below takes over.
    if (!noWindow) return status;
  }
  // Without SECONDS a window runs until closed, but a headless run needs an end: 10 seconds make
  // 600 frames. A given 0 means no limit in a window and no frames at all here.
  return qh::app::PlayScene(scene, args.size() == 2 ? seconds : 10);
}

int Shot(const std::vector<std::string_view>& args) {
  qh::app::ShotRequest r;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    bool hasValue = i + 1 < args.size();
    // Checked once for every option that takes a value, which keeps each ++i below inside the
    // list.
    if ((a == "--out" || a == "--scenario" || a == "--stop-before" || a == "--frames" || a == "--size") &&
        !hasValue) {
      std::cerr << "quiet-hours shot: " << a << " needs a value\n";
      return 2;
    }
    if (a == "--out") {
      r.out = args[++i];
    } else if (a == "--scenario") {
      r.scenario = args[++i];
    } else if (a == "--stop-before") {
      r.stopBefore = args[++i];
      // ShotRequest uses an empty text for "not given", so an empty value would be passed over in
      // silence and the whole scenario run.
      if (r.stopBefore.empty()) {
        std::cerr << "quiet-hours shot: --stop-before needs the start of a scenario line\n";
        return 2;
      }
    } else if (a == "--frames") {
      std::optional<int> n = WholeNumber(args[++i], 1);
      if (!n) {
        std::cerr << "quiet-hours shot: --frames must be a whole number of 1 or more, not \"" << args[i]
                  << "\"\n";
        return 2;
      }
      r.frames = *n;
    } else if (a == "--size") {
      std::string_view v = args[++i];
      size_t x = v.find('x');
      // Split at the first x: "1280x720" gives 1280 and 720. In "1x2x3" the height would be "2x3",
      // which WholeNumber refuses. The lower limit is kept there, the upper one below.
      std::optional<int> w = x == v.npos ? std::nullopt : WholeNumber(v.substr(0, x), 16);
      std::optional<int> h = x == v.npos ? std::nullopt : WholeNumber(v.substr(x + 1), 16);
      if (!w || !h || *w > 8192 || *h > 8192) {
        std::cerr << "quiet-hours shot: --size must be WIDTHxHEIGHT, each 16 to 8192, not \"" << v << "\"\n";
        return 2;
      }
      r.width = *w;
      r.height = *h;
    } else if (a.starts_with("--") || !r.scene.empty()) {
      // Reached by an unknown option or by a second scene.
      return Usage(std::cerr, 2);
    } else {
      r.scene = a;
    }
  }
  // A scenario can stand in for the scene because it may load its own, but the output file has no
  // default.
  if (r.out.empty() || (r.scene.empty() && r.scenario.empty())) return Usage(std::cerr, 2);
  if (!r.stopBefore.empty() && r.scenario.empty()) {
    std::cerr << "quiet-hours shot: --stop-before stops a scenario: name one with --scenario\n";
    return 2;
  }
  qh::RegisterAllTypes();
  qh::RegisterEngineScenarioCommands();
  qh::RegisterKitScenarioCommands();
  // A name such as "splash" becomes the path of its file here, since ShotScene takes the scene as
  // a path. With no scene given the lookup is skipped, as it would fail on the empty name.
  if (!r.scene.empty()) {
    std::string why;
    r.scene = qh::app::FindPlayScene(r.scene.string(), why);
    if (r.scene.empty()) {
      std::cerr << "quiet-hours shot: " << why << "\n";
      return 2;
    }
  }
  return qh::app::ShotScene(r);
}

}  // namespace

int main(int argc, char** argv) {
  // The views point into argv, which lasts as long as the program, so nothing is copied.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return Usage(std::cerr, 2);
  std::string_view command = args[0];
  // Asking for help anywhere is never taken for a file of that name.
  for (std::string_view arg : args)
    if (AsksForHelp(arg)) return Usage(std::cout, 0);
  // Looked for only in the place of the command, unlike help, which is found anywhere.
  if (command == "--version") {
    std::cout << "quiet-hours " << QH_VERSION << "\n";
    return 0;
  }
  if (command == "play") return Play({args.begin() + 1, args.end()});
  if (command == "shot") return Shot({args.begin() + 1, args.end()});
  // Tested before the files are counted, so a mistyped command with no files is reported as
  // unknown and not as lacking a FILE.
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
  // Only "run" and "check" get this far, so whatever is not the first is the second.
  return command == "run" ? qh::app::RunScenarios(files) : qh::app::CheckScenes(files);
}
