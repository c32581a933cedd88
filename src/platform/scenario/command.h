#pragma once
// One scenario line, parsed: which command, and its arguments already checked for shape.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scenario/token.h"
#include "platform/scene/reference_path.h"

namespace qh {

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };
const char* CompareOpText(CompareOp op);

struct ScenarioCommand {
  enum class Kind {
    Scene,
    Restart,
    Seed,
    Frame,
    Step,
    Wait,
    Teleport,
    Walk,
    Call,
    Send,
    Set,
    PrefSet,
    Repeat,
    ExpectField,
    ExpectActive,
    ExpectInactive,
    ExpectExists,
    ExpectGone,
    ExpectEvent,
    ExpectNoEvent,
    ExpectLog,
    ExpectPlayed,
    ExpectPref,
    ExpectTimescale,
    ExpectScene,
    // A command an engine part provides (input, the first-person kit): run by its registered handler.
    Extension,
  };

  Kind kind = Kind::Restart;
  int line = 0;
  std::string text;  // the command as written, without its comment
  std::string verb;  // the first word

  RefPath path;      // teleport, walk, call, send, set, expect PATH...
  std::string name;  // scene file, operation, message, field, pref key, event, log line, clip, scene name
  std::string component;    // "x", "y", "z" or "w" after a vector field, else empty
  std::vector<Token> args;  // call/send arguments; the value of set, pref set and expect; extension arguments
  CompareOp op = CompareOp::Eq;
  bool exactly = false;
  bool count = false;                     // expect ... FIELD count OP N
  std::optional<long long> n;             // step N, seed N, repeat N, expect event/log/played N
  double number = 0;                      // frame and wait seconds, walk speed
  Vec3 point;                             // teleport, walk
  std::shared_ptr<ScenarioCommand> body;  // repeat

  bool isCheck() const { return kind >= Kind::ExpectField && kind <= Kind::ExpectScene; }
};

}  // namespace qh
