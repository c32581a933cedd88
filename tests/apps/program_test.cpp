// The command-line program as a user runs it: arguments, output and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace qh {
namespace {

// The program is built beside the tests (build/X/apps/ and build/X/tests/); QH_APP overrides.
std::filesystem::path ProgramPath() {
  // An empty QH_APP counts as unset, so the built program is still found when the variable is
  // exported without a value.
  if (const char* p = std::getenv("QH_APP"); p && *p) return p;
  // The path comes from the running test binary, not from the working directory: from
  // build/X/tests/NAME the first parent_path drops NAME, the second drops tests, and
  // apps/quiet-hours is added to build/X.
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "apps" / "quiet-hours";
}

// The status stays -1 when the pipe could not be opened or the program did not exit normally, so
// it can match none of the expected statuses 0, 1 and 2.
struct Result {
  std::string output;
  int status = -1;
};

// `env` is put before the program, as a shell would take it: "NAME='value' ".
Result RunProgram(const std::string& args, const std::string& env = "") {
  // The program path is quoted against spaces, but `args` goes to the shell as it stands, so
  // callers quote their own file names. Joining stderr to stdout lets one search find both errors
  // and normal output.
  std::string command = env + "'" + ProgramPath().string() + "' " + args + " 2>&1";
  Result r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  size_t n;
  // Reading runs to the end of the output before pclose, so a program that prints more than a pipe
  // holds is not cut off. The count from fread bounds each append, since the buffer has no
  // terminating null.
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    r.output.append(buffer.data(), n);
  int raw = pclose(pipe);
  // pclose returns a wait status, not the exit status, so it has to be unpacked; a program killed
  // by a signal has no exit status and gives -1.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// The result carries its own single quotes for the shell, so it belongs in an argument string and
// cannot be opened as a path.
std::string Data(const std::string& name) {
  return "'" + std::string(QH_TEST_DATA) + "/runner/" + name + "'";
}

TEST(QuietHoursProgram, PlayRunsASceneWithTheUsersDataFiles) {
  // The player stands in an open win trigger: the first physics step ends the night, which is sent to the
  // analytics file of the data folder.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qh-play-" + std::to_string(getpid()));
  // The process id keeps test runs at the same time apart. Ids are reused, so a leftover folder is
  // cleared first; otherwise an old analytics file could satisfy the checks below.
  std::filesystem::remove_all(folder);
  // The 0.5 must come out as the 30 frames expected below, which is 60 frames to a whole unit.
  Result r = RunProgram("play --headless " + Data("play-win.json") + " 0.5",
                        "QH_DATA_DIR='" + folder.string() + "' ");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("scene \"play-win\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("event \"Congratulations GameOver\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("stopped after 30 frames"), std::string::npos) << r.output;
  std::array<char, 4096> buffer;
  size_t n;
  std::FILE* f = std::fopen((folder / "analytics.jsonl").c_str(), "r");
  // An assertion, not an expectation, because the reads below need an open stream.
  ASSERT_NE(f, nullptr) << "no analytics file in " << folder;
  std::string lines;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0)
    lines.append(buffer.data(), n);
  std::fclose(f);
  // The search text includes the key and has no space after the colon, so it depends on the
  // analytics file being written as compact JSON.
  EXPECT_NE(lines.find("\"event\":\"Congratulations GameOver\""), std::string::npos) << lines;
  std::filesystem::remove_all(folder);
}

TEST(QuietHoursProgram, PlayTakesASceneByNameFromTheScenesFolder) {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qh-play-name-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  // A scenes folder of its own: the test scene beside the game's prefabs.
  const std::filesystem::path scenes = folder / "scenes";
  std::filesystem::create_directories(scenes);
  std::filesystem::copy_file(std::string(QH_TEST_DATA) + "/runner/play-win.json", scenes / "play-win.json");
  // The prefabs are linked, not copied. The remove_all at the end deletes the link itself and does
  // not follow it into the game's own folder.
  std::filesystem::create_directory_symlink(std::string(QH_GAME_SCENES) + "/prefabs", scenes / "prefabs");
  const std::string env =
      "QH_DATA_DIR='" + (folder / "data").string() + "' QH_SCENES_DIR='" + scenes.string() + "' ";
  // The scene is given without folder or extension, so it can only be found through QH_SCENES_DIR.
  Result r = RunProgram("play --headless play-win 0.5", env);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("scene \"play-win\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("event \"Congratulations GameOver\""), std::string::npos) << r.output;
  std::filesystem::remove_all(folder);
}

TEST(QuietHoursProgram, PlayWithoutASceneStartsAtTheSplashWhichHandsOverToTheMenu) {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qh-play-splash-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  // No length is given, so RunProgram returns only once the program ends by itself.
  Result r = RunProgram("play --headless", "QH_DATA_DIR='" + folder.string() + "' ");
  EXPECT_EQ(r.status, 0) << r.output;
  const size_t splash = r.output.find("scene \"splash\"");
  const size_t menu = r.output.find("scene \"menu\"");
  EXPECT_NE(splash, std::string::npos) << r.output;
  EXPECT_NE(menu, std::string::npos) << r.output;
  // npos is the largest size_t, so a missing menu line would pass this comparison; the two checks
  // before it rule that out.
  EXPECT_LT(splash, menu) << r.output;
  std::filesystem::remove_all(folder);
}

TEST(QuietHoursProgram, ArgumentsOutputAndExitStatus) {
  // Checked once here, because a missing program would otherwise fail every case with the shell's
  // own message.
  ASSERT_TRUE(std::filesystem::exists(ProgramPath())) << ProgramPath() << " is not built";
  // `output` is a fragment to find, not the whole text, so the same arguments recur to check
  // several fragments. A leading newline ties a fragment to the start of a line: "\n0 passed" does
  // not match "10 passed". A failed scenario gives 1 and unusable input gives 2, and 2 wins when
  // both occur in one run.
  struct Case {
    std::string args;
    int status;
    std::string output;
  } cases[] = {
      {"run " + Data("fails-on-purpose.scenario"), 1, "\n0 passed, 1 failed\n"},
      {"run " + Data("fails-on-purpose.scenario"), 1,
       "fails-on-purpose.scenario:3 expect timescale == 2: expected == 2, found 1\n"},
      {"run " + Data("passes.scenario"), 0, "\n1 passed, 0 failed\n"},
      {"run " + Data("passes.scenario") + " " + Data("fails-on-purpose.scenario"), 1,
       "\n1 passed, 1 failed\n"},
      {"run " + Data("bad-syntax.scenario"), 2, "bad-syntax.scenario:3: Z missing"},
      {"run " + Data("bad-syntax.scenario") + " " + Data("fails-on-purpose.scenario"), 2,
       "0 passed, 1 failed\n"},
      {"run " + Data("no-such.scenario"), 2, "no-such.scenario: cannot read the scenario file"},
      {"check " + Data("no-such-room.json"), 2, "no-such-room.json"},
      // Every problem of a broken scene, each naming the file, line and column, the object and the field.
      {"check " + Data("broken-room.json"), 2, "broken-room.json:4:"},
      {"check " + Data("broken-room.json"), 2, "field \"intensity\""},
      {"check " + Data("broken-room.json"), 2, "Doorbell"},
      {"check " + Data("broken-room.json"), 2, "\"colour\""},
      {"check " + Data("broken-room.json"), 2, "#nowhere"},
      {"check " + Data("room.json"), 0, "ok "},
      // A level that loads but cannot be won: its findings, and the exit status of an error.
      {"check '" + std::string(QH_TEST_DATA) + "/level/faults.json'", 2,
       ": error: #key: Key: a key with no lock"},
      {"check '" + std::string(QH_TEST_DATA) + "/level/sound.json'", 0, "ok "},
      {"run", 2, "no FILE given"},
      {"", 2, "usage: quiet-hours run FILE..."},
      {"frobnicate x", 2, "unknown command \"frobnicate\""},
      {"--help", 0, "usage: quiet-hours run FILE..."},
      // Help is asked for, never a file named --help read.
      {"run --help", 0, "usage: quiet-hours run FILE..."},
      {"check --help", 0, "usage: quiet-hours run FILE..."},
      {"play --help", 0, "usage: quiet-hours run FILE..."},
      {"run " + Data("passes.scenario") + " -h", 0, "usage: quiet-hours run FILE..."},
      {"play no-such-scene", 2,
       "quiet-hours play: no scene file \"no-such-scene\" and no scene of that name"},
      {"play 'no/such.json'", 2, "quiet-hours play: no scene file \"no/such.json\"\n"},
      {"--version", 0, std::string("quiet-hours ") + QH_VERSION + "\n"},
  };
  for (auto& c : cases) {
    Result r = RunProgram(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.output), std::string::npos) << c.args << " printed:\n" << r.output;
  }
}

TEST(QuietHoursProgram, TheClosingLineIsTheLastLineAlone) {
  Result r = RunProgram("run " + Data("fails-on-purpose.scenario"));
  ASSERT_FALSE(r.output.empty());
  // The search starts at the second last character to step over the final newline. For "a\nb\n",
  // of size 4, it starts at 2, finds the newline at 1 and keeps "b\n". With no earlier newline,
  // npos + 1 wraps to 0 and the whole output is compared.
  std::string last = r.output.substr(r.output.rfind('\n', r.output.size() - 2) + 1);
  EXPECT_EQ(last, "0 passed, 1 failed\n");
}

}  // namespace
}  // namespace qh
