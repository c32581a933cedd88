// The `expect` lines: each prints ok or FAIL with what was expected and what was found.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/scenario/context.h"
#include "platform/scenario/extensions.h"
#include "platform/scenario/values.h"

namespace qh {

namespace {

using Cmd = ScenarioCommand::Kind;

std::string Quote(const std::string& s) {
  return "\"" + s + "\"";
}

// "at least once" or "exactly N times" of a count, for event, log and played checks.
bool CountHolds(const ScenarioCommand& c, size_t found, std::string& detail) {
  // Without a count in the command one find is enough; with one the number must match, so `exactly
  // 0` holds when nothing was found.
  bool holds = c.n ? found == static_cast<size_t>(*c.n) : found >= 1;
  detail = (c.n ? "expected exactly " + std::to_string(*c.n) : std::string("expected at least 1")) +
           ", found " + std::to_string(found);
  return holds;
}

}  // namespace

// Finds the object and field, then narrows the value to a list's size or one vector component
// before comparing. `found` and `desc` are changed together at each narrowing, because the
// conversion of the expected token, the comparison and the printed text all go by `desc`.
bool ScenarioContext::CheckField(const ScenarioCommand& c, std::string& detail) {
  ResolvedRef r = Resolve(c.path);
  // The comma fills in the reason and returns false in one statement; the early exits below do the
  // same.
  if (!r.ok()) return detail = r.error, false;
  const FieldInfo* field = r.type->FindField(c.name);
  if (!field) return detail = r.type->name() + " has no field " + c.name, false;
  bool isStatic = c.path.kind == RefPath::Kind::Static;
  // A static path has no object to read from, so an instance field has to be refused before the
  // getter is called with null.
  if (isStatic && !field->isStatic)
    return detail = r.type->name() + "." + c.name + " is not a static field", false;
  Value found = field->get(isStatic ? nullptr : static_cast<const void*>(r.target));
  TypeDesc desc = field->desc;
  // A list of 3 becomes the whole number 3, so `count >= 2` compares 3 with 2 and the elements
  // themselves are not looked at.
  if (c.count) {
    auto* list = found.tryAs<ValueList>();
    if (!list) return detail = c.name + " is a " + desc.Name() + ", not a list: count needs a list", false;
    found = Value(static_cast<int>(list->size()));
    desc = TypeDesc{Kind::Int};
  } else if (!c.component.empty()) {
    float x = 0;
    if (!VectorComponent(found, c.component, x))
      return detail = c.name + " (" + desc.Name() + ") has no component ." + c.component, false;
    found = Value(x);
    desc = TypeDesc{Kind::Float};
  }
  // A whole-number field compared with a fraction (count < 2.5) compares as numbers.
  const Token& token = c.args[0];
  // Has to come before ToValue, which converts the token by `desc`: left as Int, the 2.5 would be
  // asked for as a whole number.
  if (desc.kind == Kind::Int && token.kind == TokenKind::Number && !token.isInteger)
    desc = TypeDesc{Kind::Float};
  Value expected;
  std::string error = ToValue(token, &desc, expected);
  if (!error.empty()) return detail = error, false;
  Comparison cmp = CompareValues(desc, found, c.op, expected, c.exactly);
  if (!cmp.error.empty()) return detail = cmp.error, false;
  detail = std::string("expected ") + CompareOpText(c.op) + " " + ShowValue(desc, expected) + ", found " +
           ShowValue(desc, found);
  return cmp.holds;
}

// The kind of the expected token decides how the key is read: a string token reads a string, any
// other an int. `pref set` chooses its setter in the same way, so a value written as "3" in quotes
// is checked in quotes too.
bool ScenarioContext::CheckPref(const ScenarioCommand& c, std::string& detail) {
  const Token& token = c.args[0];
  Value found, expected;
  TypeDesc desc;
  if (token.kind == TokenKind::String) {
    found = Value(settings_->GetString(c.name));
    expected = Value(token.text);
    desc = TypeDesc{Kind::String};
  } else {
    found = Value(settings_->GetInt(c.name));
    expected = Value(static_cast<int>(token.number));
    desc = TypeDesc{Kind::Int};
  }
  // The last argument is fixed at true here, while CheckField and the time scale check pass what
  // the command says.
  Comparison cmp = CompareValues(desc, found, c.op, expected, true);
  if (!cmp.error.empty()) return detail = cmp.error, false;
  // A key that is not set is still read and compared, so the note is what tells a missing key from
  // one that holds the value shown.
  detail = std::string("expected ") + CompareOpText(c.op) + " " + expected.ToString() + ", found " +
           found.ToString() + (settings_->HasKey(c.name) ? "" : " (not set)");
  return cmp.holds;
}

// Turns every outcome into one Report call. `holds` starts false, so a case that breaks early with
// only a detail counts as a failure. It returns true even then, because a failed check does not
// stop the file.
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
      // A path that does not resolve fails both checks, so `inactive` cannot pass on an object
      // that is not there.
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
      // Here a path that does not resolve is an answer and not yet an error: it fails `exists` and
      // satisfies `gone`, apart from the unknown class handled next.
      ResolvedRef r = Resolve(c.path);
      if (!c.path.typeName.empty() && !r.type) {
        // A misspelt class names nothing that could be gone: the check itself is wrong.
        detail = r.error;
        break;
      }
      // The target is tested as well as the result, since the detail below reads its id whenever
      // this is true.
      bool exists = r.ok() && r.target;
      // Compares two truths: for `gone` the right side is false, so a missing object gives false
      // == false and the check holds.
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
      // With no hook nobody reports clips and the count would stay 0, which would let `exactly 0`
      // pass without anything having been watched.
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
    case Cmd::ExpectScene:
      holds = engine_->sceneName() == c.name;
      detail = "expected " + Quote(c.name) + ", found " +
               (engine_->sceneName().empty() ? std::string("no scene") : Quote(engine_->sceneName()));
      break;
    // Execute sends only kinds for which isCheck() is true, so this answers a check kind that has
    // been added without a case here.
    default:
      detail = "not a check";
      break;
  }
  Report(c, holds, detail);
  return true;
}

}  // namespace qh
