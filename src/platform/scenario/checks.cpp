// The `expect` lines: each prints ok or FAIL with what was expected and what was found.
#include <cmath>

#include "platform/ads/simulated_ads.h"
#include "platform/animation/camera_shaker.h"
#include "platform/audio/audio.h"
#include "platform/core/by_name.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/scenario/context.h"
#include "platform/scenario/engine_commands.h"
#include "platform/scenario/extensions.h"
#include "platform/scenario/text_match.h"
#include "platform/scenario/values.h"

namespace qh {

namespace {

using Cmd = ScenarioCommand::Kind;

std::string Quote(const std::string& s) {
  return "\"" + s + "\"";
}

// "at least once", "exactly N times" or "OP N" of a count, for event, log, played, message and shake checks.
bool CountHolds(const ScenarioCommand& c, size_t found, std::string& detail) {
  // The `OP N` form. Here n must be set, and both sides are compared as whole numbers, so `>= 2`
  // with 3 found holds and the detail reads "expected >= 2, found 3".
  if (c.countCompared) {
    Comparison cmp = CompareValues(TypeDesc{Kind::Int}, Value(static_cast<int>(found)), c.op,
                                   Value(static_cast<int>(*c.n)), true);
    detail = std::string("expected ") + CompareOpText(c.op) + " " + std::to_string(*c.n) + ", found " +
             std::to_string(found);
    return cmp.holds;
  }
  // With no operator, a bare N means exactly N, so N of 2 with 3 found fails. With no N at all,
  // one or more is enough.
  bool holds = c.n ? found == static_cast<size_t>(*c.n) : found >= 1;
  detail = (c.n ? "expected exactly " + std::to_string(*c.n) : std::string("expected at least 1")) +
           ", found " + std::to_string(found);
  return holds;
}

}  // namespace

// Resolves the path to an object or a static type, then leaves the reading and comparing to
// CheckFieldAt, which CheckMaterial also uses with a place it builds itself.
bool ScenarioContext::CheckField(const ScenarioCommand& c, std::string& detail) {
  ResolvedRef r = Resolve(c.path);
  // The comma stores the reason in detail and then returns false. The other checks leave early in
  // the same way, so a check that could not be made counts as failed and says why.
  if (!r.ok()) return detail = r.error, false;
  return CheckFieldAt(FieldPlace{r.target, r.type, c.path.kind == RefPath::Kind::Static}, c, detail);
}

// Reads the field, then settles what it is compared with. `desc` starts as the field's own type
// and is changed whenever the comparison moves to another kind, because both the comparison and
// the printed values go by it.
bool ScenarioContext::CheckFieldAt(const FieldPlace& at, const ScenarioCommand& c, std::string& detail) {
  FieldRead read = ReadFieldPath(at, c.name, c.steps);
  if (!read.ok()) return detail = read.error, false;
  Value found = std::move(read.value);
  TypeDesc desc = read.desc;
  // The list is replaced by its length and the type by Int, so the rest of the method treats it as
  // a plain integer field: `floors count > 2` on a list of three compares 3 with 2.
  if (c.count) {
    auto* list = found.tryAs<ValueList>();
    if (!list) return detail = c.name + " is a " + desc.Name() + ", not a list: count needs a list", false;
    found = Value(static_cast<int>(list->size()));
    desc = TypeDesc{Kind::Int};
  }
  // Handled before an expected value is built, because the argument is a pattern and must not be
  // converted to the field's type. Integers and enums are matched by the text ShowValue gives
  // them; other kinds that are not text are refused.
  if (c.op == CompareOp::Matches) {
    std::string text;
    if (auto* s = found.tryAs<std::string>())
      text = *s;
    else if (desc.kind == Kind::Int || desc.kind == Kind::Enum)
      text = ShowValue(desc, found);
    else
      return detail = "matches compares text, and " + c.name + " is a " + desc.Name(), false;
    detail = "expected to match \"" + c.args[0].text + "\", found " + Quote(text);
    return MatchesWhole(text, c.args[0].text);
  }
  Value expected;
  // OtherValue takes `desc` by reference and may change it, so the comparison below must use it as
  // it stands after this call.
  if (c.other.kind != ScenarioCommand::OtherValue::Kind::None) {
    if (std::string error = OtherValue(c, desc, expected); !error.empty()) return detail = error, false;
  } else {
    // A whole-number field compared with a fraction (count < 2.5) compares as numbers.
    const Token& token = c.args[0];
    if (desc.kind == Kind::Int && token.kind == TokenKind::Number && !token.isInteger)
      desc = TypeDesc{Kind::Float};
    // The literal is converted to the kind in `desc`, so this has to follow the change to Float
    // above; with Int still in place, 2.5 would be converted for an integer field.
    if (std::string error = ToValue(token, &desc, expected); !error.empty()) return detail = error, false;
  }
  Comparison cmp = CompareValues(desc, found, c.op, expected, c.exactly);
  if (!cmp.error.empty()) return detail = cmp.error, false;
  detail = std::string("expected ") + CompareOpText(c.op) + " " + ShowValue(desc, expected) + ", found " +
           ShowValue(desc, found);
  return cmp.holds;
}

namespace {

// An enum counts as a number, which lets an enum field be compared with a stored integer or with a
// numeric field.
bool IsNumberKind(Kind k) {
  return k == Kind::Int || k == Kind::Float || k == Kind::Enum;
}

}  // namespace

// Shared by OtherValue and CheckPref. A path that does not resolve comes back as a FieldRead
// carrying the error, so callers test ok() once for both kinds of failure.
FieldRead ScenarioContext::ReadOtherField(const ScenarioCommand& c) {
  ResolvedRef r = Resolve(c.other.path);
  if (!r.ok()) return FieldRead{{}, {}, r.error};
  return ReadFieldPath(FieldPlace{r.target, r.type, c.other.path.kind == RefPath::Kind::Static},
                       c.other.field, c.other.steps);
}

// Returns an error text, empty on success. On success `out` holds the value to compare with, and
// `desc` may have moved from the checked field's type to one that fits both sides.
std::string ScenarioContext::OtherValue(const ScenarioCommand& c, TypeDesc& desc, Value& out) {
  const auto& other = c.other;
  if (other.kind == ScenarioCommand::OtherValue::Kind::Pref) {
    // A missing key reads 0 or "", as a check of it does.
    if (desc.kind == Kind::String) return out = Value(settings_->GetString(other.key)), std::string();
    if (!IsNumberKind(desc.kind))
      return "a stored setting is an integer or a text, and " + c.name + " is a " + desc.Name();
    out = Value(settings_->GetInt(other.key));
    // The stored value is a plain integer, so the enum is compared and shown as an integer too.
    if (desc.kind == Kind::Enum) desc = TypeDesc{Kind::Int};
    return {};
  }
  FieldRead read = ReadOtherField(c);
  if (!read.ok()) return read.error;
  // Equal kinds leave `desc` alone. Different kinds pass only if both are numeric: an Int field of
  // 3 beside a Float of 2.5 compares as Float, while a text beside a number gives an error.
  if (read.desc.kind != desc.kind) {
    if (!IsNumberKind(read.desc.kind) || !IsNumberKind(desc.kind))
      return "cannot compare " + desc.Name() + " with " + read.desc.Name();
    desc = TypeDesc{Kind::Float};  // an int beside a float compares as numbers
  }
  out = std::move(read.value);
  return {};
}

// A setting has no declared type, so something else must decide whether it is read as text or as a
// number: the literal's kind, the kind of the other field, or, against another setting, what is
// stored under this key.
bool ScenarioContext::CheckPref(const ScenarioCommand& c, std::string& detail) {
  const Token& token = c.args[0];
  const auto stored = settings_->All().find(c.name);
  // The test against end() must come first, since the iterator may not be dereferenced for a
  // missing key.
  const bool storedText =
      stored != settings_->All().end() && std::holds_alternative<std::string>(stored->second);
  // A missing key reads the same as a stored 0 or empty text, so the detail says which of the two
  // it was.
  const std::string notSet = settings_->HasKey(c.name) ? "" : " (not set)";
  if (c.op == CompareOp::Matches) {
    // A stored integer is matched by its decimal digits, so 12 matches the pattern `1.`. A missing
    // key is matched as empty text, not as "0".
    std::string text = storedText                  ? settings_->GetString(c.name)
                       : settings_->HasKey(c.name) ? std::to_string(settings_->GetInt(c.name))
                                                   : std::string();
    detail = "expected to match \"" + token.text + "\", found " + Quote(text) + notSet;
    return MatchesWhole(text, token.text);
  }
  Value found, expected;
  TypeDesc desc;
  // A quoted "5" reads the setting as text and a bare 5 as a number. Against another setting the
  // stored type of this key decides, so a key that is not set reads as a number. A field on the
  // other side overrides this below.
  bool text =
      c.other.kind == ScenarioCommand::OtherValue::Kind::None ? token.kind == TokenKind::String : storedText;
  if (c.other.kind == ScenarioCommand::OtherValue::Kind::Field) {
    // The other side decides: a text field reads the setting as text, a number field as a number.
    FieldRead read = ReadOtherField(c);
    if (!read.ok()) return detail = read.error, false;
    if (read.desc.kind != Kind::String && !IsNumberKind(read.desc.kind))
      return detail = "a stored setting is an integer or a text, and " + c.other.field + " is a " +
                      read.desc.Name(),
             false;
    text = read.desc.kind == Kind::String;
    expected = std::move(read.value);
    // An Int, Float or Enum field is brought to one float form here, to go with the Float type
    // chosen for this case further down.
    if (!text) {
      float f = 0;
      expected.toFloat(f);
      expected = Value(f);
    }
  }
  if (text) {
    found = Value(settings_->GetString(c.name));
    desc = TypeDesc{Kind::String};
  } else {
    found = Value(settings_->GetInt(c.name));
    desc = TypeDesc{c.other.kind == ScenarioCommand::OtherValue::Kind::Field ? Kind::Float : Kind::Int};
  }
  if (c.other.kind == ScenarioCommand::OtherValue::Kind::Pref)
    expected = text ? Value(settings_->GetString(c.other.key)) : Value(settings_->GetInt(c.other.key));
  else if (c.other.kind == ScenarioCommand::OtherValue::Kind::None)
    expected = text ? Value(token.text) : Value(static_cast<int>(token.number));
  // Text and integers are compared with the exact flag on; only the comparison with a numeric
  // field, which runs as Float, has it off.
  Comparison cmp = CompareValues(desc, found, c.op, expected, desc.kind != Kind::Float);
  if (!cmp.error.empty()) return detail = cmp.error, false;
  detail = std::string("expected ") + CompareOpText(c.op) + " " + expected.ToString() + ", found " +
           found.ToString() + notSet;
  return cmp.holds;
}

// Judges what Call left in lastCall_. The guards go from no call, to a failed call, to one without
// a result, so each gets its own reason and the result is dereferenced only when there is one.
bool ScenarioContext::CheckResult(const ScenarioCommand& c, std::string& detail) {
  if (!lastCall_.made) return detail = "no call has been made yet", false;
  if (!lastCall_.error.empty())
    return detail = "the last call (" + lastCall_.what + ") failed, so it returned nothing", false;
  // Call fills in the result only for operations whose result type is not Void, so a successful
  // Void call ends here.
  if (!lastCall_.result) return detail = "the last call (" + lastCall_.what + ") returned nothing", false;
  TypeDesc desc = lastCall_.desc;
  const Token& token = c.args[0];
  // An integer result is compared as a number when the literal has a fraction: a result of 3 with
  // `> 2.5` holds, with no conversion of 2.5 to Int.
  if (desc.kind == Kind::Int && token.kind == TokenKind::Number && !token.isInteger)
    desc = TypeDesc{Kind::Float};
  Value expected;
  if (std::string error = ToValue(token, &desc, expected); !error.empty()) return detail = error, false;
  Comparison cmp = CompareValues(desc, *lastCall_.result, c.op, expected, c.exactly);
  if (!cmp.error.empty()) return detail = cmp.error, false;
  detail = std::string("expected ") + CompareOpText(c.op) + " " + ShowValue(desc, expected) + ", found " +
           ShowValue(desc, *lastCall_.result) + " from " + lastCall_.what;
  return cmp.holds;
}

// Goes through the record of sent messages and counts those with this target and name, and with
// the wanted argument if one is given. The same count serves both the positive and the negative
// check.
bool ScenarioContext::CheckMessage(const ScenarioCommand& c, std::string& detail) {
  ResolvedRef r = Resolve(c.path);
  if (!r.ok()) return detail = r.error, false;
  auto* record = engine_->FindSystem<MessageRecord>();
  if (!record) return detail = "no record of messages is kept", false;
  // `withOthers` counts messages that fit in target and name but not in argument. It never affects
  // the outcome; it only explains a low count in the detail.
  size_t sent = 0, withOthers = 0;
  for (const MessageRecord::Sent& m : record->sent) {
    if (m.target != r.object->id() || m.message != c.name) continue;
    if (c.with) {
      // The expected argument reads as the kind of the one sent: 5 matches 5.0, a name a text.
      Value expected;
      // Stays false when the message carried no argument or the expected one cannot be read as its
      // kind. Such a message is counted among the others rather than ending the check with an
      // error.
      bool same = false;
      if (m.argument) {
        TypeDesc desc = DescOfValue(*m.argument);
        if (ToValue(c.args[0], desc.kind == Kind::Void ? nullptr : &desc, expected).empty())
          same = CompareValues(desc, *m.argument, CompareOp::Eq, expected, false).holds;
      }
      if (!same) {
        ++withOthers;
        continue;
      }
    }
    ++sent;
  }
  if (c.kind == Cmd::ExpectNoMessage) {
    detail = "expected none, found " + std::to_string(sent);
    return sent == 0;
  }
  bool holds = CountHolds(c, sent, detail);
  if (withOthers) detail += " (and " + std::to_string(withOthers) + " with another argument)";
  return holds;
}

bool ScenarioContext::CheckMixer(const ScenarioCommand& c, std::string& detail) {
  std::string why;
  AudioMixer* mixer = FindMixerParameter(*engine_, c.asset, c.name, why);
  if (!mixer) return detail = why, false;
  float found = 0;
  mixer->GetFloat(c.name, found);
  Value expected(c.args[0].number);
  Comparison cmp = CompareValues(TypeDesc{Kind::Float}, Value(found), c.op, expected, false);
  detail = std::string("expected ") + CompareOpText(c.op) + " " + expected.ToString() + ", found " +
           Value(found).ToString();
  return cmp.holds;
}

bool ScenarioContext::CheckShake(const ScenarioCommand& c, std::string& detail) {
  auto* record = engine_->FindSystem<ShakeRecord>();
  if (!record) return detail = "not available yet (no engine part records camera shakes)", false;
  // The order is magnitude, roughness, fade in, fade out, and `got` below must list its members in
  // the same order, since the two are compared by index.
  float want[4];
  for (int i = 0; i < 4; ++i)
    want[i] = static_cast<float>(c.args[i].number);
  size_t found = 0;
  for (const ShakeRecord::Shake& s : record->started) {
    const float got[4] = {s.magnitude, s.roughness, s.fadeIn, s.fadeOut};
    bool same = true;
    for (int i = 0; i < 4; ++i)
      same = same && std::fabs(got[i] - want[i]) <= kScenarioTolerance;
    // Adds 1 only if all four numbers are within the tolerance; one that is further off leaves the
    // shake out.
    found += same;
  }
  bool holds = CountHolds(c, found, detail);
  detail += " of " + std::to_string(record->started.size()) + " shake(s) started";
  return holds;
}

// Finds the material by name in the asset store, not through a renderer, so a renderer's own copy
// is not what is asked for here.
bool ScenarioContext::CheckMaterial(const ScenarioCommand& c, std::string& detail) {
  auto* material = AssetStore::Of(*engine_).Find<Material>("material", c.asset);
  if (!material) return detail = "the loaded scene has no material " + Quote(c.asset), false;
  return CheckFieldAt(FieldPlace{material, &material->type(), false}, c, detail);
}

bool ScenarioContext::CheckShown(const ScenarioCommand& c, std::string& detail) {
  const AdNetworks& networks = AdNetworks::Of(*engine_);
  // The network name must be one AdNetworkNamed knows, since its result is dereferenced. The total
  // in the detail is not narrowed to this network or placement.
  const size_t found = networks.ShownCount(*AdNetworkNamed(c.asset), c.name, AdKindNamed(c.adKind));
  bool holds = CountHolds(c, found, detail);
  detail += " of " + std::to_string(networks.shown().size()) + " ad(s) shown";
  return holds;
}

// Compares whole addresses unless `containing` is set, when the text may stand anywhere in the
// address. A failed check also shows the last address opened, which often tells a wrong address
// from none.
bool ScenarioContext::CheckOpened(const ScenarioCommand& c, std::string& detail) {
  const std::vector<std::string>& opened = application_.opened();
  size_t found = 0;
  for (const std::string& address : opened)
    found += c.containing ? address.find(c.name) != std::string::npos : address == c.name;
  bool holds = CountHolds(c, found, detail);
  detail += " of " + std::to_string(opened.size()) + " address(es) opened";
  if (!holds && !opened.empty()) detail += ", the last " + Quote(opened.back());
  return holds;
}

// Runs one check and reports it. The return value is true even when the check fails, because
// Execute passes it on as "carry on with the scenario"; the outcome goes to Report instead.
bool ScenarioContext::Check(const ScenarioCommand& c) {
  std::string detail;
  bool holds = false;
  switch (c.kind) {
    case Cmd::ExpectField:
      holds = CheckField(c, detail);
      break;
    case Cmd::ExpectActive:
    case Cmd::ExpectInactive: {
      ResolvedRef r = Resolve(c.path);
      // An object that cannot be found fails both forms: missing does not count as inactive.
      if (!r.ok()) {
        detail = r.error;
        break;
      }
      bool want = c.kind == Cmd::ExpectActive;
      holds = r.object->activeSelf() == want;
      detail = std::string("expected ") + (want ? "active" : "inactive") + ", found " +
               (r.object->activeSelf() ? "active" : "inactive");
      break;
    }
    case Cmd::ExpectExists:
    case Cmd::ExpectGone: {
      ResolvedRef r = Resolve(c.path);
      if (!c.path.typeName.empty() && !r.type) {
        // A misspelt class names nothing that could be gone: the check itself is wrong.
        detail = r.error;
        break;
      }
      // Unlike in the other checks, a path that does not resolve is no early failure here, as that
      // is just what `gone` hopes for. The resolve error then becomes part of the detail.
      bool exists = r.ok() && r.target;
      holds = exists == (c.kind == Cmd::ExpectExists);
      detail = exists ? "found " + DescribeObject(r.target->id()) : "found nothing: " + r.error;
      break;
    }
    case Cmd::ExpectEvent:
      holds = CountHolds(c, analytics_.Count(c.name), detail);
      break;
    case Cmd::ExpectNoEvent: {
      size_t n = analytics_.Count(c.name);
      holds = n == 0;
      detail = "expected none, found " + std::to_string(n);
      break;
    }
    case Cmd::ExpectLog:
      holds = CountHolds(c, log_.Count(c.name), detail);
      break;
    case Cmd::ExpectPlayed:
      // Without the hook there is no count to trust, so the check fails outright. Taking it as 0
      // would let `played CLIP == 0` hold with nothing listening.
      if (!ScenarioCommands::PlayedHook()) {
        detail = "not available yet (no audio part reports played clips)";
        break;
      }
      holds = CountHolds(c, static_cast<size_t>(PlayedCount(c.name)), detail);
      break;
    case Cmd::ExpectPref:
      holds = CheckPref(c, detail);
      break;
    case Cmd::ExpectTimescale: {
      Value found(engine_->time().timeScale), expected(c.args[0].number);
      Comparison cmp = CompareValues(TypeDesc{Kind::Float}, found, c.op, expected, c.exactly);
      holds = cmp.holds;
      detail = std::string("expected ") + CompareOpText(c.op) + " " + expected.ToString() + ", found " +
               found.ToString();
      break;
    }
    case Cmd::ExpectResult:
      holds = CheckResult(c, detail);
      break;
    case Cmd::ExpectMessage:
    case Cmd::ExpectNoMessage:
      holds = CheckMessage(c, detail);
      break;
    case Cmd::ExpectMixer:
      holds = CheckMixer(c, detail);
      break;
    case Cmd::ExpectShake:
      holds = CheckShake(c, detail);
      break;
    case Cmd::ExpectMaterial:
      holds = CheckMaterial(c, detail);
      break;
    case Cmd::ExpectShown:
      holds = CheckShown(c, detail);
      break;
    case Cmd::ExpectOpened:
      holds = CheckOpened(c, detail);
      break;
    case Cmd::ExpectQuit:
    case Cmd::ExpectNoQuit: {
      const bool quit = application_.quitRequested();
      holds = quit == (c.kind == Cmd::ExpectQuit);
      detail = quit ? "the game asked to quit" : "the game never asked to quit";
      break;
    }
    case Cmd::ExpectScene:
      holds = engine_->sceneName() == c.name;
      detail = "expected " + Quote(c.name) + ", found " +
               (engine_->sceneName().empty() ? std::string("no scene") : Quote(engine_->sceneName()));
      break;
    default:
      detail = "not a check";
      break;
  }
  // Every case leaves by break, including those that give up early with `holds` still false, so
  // each check is reported exactly once.
  Report(c, holds, detail);
  return true;
}

}  // namespace qh
