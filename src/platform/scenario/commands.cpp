// The commands that drive the launch: scenes, frames, moving objects, calls and writes.
#include <algorithm>
#include <cmath>

#include "platform/core/by_name.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/scenario/context.h"
#include "platform/scenario/extensions.h"
#include "platform/scenario/values.h"

namespace qh {

namespace {

using Cmd = ScenarioCommand::Kind;

}  // namespace

// Runs one command. True means the scenario goes on, even after a command that failed; false ends
// it. Checks branch off to Check, and the rest goes through Run.
bool ScenarioContext::Execute(const ScenarioCommand& c) {
  if (!Budget(c)) return false;
  if (c.isCheck()) return Check(c);
  if (c.kind == Cmd::Repeat) {
    // Each round goes through Execute again and so asks Budget anew: repeating a step 3 times asks
    // 4 times, once for the repeat itself. A false from the body ends the outer repeats as well.
    for (long long i = 0; i < *c.n; ++i)
      if (!Execute(*c.body)) return false;
    return true;
  }
  bool fatal = false;
  std::string error = Run(c, fatal);
  // Tested before the command's own error, so running out of frames is what gets reported if both
  // happen.
  if (framesExhausted_) return OverBudget(c, "frames");
  if (fatal) return false;
  if (!error.empty()) Fail(c, error);
  return true;
}

// Prints its own errors and returns an empty text, because `fatal` makes Execute stop before it
// would report one.
std::string ScenarioContext::LoadScene(const ScenarioCommand& c, bool& fatal) {
  std::filesystem::path path = c.name;
  // A relative scene path is taken from the folder of `file_`, not from the working directory.
  if (path.is_relative()) path = file_.parent_path() / path;
  SceneLoadResult r = LoadSceneFile(*engine_, path, SceneLoadOptions{options_.gameScenesDir});
  if (!r.ok()) {
    fatal = true;
    err() << Where(c) << ": the scene " << path.string() << " did not load:\n";
    for (auto& e : r.errors)
      err() << "  " << e << "\n";
    return {};
  }
  Print("scene", "\"" + (r.sceneName.empty() ? engine_->sceneName() : r.sceneName) + "\"");
  return {};
}

std::string ScenarioContext::Walk(const ScenarioCommand& c) {
  ResolvedRef r = Resolve(c.path);
  if (!r.ok()) return r.error;
  // Game code runs in every frame of the walk and may destroy the object. The Ref can be tested
  // for that, which the plain pointer could not.
  Ref<GameObject> walker(r.object);
  Vec3 start = r.object->transform().position();
  float distance = Distance(start, c.point);
  double stride = c.number * frameSeconds_;
  // The small subtraction keeps rounding from adding a frame. At speed 3 and 0.02 seconds a frame
  // the stride is 0.06, so 1.5 units take 25 frames, even if the quotient comes out a hair above
  // 25.
  double frames = std::ceil(distance / stride - 1e-9);
  // A speed so small its stride is 0 makes the quotient infinite or no number at all: refused, not converted.
  if (!(frames <= static_cast<double>(kMaxFramesPerCommand)))
    return "the walk would take more than " + std::to_string(kMaxFramesPerCommand) + " frames";
  // However fast, a walk to somewhere else takes a frame to get there.
  long long n = distance > 0 ? std::max(1LL, static_cast<long long>(frames)) : 0;
  // Small even strides, a frame after each, so a trigger volume on the line sees the object come and go.
  for (long long i = 1; i <= n; ++i) {
    if (!walker) return c.path.text + " was destroyed on the way";
    // Each position is worked out from the start, not from the previous one, so rounding does not
    // add up and the last step has a fraction of exactly 1. Movement by the game in between is
    // overwritten.
    walker->transform().SetPosition(Lerp(start, c.point, static_cast<float>(i) / static_cast<float>(n)));
    RunFrame();
  }
  return {};
}

// Clears lastCall_ before anything can fail, so a later result check cannot see the result of an
// earlier call.
std::string ScenarioContext::Call(const ScenarioCommand& c) {
  lastCall_ = {};
  lastCall_.made = true;
  lastCall_.what = c.path.typeName + "." + c.name;
  // Keeps the error for CheckResult and returns the same text for Execute to report.
  auto failed = [&](std::string why) { return lastCall_.error = why; };
  ResolvedRef r = Resolve(c.path);
  if (!r.ok()) return failed(r.error);
  const bool isStatic = c.path.kind == RefPath::Kind::Static;
  // For an object the operation is looked up on its own type, not on the type named in the path.
  const TypeInfo& type = isStatic ? *r.type : r.target->type();
  std::string why;
  const OpInfo* op = FindOperationByName(type, c.name, c.args.size(), why);
  if (!op) return failed(why);
  if (isStatic && !op->isStatic) return failed(type.name() + "." + c.name + " is not a static operation");
  ValueList args;
  for (size_t i = 0; i < c.args.size(); ++i) {
    Value v;
    std::string error = ToValue(c.args[i], &op->params[i], v);
    if (!error.empty()) return failed("argument " + std::to_string(i + 1) + ": " + error);
    args.push_back(std::move(v));
  }
  CallResult result;
  // Components go through CallOperation. Other objects are invoked directly, and if that yields a
  // routine the call is turned into an error, as there is no component to run it on.
  if (isStatic)
    result = op->invokeStatic(args);
  else if (auto* component = dynamic_cast<Component*>(r.target))
    result = CallOperation(*component, *op, args);
  else if (result = op->invoke(*r.target, args); result.routine)
    result.error = "a routine runs on a component, not on " + type.name();
  if (!result.ok()) return failed(result.error);
  if (op->result.kind != Kind::Void) {
    lastCall_.result = std::move(result.value);
    lastCall_.desc = op->result;
  }
  return {};
}

std::string ScenarioContext::Set(const ScenarioCommand& c) {
  ResolvedRef r = Resolve(c.path);
  if (!r.ok()) return r.error;
  FieldPlace at{r.target, r.type, c.path.kind == RefPath::Kind::Static};
  // The value is converted inside the callback because the type to convert to is that of the last
  // step of the path, known only once the path has been followed.
  return WriteFieldPath(at, c.name, c.steps, [&](const TypeDesc& leaf, const Value&, Value& out) {
    return ToValue(c.args[0], &leaf, out);
  });
}

std::string ScenarioContext::Run(const ScenarioCommand& c, bool& fatal) {
  switch (c.kind) {
    case Cmd::Scene:
      return LoadScene(c, fatal);
    case Cmd::Restart:
      Launch(true);
      return {};
    case Cmd::Seed:
      engine_->random().Seed(static_cast<uint32_t>(*c.n));
      return {};
    case Cmd::Frame:
      frameSeconds_ = c.number;
      return {};
    case Cmd::Step:
      for (long long i = 0; i < *c.n; ++i)
        RunFrame();
      return {};
    case Cmd::Wait: {
      // No value means the wait is over the limit, so it is refused before a single frame runs.
      std::optional<long long> frames = FramesFor(c.number);
      if (!frames) return "the wait would take more than " + std::to_string(kMaxFramesPerCommand) + " frames";
      for (long long i = 0; i < *frames; ++i)
        RunFrame();
      return {};
    }
    case Cmd::Teleport: {
      ResolvedRef r = Resolve(c.path);
      if (!r.ok()) return r.error;
      r.object->transform().SetPosition(c.point);
      return {};
    }
    case Cmd::Walk:
      return Walk(c);
    case Cmd::Call:
      return Call(c);
    case Cmd::Send: {
      ResolvedRef r = Resolve(c.path);
      if (!r.ok()) return r.error;
      std::optional<Value> arg;
      if (!c.args.empty()) {
        Value v;
        // A message has no declared parameter type, so no type is passed and the literal is
        // converted on its own terms.
        std::string error = ToValue(c.args[0], nullptr, v);
        if (!error.empty()) return error;
        arg = std::move(v);
      }
      SendMessage(*r.object, c.name, arg);
      return {};
    }
    case Cmd::Set:
      return Set(c);
    case Cmd::Timescale:
      // As the game's own pause sets it, so a denormal such as 1.4e-45 stays exactly that float.
      engine_->SetTimeScale(static_cast<float>(c.number));
      return {};
    case Cmd::Online:
      web_.mode = c.name == "yes"  ? SimulatedWebClient::Mode::Online
                  : c.name == "no" ? SimulatedWebClient::Mode::Offline
                                   : SimulatedWebClient::Mode::Silent;
      return {};
    case Cmd::Today:
      application_.dayOfYear = static_cast<int>(*c.n);
      return {};
    case Cmd::PrefSet:
      // A quoted value is stored as text and a bare number as an integer. CheckPref later looks at
      // which was stored when it matches a pattern or compares two settings.
      if (c.args[0].kind == TokenKind::String)
        settings_->SetString(c.name, c.args[0].text);
      else
        settings_->SetInt(c.name, static_cast<int>(c.args[0].number));
      return {};
    case Cmd::Extension: {
      const ScenarioCommands::Handler* handler = ScenarioCommands::Find(c.verb);
      // An unhandled verb is an ordinary error: it is reported and the scenario goes on.
      if (!handler) return "not available yet (no engine part handles \"" + c.verb + "\")";
      return (*handler)(*this, c);
    }
    default:
      return "not a command";
  }
}

}  // namespace qh
