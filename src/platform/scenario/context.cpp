#include "platform/scenario/context.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>

#include "platform/app/app_services.h"
#include "platform/core/by_name.h"
#include "platform/core/reflection.h"
#include "platform/scenario/extensions.h"
#include "platform/scenario/values.h"

namespace qh {

// The options are kept by reference and must outlive the context. The callbacks capture `this`,
// which holds because the class cannot be copied.
ScenarioContext::ScenarioContext(const ScenarioOptions& options, std::filesystem::path file)
    : options_(options), file_(std::move(file)) {
  auto clock = [this] { return Now(); };
  log_.SetClock(clock);
  analytics_.SetClock(clock);
  log_.AddSink([this](const LogLine& line) { Print(line.error ? "error" : "log", line.text); });
  analytics_.AddSink([this](const AnalyticsEvent& e) { Print("event", "\"" + e.name + "\""); });
}

ScenarioContext::~ScenarioContext() {
  // Saved first because unique_ptr::reset clears the pointer before it deletes: during the
  // teardown Now() finds no engine and answers with this time.
  if (engine_) lastClock_ = engine_->time().time;
  engine_.reset();
}

void ScenarioContext::Launch(bool keepSettings) {
  if (engine_) lastClock_ = engine_->time().time;
  // What the old launch's objects do as they go (destroy calls) still reaches the log, stamped with its last
  // time; only then is process-wide state new.
  engine_.reset();
  TypeRegistry::Get().ResetStatics();
  if (!keepSettings || !settings_) settings_ = std::make_unique<MemorySettings>();
  random_ = Random();
  engine_ = std::make_unique<Engine>(Services{&log_, &analytics_, settings_.get(), &random_});
  engine_->AddSystem<MessageRecord>();
  AppServices::Install(*engine_, application_);
  AppServices::InstallWeb(*engine_, web_);
  lastCall_ = {};
  lastClock_ = 0;
  Engine::SceneBuilder inner = SceneFolderBuilder(options_.gameScenesDir);
  engine_->SetSceneBuilder([this, inner](Engine& e, const std::string& name) {
    std::string error = inner(e, name);
    if (error.empty()) Print("scene", "\"" + e.sceneName() + "\"");
    return error;
  });
  for (auto& hook : ScenarioCommands::LaunchHooks())
    hook(*this);
  if (auto& played = ScenarioCommands::PlayedHook()) played(*this);
}

void ScenarioContext::RunFrame() {
  if (framesRun_ >= options_.maxFramesPerFile) {
    framesExhausted_ = true;
    return;
  }
  ++framesRun_;
  engine_->RunFrame(frameSeconds_);  // the frame ends with its one write of stored settings
}

std::optional<long long> ScenarioContext::FramesFor(double seconds) const {
  // Written so that a quotient that is no number (or infinite) is refused too.
  if (!(seconds / frameSeconds_ <= static_cast<double>(kMaxFramesPerCommand))) return std::nullopt;
  return static_cast<long long>(std::ceil(seconds / frameSeconds_ - 1e-6));
}

double ScenarioContext::Now() const {
  return engine_ ? engine_->time().time : lastClock_;
}

ResolvedRef ScenarioContext::Resolve(const RefPath& path) {
  return ResolveRefPath(*engine_, path);
}

std::string ScenarioContext::ToValue(const Token& token, const TypeDesc* desc, Value& out) {
  return TokenToValue(
      token, desc, [this](const RefPath& p) { return Resolve(p); }, out);
}

int ScenarioContext::PlayedCount(const std::string& clip) const {
  auto it = played_.find(clip);
  return it == played_.end() ? 0 : it->second;
}

void ScenarioContext::Print(std::string_view label, std::string_view text) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%8.3f] ", Now());
  std::ostream& out = options_.out ? *options_.out : std::cout;
  // endl flushes each line, so the report is complete up to the point where a run breaks off.
  out << stamp << label << ' ' << text << std::endl;
}

std::ostream& ScenarioContext::err() {
  return options_.err ? *options_.err : std::cerr;
}

std::string ScenarioContext::Where(const ScenarioCommand& c) const {
  return file_.string() + ":" + std::to_string(c.line);
}

void ScenarioContext::Report(const ScenarioCommand& c, bool holds, const std::string& detail) {
  if (holds) {
    ++passed_;
    Print("ok  ", Where(c) + " " + c.text);
  } else {
    ++failed_;
    Print("FAIL", Where(c) + " " + c.text + ": " + detail);
  }
}

namespace {

struct Ahead {
  long long frames = 0, commands = 1;
};

long long SaturatingProduct(long long a, long long b) {
  if (a != 0 && b > std::numeric_limits<long long>::max() / a) return std::numeric_limits<long long>::max();
  return a * b;
}

// What a command is known to run before it starts: the frames of `step N` and everything a repeat
// multiplies. Frames that depend on the scene (walk) or the frame time (wait) are counted as they run.
Ahead KnownAhead(const ScenarioCommand& c) {
  Ahead a;
  if (c.kind == ScenarioCommand::Kind::Step) a.frames = c.n.value_or(1);
  if (c.kind == ScenarioCommand::Kind::Repeat && c.body) {
    const Ahead inner = KnownAhead(*c.body);
    const long long n = std::max(0LL, c.n.value_or(0));
    a.frames = SaturatingProduct(n, inner.frames);
    a.commands = SaturatingProduct(n, inner.commands);
  }
  return a;
}

}  // namespace

bool ScenarioContext::Budget(const ScenarioCommand& c) {
  const long long cap = options_.maxFramesPerFile;
  const Ahead ahead = KnownAhead(c);
  if (ahead.frames > cap - framesRun_) return OverBudget(c, "frames");
  // The repeat's own line was counted by the command around it, or is counted here once.
  if (ahead.commands > cap - commandsRun_) return OverBudget(c, "commands");
  if (c.kind != ScenarioCommand::Kind::Repeat) ++commandsRun_;
  return true;
}

bool ScenarioContext::OverBudget(const ScenarioCommand& c, const char* what) {
  err() << Where(c) << ": " << c.text << ": the file would run more than "
        << std::to_string(options_.maxFramesPerFile) << " " << what << ", the most one scenario file may\n";
  return false;
}

// A command that could not run is counted in failed_ like a check that did not hold.
void ScenarioContext::Fail(const ScenarioCommand& c, const std::string& why) {
  Report(c, false, why);
}

}  // namespace qh
