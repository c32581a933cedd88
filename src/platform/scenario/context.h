#pragma once
// One scenario file as it runs: a launch of the app (engine, debug log, analytics, stored settings, random
// generator), the frame clock of the script, and the stamped report of what happens. Handlers of engine
// parts' commands get this.
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/application.h"
#include "platform/app/web_client.h"
#include "platform/core/engine.h"
#include "platform/scenario/command.h"
#include "platform/scenario/field_path.h"
#include "platform/scenario/scene_files.h"
#include "platform/scene/reference_path.h"
#include "platform/scene/scene_loader.h"
#include "platform/services/analytics.h"
#include "platform/services/debug_log.h"
#include "platform/services/random.h"
#include "platform/services/settings_store.h"

namespace qh {

struct ScenarioOptions {
  std::ostream* out = nullptr;  // the report; standard output when null
  std::ostream* err = nullptr;  // files that cannot be read, parsed or loaded; standard error when null
  std::filesystem::path gameScenesDir;
  // The most frames one file may run, and the most commands it may execute (a repeat counts each time):
  // past either the file stops with an error, so a typo (step 100000000, repeats in repeats) cannot run
  // for hours. Several hours of game at 60 frames a second.
  long long maxFramesPerFile = 10'000'000;
};

class ScenarioContext {
 public:
  // `file` is shown in the report as given.
  ScenarioContext(const ScenarioOptions& options, std::filesystem::path file);
  ~ScenarioContext();
  ScenarioContext(const ScenarioContext&) = delete;
  ScenarioContext& operator=(const ScenarioContext&) = delete;

  // A fresh launch: the old engine quits, every static field is reset, a new engine starts; the stored
  // settings are kept only when asked (a `restart`), else a new empty store.
  void Launch(bool keepSettings);

  Engine& engine() { return *engine_; }
  RecordingLog& log() { return log_; }
  RecordingAnalytics& analytics() { return analytics_; }
  SettingsStore& settings() { return *settings_; }
  // The device around the game: what it opened and whether it quit, since the file began; the date and the
  // network as the script last set them. Kept across restarts, as the device is.
  RecordingApplication& application() { return application_; }
  SimulatedWebClient& web() { return web_; }
  const std::filesystem::path& file() const { return file_; }

  double frameSeconds() const { return frameSeconds_; }
  void SetFrameSeconds(double s) { frameSeconds_ = s; }
  // One frame of the script's frame duration; none once the file has run all the frames it may, and the
  // command that asked is then stopped with an error when it returns.
  void RunFrame();
  // A script that asks for more frames than this in one command has a typo (wait 1e9), not a test.
  static constexpr long long kMaxFramesPerCommand = 10'000'000;
  // The frames that `seconds` of game time take at the frame duration, or nothing when more than the most one
  // command may run. Counted in frames, so that float sums of the frame time do not add or drop one.
  std::optional<long long> FramesFor(double seconds) const;

  ResolvedRef Resolve(const RefPath& path);
  // A token as a value of the description (null: as it is), references resolved in the loaded scene.
  std::string ToValue(const Token& token, const TypeDesc* desc, Value& out);

  // Clips started since the file began, reported by the audio part through its played hook.
  void NotePlayed(const std::string& clip) { ++played_[clip]; }
  int PlayedCount(const std::string& clip) const;

  // A line of the report stamped with the game clock: "[  12.350] LABEL TEXT".
  void Print(std::string_view label, std::string_view text);
  std::ostream& err();
  // The game clock; it keeps its last value while an engine quits.
  double Now() const;

  // Runs the command; a check prints ok or FAIL. Returns false when the file cannot go on (a scene that
  // does not load).
  bool Execute(const ScenarioCommand& command);

  int passed() const { return passed_; }
  int failed() const { return failed_; }

 private:
  bool Check(const ScenarioCommand& c);
  bool CheckField(const ScenarioCommand& c, std::string& detail);
  bool CheckPref(const ScenarioCommand& c, std::string& detail);
  bool CheckFieldAt(const FieldPlace& at, const ScenarioCommand& c, std::string& detail);
  // The VALUE of a check read from the launch (`pref KEY`, `field PATH:Type FIELD`) for a side of `desc`;
  // `desc` may widen to float when one side is a whole number and the other not.
  std::string OtherValue(const ScenarioCommand& c, TypeDesc& desc, Value& out);
  FieldRead ReadOtherField(const ScenarioCommand& c);
  bool CheckResult(const ScenarioCommand& c, std::string& detail);
  bool CheckMessage(const ScenarioCommand& c, std::string& detail);
  bool CheckMixer(const ScenarioCommand& c, std::string& detail);
  bool CheckShake(const ScenarioCommand& c, std::string& detail);
  bool CheckMaterial(const ScenarioCommand& c, std::string& detail);
  bool CheckShown(const ScenarioCommand& c, std::string& detail);
  bool CheckOpened(const ScenarioCommand& c, std::string& detail);
  void Report(const ScenarioCommand& c, bool holds, const std::string& detail);
  void Fail(const ScenarioCommand& c, const std::string& why);
  std::string Where(const ScenarioCommand& c) const;
  std::string Run(const ScenarioCommand& c, bool& fatal);
  std::string Walk(const ScenarioCommand& c);
  std::string Set(const ScenarioCommand& c);
  std::string Call(const ScenarioCommand& c);
  std::string LoadScene(const ScenarioCommand& c, bool& fatal);
  // Counts the command against the file's caps, with what it is known ahead to run (step N, repeats);
  // false, with the error reported, when that goes past them.
  bool Budget(const ScenarioCommand& c);
  bool OverBudget(const ScenarioCommand& c, const char* what);

  const ScenarioOptions& options_;
  std::filesystem::path file_;
  RecordingLog log_;
  RecordingAnalytics analytics_;
  std::unique_ptr<SettingsStore> settings_;
  RecordingApplication application_{&log_};
  SimulatedWebClient web_;
  Random random_;
  std::unique_ptr<Engine> engine_;
  double frameSeconds_ = 1.0 / 60;
  double lastClock_ = 0;
  std::map<std::string, int> played_;
  // What the last `call` returned, for `expect result`.
  struct LastCall {
    bool made = false;
    std::string what;  // "Type.Operation"
    std::string error;
    std::optional<Value> result;
    TypeDesc desc;
  } lastCall_;
  int passed_ = 0;
  int failed_ = 0;
  long long framesRun_ = 0;
  long long commandsRun_ = 0;
  bool framesExhausted_ = false;  // a frame was asked for past the file's cap
};

}  // namespace qh
