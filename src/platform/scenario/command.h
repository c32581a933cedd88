#pragma once
// One scenario line, parsed: which command, and its arguments already checked for shape.
//
// Commands: scene FILE, restart, seed N, frame SECONDS, step [N], wait SECONDS, hold/release/tap BUTTON,
// key KEY, teleport PATH X Y Z, walk PATH X Y Z [SPEED], move FORWARD RIGHT SECONDS, look PATH, use PATH,
// hit PATH, call PATH:Type|static:Type OPERATION [ARG...], send PATH MESSAGE [ARG], set PATH:Type FIELD
// VALUE, pref set KEY VALUE, repeat N COMMAND..., timescale VALUE, press PATH, slide PATH VALUE, mixer NAME
// PARAMETER VALUE, ads NETWORK PLACEMENT [KIND] STATE, online yes|no|silent, today DAY, and the commands
// engine parts register (see
// extensions.h).
//
// Checks: expect PATH:Type FIELD OP VALUE [exactly], expect PATH:Type FIELD count OP N, expect
// active|inactive PATH, expect exists|gone PATH[:Type], expect event "NAME" [N | OP N], expect no event
// "NAME", expect log "LINE" [N | OP N], expect played CLIP [N | OP N], expect pref KEY OP VALUE, expect
// timescale OP VALUE [exactly], expect scene "NAME", expect result OP VALUE [exactly], expect message PATH
// "NAME" [with ARG] [N], expect no message PATH "NAME", expect mixer NAME PARAMETER OP VALUE, expect shake
// MAGNITUDE ROUGHNESS FADEIN FADEOUT [N], expect material NAME FIELD OP VALUE [exactly], expect shown NETWORK
// PLACEMENT [KIND] [N | OP N], expect opened "ADDRESS" [N | OP N], expect opened containing "TEXT" [N | OP
// N], expect quit, expect no quit.
//
// FIELD is a path: `position.y`, `currentLift.floor`, `floors[1].volume`. In a field or pref check VALUE may
// also be `pref KEY` or `field PATH:Type FIELD`, and OP may be `matches` with a "quoted" regular expression
// (ECMAScript) that must match the whole text.
//
// A message carries at most one argument, so `expect message #lift "GoLift" with 5 1` reads as: GoLift sent
// with the argument 5, exactly once; `with [5, 1]` names a vector argument.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scenario/field_path.h"
#include "platform/scenario/token.h"
#include "platform/scene/reference_path.h"

namespace qh {

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge, Matches };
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
    Timescale,
    Online,
    Today,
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
    ExpectResult,
    ExpectMessage,
    ExpectNoMessage,
    ExpectMixer,
    ExpectShake,
    ExpectMaterial,
    ExpectShown,
    ExpectOpened,
    ExpectQuit,
    ExpectNoQuit,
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
  std::vector<FieldStep> steps;  // the rest of a field path after the field in `name`
  std::string component;         // "x", "y", "z" or "w" when the path ends in a vector's component
  std::string
      asset;  // the mixer of mixer checks and commands, the material of material checks, the ad network
  std::string adKind;       // ads and expect shown: "interstitial" or "rewarded", empty for both
  std::vector<Token> args;  // call/send arguments; the value of set, pref set and expect; extension arguments
  CompareOp op = CompareOp::Eq;
  bool exactly = false;
  bool count = false;          // expect ... FIELD count OP N
  bool countCompared = false;  // expect event/log/played ... OP N: `op` compares the count with n
  bool with = false;           // expect message ... with ARG: the argument is args[0]
  bool containing = false;     // expect opened containing "TEXT": `name` is a part of the address
  // VALUE of a field or pref check read from the launch: `pref KEY` or `field PATH:Type FIELD`.
  struct OtherValue {
    enum class Kind { None, Pref, Field } kind = Kind::None;
    std::string key;  // pref KEY
    RefPath path;     // field PATH:Type FIELD
    std::string field;
    std::vector<FieldStep> steps;
  } other;
  std::optional<long long> n;             // step N, seed N, repeat N, expect event/log/played N
  double number = 0;                      // frame and wait seconds, walk speed
  Vec3 point;                             // teleport, walk
  std::shared_ptr<ScenarioCommand> body;  // repeat

  bool isCheck() const { return kind >= Kind::ExpectField && kind <= Kind::ExpectScene; }
};

}  // namespace qh
