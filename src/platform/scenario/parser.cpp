/*
 * Turns script text into ScenarioCommand records and checks the form of each line before anything
 * runs. ParseScenario cuts the text at newlines and gives each line to ParseScenarioLine, which
 * handles `scene` itself and passes the tokens of other lines to ParseCommand. From there `expect`
 * goes on to ParseExpect, and `repeat` calls ParseScenarioLine again for its body. Args is the
 * cursor they share: its readers fill in a value and step on, or put a reason in the common error
 * string and return false, so calls chain with &&. A non-empty error marks a bad line, while no
 * command and no error means there was nothing to parse.
 */
#include "platform/scenario/parser.h"

#include <limits>

#include "platform/scenario/extensions.h"
#include "platform/scenario/text_match.h"
#include "platform/scenario/values.h"

namespace qh {

// Gives the spelling a script uses, so the six symbols read back through OpOf. "matches" does not,
// because it is a word and Args::Op picks it out itself. The "?" is reached only by a value
// outside the enum.
const char* CompareOpText(CompareOp op) {
  switch (op) {
    case CompareOp::Eq:
      return "==";
    case CompareOp::Ne:
      return "!=";
    case CompareOp::Lt:
      return "<";
    case CompareOp::Le:
      return "<=";
    case CompareOp::Gt:
      return ">";
    case CompareOp::Ge:
      return ">=";
    case CompareOp::Matches:
      return "matches";
  }
  return "?";
}

namespace {

using Cmd = ScenarioCommand::Kind;

// '\r' counts as space because ParseScenario cuts at '\n' alone, so Trim has to drop the '\r' of a
// Windows line ending.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// The result is a view into the same text, so it must not outlive it. A line of nothing but spaces
// gives an empty view.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back()))
    s.remove_suffix(1);
  return s;
}

// What follows the first `words` space-separated chunks of the line.
std::string_view RestAfter(std::string_view line, int words) {
  // Each round skips spaces, then one chunk, so "repeat 3 step 2" with 2 words leaves "step 2".
  // With too few chunks `i` stops at the end and the result is empty. Quotes mean nothing here, so
  // the skipped chunks must not be strings with spaces.
  size_t i = 0;
  for (int w = 0; w < words; ++w) {
    while (i < line.size() && IsSpace(line[i]))
      ++i;
    while (i < line.size() && !IsSpace(line[i]))
      ++i;
  }
  return Trim(line.substr(i));
}

// The line without its comment, for reports. The tokeniser has already told comments from references.
std::string WithoutComment(std::string_view line) {
  bool inString = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '#' &&
               (Trim(line.substr(0, i)).empty() || i + 1 >= line.size() || IsSpace(line[i + 1]))) {
      // A '#' opens a comment when only space comes before it, or when a space or the end of the
      // line follows it. So `use #door # open it` is cut to `use #door`, where the first '#'
      // belongs to a reference.
      return std::string(Trim(line.substr(0, i)));
    }
  }
  return std::string(Trim(line));
}

// Args::Op dereferences this result without a test, so each text the tokeniser marks as an
// Operator has to be listed here.
std::optional<CompareOp> OpOf(const std::string& s) {
  if (s == "==") return CompareOp::Eq;
  if (s == "!=") return CompareOp::Ne;
  if (s == "<") return CompareOp::Lt;
  if (s == "<=") return CompareOp::Le;
  if (s == ">") return CompareOp::Gt;
  if (s == ">=") return CompareOp::Ge;
  return std::nullopt;
}

// Reads a command's arguments in order; the first problem is kept with the command's usage.
class Args {
 public:
  // `start` is how many tokens the caller has already dealt with: 1 after the verb, 2 after
  // `expect` and its check word. Tokens and error are held by reference and must outlive this
  // object, while the usage text is copied.
  Args(const std::vector<Token>& tokens, size_t start, std::string usage, std::string& error)
      : t_(tokens), i_(start), usage_(std::move(usage)), error_(error) {}

  bool More() const { return i_ < t_.size(); }
  // Null at the end of the line, so the readers test the pointer before they look at the kind.
  const Token* Peek() const { return More() ? &t_[i_] : nullptr; }
  size_t Index() const { return i_; }
  void Skip() { ++i_; }

  // Returns false every time, so a reader can report and leave in one statement. A later failure
  // never replaces the first, which means the error must be empty when parsing of a line begins.
  bool Fail(const std::string& why) {
    if (error_.empty()) error_ = why + " (usage: " + usage_ + ")";
    return false;
  }
  // Tells a token of the wrong kind, which it describes, from a line that ended too soon.
  bool Missing(const std::string& what) {
    return More() ? Fail(what + " expected, found " + t_[i_].Describe()) : Fail(what + " missing");
  }

  // An object path; with `needType` a ":Type" must be named (or static:Type when `allowStatic`).
  bool Path(RefPath& out, bool needType, bool allowStatic = false) {
    // `out` and the cursor change only once all the checks have passed.
    const Token* t = Peek();
    if (!t || t->kind != TokenKind::Ref) return Missing("a reference (#path)");
    const RefPath& p = t->ref;
    if (p.kind == RefPath::Kind::None) return Fail("\"none\" names no object");
    if (p.kind == RefPath::Kind::Asset) return Fail(p.text + " is an asset, not an object");
    if (p.kind == RefPath::Kind::Static && !allowStatic)
      return Fail(p.text + ": static:Type has no object here");
    if (needType && p.typeName.empty()) return Fail(p.text + ": a class must be named (#path:Type)");
    out = p;
    ++i_;
    return true;
  }

  bool Number(double& out, const std::string& what) {
    const Token* t = Peek();
    if (!t || t->kind != TokenKind::Number) return Missing(what);
    out = t->number;
    ++i_;
    return true;
  }

  // Both bounds are included. They are compared as doubles before the cast, because converting a
  // double that long long cannot hold is undefined behaviour.
  bool Integer(long long& out, const std::string& what, long long lo, long long hi) {
    const Token* t = Peek();
    if (!t || t->kind != TokenKind::Number || !t->isInteger) return Missing(what + " (a whole number)");
    if (t->number < static_cast<double>(lo) || t->number > static_cast<double>(hi))
      return Fail(what + " " + t->text + " is out of range " + std::to_string(lo) + ".." +
                  std::to_string(hi));
    out = static_cast<long long>(t->number);
    ++i_;
    return true;
  }

  // A bare word or a quoted string.
  bool Name(std::string& out, const std::string& what) {
    const Token* t = Peek();
    if (!t || (t->kind != TokenKind::Word && t->kind != TokenKind::String)) return Missing(what);
    out = t->text;
    ++i_;
    return true;
  }

  bool Quoted(std::string& out, const std::string& what) {
    const Token* t = Peek();
    if (!t || t->kind != TokenKind::String) return Missing(what + " (a \"quoted string\")");
    out = t->text;
    ++i_;
    return true;
  }

  bool Word(std::string& out, const std::string& what) {
    const Token* t = Peek();
    if (!t || t->kind != TokenKind::Word) return Missing(what);
    out = t->text;
    ++i_;
    return true;
  }

  // "matches" arrives as a Word, not an Operator, so it is tested first, and only where the caller
  // allows patterns. Elsewhere it ends in the message that lists the six symbols.
  bool Op(CompareOp& out, bool allowMatches = false) {
    const Token* t = Peek();
    if (allowMatches && t && t->kind == TokenKind::Word && t->text == "matches") {
      out = CompareOp::Matches;
      ++i_;
      return true;
    }
    if (!t || t->kind != TokenKind::Operator)
      return Missing(allowMatches ? "a comparison (== != < <= > >= matches)"
                                  : "a comparison (== != < <= > >=)");
    out = *OpOf(t->text);
    ++i_;
    return true;
  }

  // Copies the whole token, kind included, so later code can still tell 5 from "5". Only an
  // operator or the end of the line is refused; callers that need a certain kind check it
  // themselves.
  bool Value(Token& out, const std::string& what) {
    const Token* t = Peek();
    if (!t || t->kind == TokenKind::Operator) return Missing(what);
    out = *t;
    ++i_;
    return true;
  }

  // Takes a point either as one list token of three numbers, which moves the cursor once, or as
  // three separate number tokens, which moves it three times. Both are narrowed to float.
  bool Point(Vec3& out) {
    const Token* t = Peek();
    if (t && t->kind == TokenKind::List) {
      if (t->items.size() != 3)
        return Fail("a point needs 3 numbers, " + t->text + " has " + std::to_string(t->items.size()));
      float xyz[3];
      for (int k = 0; k < 3; ++k) {
        if (t->items[k].kind != TokenKind::Number)
          return Fail("a point holds numbers, not " + t->items[k].Describe());
        xyz[k] = static_cast<float>(t->items[k].number);
      }
      out = {xyz[0], xyz[1], xyz[2]};
      ++i_;
      return true;
    }
    // The chain stops at the first missing coordinate, so the message names X, Y or Z.
    double x = 0, y = 0, z = 0;
    if (!Number(x, "X") || !Number(y, "Y") || !Number(z, "Z")) return false;
    out = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    return true;
  }

  // Steps past the word only if it is next and unquoted, so "exactly" in quotes is not taken for
  // the keyword. A miss sets no error and leaves the cursor alone, which lets callers try one word
  // after another.
  bool Optional(const char* word) {
    const Token* t = Peek();
    if (t && t->kind == TokenKind::Word && t->text == word) return ++i_, true;
    return false;
  }

  // Without this last call, extra words at the end of a line would be silently ignored.
  bool End() {
    if (More()) return Fail("unexpected " + t_[i_].Describe());
    return true;
  }

 private:
  const std::vector<Token>& t_;
  size_t i_;
  std::string usage_;
  std::string& error_;
};

// "floors[1].volume" is the field "floors" and the steps after it; a last step that is a vector's component
// is also kept in `component`.
bool FieldPath(Args& a, std::string& field, std::vector<FieldStep>& steps) {
  // The whole path is one Word token, dots and brackets included. The reason from ParseFieldPath
  // goes through Fail so that the usage is added to it.
  std::string word, why;
  if (!a.Word(word, "a field name")) return false;
  if (!ParseFieldPath(word, field, steps, why)) return a.Fail(why);
  return true;
}

// `position.y` sets the component to "y" and keeps that step in `steps` as well. `floors[1]` ends
// in an index and a plain `x` has no steps, so neither sets a component.
bool FieldOf(Args& a, ScenarioCommand& c) {
  if (!FieldPath(a, c.name, c.steps)) return false;
  if (!c.steps.empty() && !c.steps.back().index && IsVectorComponentName(c.steps.back().name))
    c.component = c.steps.back().name;
  return true;
}

// The VALUE of a field or pref check: a literal, `pref KEY` or `field PATH:Type FIELD`; after `matches`, a
// quoted pattern.
bool CheckedValue(Args& a, ScenarioCommand& c, Token& literal) {
  if (c.op == CompareOp::Matches) {
    if (!a.Quoted(literal.text, "the pattern")) return false;
    // Quoted hands over only the text, so the kind is set by hand. The pattern is then tried at
    // once, which makes a malformed one a parse error instead of a surprise during the run.
    literal.kind = TokenKind::String;
    std::string why = PatternError(literal.text);
    return why.empty() || a.Fail("the pattern \"" + literal.text + "\" is not a regular expression: " + why);
  }
  using Other = ScenarioCommand::OtherValue::Kind;
  // An unquoted `pref` or `field` is read as a source to compare with, so a value spelled that way
  // needs quotes. In both cases `literal` stays as the caller made it.
  if (a.Optional("pref")) {
    c.other.kind = Other::Pref;
    return a.Name(c.other.key, "the setting's key");
  }
  if (a.Optional("field")) {
    c.other.kind = Other::Field;
    return a.Path(c.other.path, true, true) && FieldPath(a, c.other.field, c.other.steps);
  }
  return a.Value(literal, "a value");
}

// The network and placement of the ad commands; a placement is a word or a "quoted" name (a zone id that
// starts with a digit is written in quotes).
bool AdPlacement(Args& a, ScenarioCommand& c) {
  std::string network;
  if (!a.Word(network, "the network (engine, adcolony or chartboost)")) return false;
  if (network != "engine" && network != "adcolony" && network != "chartboost")
    return a.Fail("unknown ad network \"" + network + "\" (engine, adcolony or chartboost)");
  // The network is kept in `asset` and the placement in `name`, for both `ads` and `expect shown`.
  c.asset = network;
  return a.Name(c.name, "the placement, zone or location");
}

// False only means that no kind was written; it is not an error, and `adKind` keeps its default.
bool OptionalAdKind(Args& a, ScenarioCommand& c) {
  for (const char* kind : {"interstitial", "rewarded"})
    if (a.Optional(kind)) return c.adKind = kind, true;
  return false;
}

bool ParseExpect(const std::vector<Token>& t, ScenarioCommand& c, std::string& error) {
  const Token* what = t.size() > 1 ? &t[1] : nullptr;
  // Stays empty when the second token is missing or is not a bare word. A field check starts with
  // a reference, so it passes the named checks below and reaches the end of the function.
  std::string word = what && what->kind == TokenKind::Word ? what->text : "";
  auto usage = [&](const char* u) { return Args(t, 2, u, error); };
  if (word == "active" || word == "inactive" || word == "exists" || word == "gone") {
    bool typed = word == "exists" || word == "gone";
    Args a = usage(typed ? "expect exists|gone PATH[:Type]" : "expect active|inactive PATH");
    c.kind = word == "active"     ? Cmd::ExpectActive
             : word == "inactive" ? Cmd::ExpectInactive
             : word == "exists"   ? Cmd::ExpectExists
                                  : Cmd::ExpectGone;
    return a.Path(c.path, false) && a.End();
  }
  // Reads the optional count that closes many checks, and the end of the line with it. `expect log
  // "x"` leaves `n` alone, `expect log "x" 2` sets it to 2, and `expect log "x" >= 2` also sets
  // `op` and `countCompared`, which tells a written comparison from a plain count.
  auto optionalTimes = [&](Args& a) {
    if (!a.More()) return true;
    if (a.Peek()->kind == TokenKind::Operator) {
      c.countCompared = true;
      if (!a.Op(c.op)) return false;
    }
    long long n;
    if (!a.Integer(n, "N", 0, std::numeric_limits<int>::max())) return false;
    c.n = n;
    return a.End();
  };
  if (word == "event") {
    Args a = usage("expect event \"NAME\" [N]");
    c.kind = Cmd::ExpectEvent;
    return a.Quoted(c.name, "the event's name") && optionalTimes(a);
  }
  if (word == "no") {
    Args a = usage("expect no event \"NAME\" | expect no message PATH \"NAME\" | expect no quit");
    if (a.Optional("quit")) {
      c.kind = Cmd::ExpectNoQuit;
      return a.End();
    }
    if (a.Optional("message")) {
      c.kind = Cmd::ExpectNoMessage;
      return a.Path(c.path, false) && a.Quoted(c.name, "the message") && a.End();
    }
    c.kind = Cmd::ExpectNoEvent;
    // `quit` and `message` have been tried by now, so `event` is the one word left that may follow
    // `no`.
    if (!a.Optional("event")) return a.Missing("\"event\"");
    return a.Quoted(c.name, "the event's name") && a.End();
  }
  if (word == "message") {
    Args a = usage("expect message PATH \"NAME\" [with ARG] [N]");
    c.kind = Cmd::ExpectMessage;
    if (!a.Path(c.path, false) || !a.Quoted(c.name, "the message")) return false;
    if (a.Optional("with")) {
      Token v;
      if (!a.Value(v, "the argument")) return false;
      c.with = true;
      c.args.push_back(std::move(v));
    }
    return optionalTimes(a);
  }
  if (word == "result") {
    Args a = usage("expect result OP VALUE [exactly]");
    c.kind = Cmd::ExpectResult;
    Token v;
    if (!a.Op(c.op) || !a.Value(v, "a value")) return false;
    c.args.push_back(std::move(v));
    c.exactly = a.Optional("exactly");
    return a.End();
  }
  if (word == "mixer") {
    Args a = usage("expect mixer NAME PARAMETER OP VALUE");
    c.kind = Cmd::ExpectMixer;
    Token v;
    if (!a.Name(c.asset, "the mixer's name") || !a.Name(c.name, "the parameter") || !a.Op(c.op)) return false;
    // The kind is checked before Value is called, because Value would also take a word, a string
    // or a reference.
    if (!a.Peek() || a.Peek()->kind != TokenKind::Number) return a.Missing("a number");
    a.Value(v, "a number");
    c.args.push_back(std::move(v));
    return a.End();
  }
  if (word == "shake") {
    Args a = usage("expect shake MAGNITUDE ROUGHNESS FADEIN FADEOUT [N]");
    c.kind = Cmd::ExpectShake;
    static const char* kWhat[] = {"MAGNITUDE", "ROUGHNESS", "FADEIN", "FADEOUT"};
    // The four numbers go into `args` in this order, so they can be told apart only by position, 0
    // for MAGNITUDE to 3 for FADEOUT.
    for (const char* number : kWhat) {
      if (!a.Peek() || a.Peek()->kind != TokenKind::Number) return a.Missing(number);
      Token v;
      a.Value(v, number);
      c.args.push_back(std::move(v));
    }
    return optionalTimes(a);
  }
  if (word == "material") {
    Args a = usage("expect material NAME FIELD OP VALUE [exactly]");
    c.kind = Cmd::ExpectMaterial;
    Token v;
    if (!a.Name(c.asset, "the material's name") || !FieldOf(a, c) || !a.Op(c.op) || !a.Value(v, "a value"))
      return false;
    c.args.push_back(std::move(v));
    c.exactly = a.Optional("exactly");
    return a.End();
  }
  if (word == "shown") {
    Args a = usage("expect shown NETWORK PLACEMENT [KIND] [N]");
    c.kind = Cmd::ExpectShown;
    if (!AdPlacement(a, c)) return false;
    OptionalAdKind(a, c);
    return optionalTimes(a);
  }
  if (word == "opened") {
    Args a = usage("expect opened \"ADDRESS\" [N] | expect opened containing \"TEXT\" [N]");
    c.kind = Cmd::ExpectOpened;
    c.containing = a.Optional("containing");
    return a.Quoted(c.name, c.containing ? "the text" : "the address") && optionalTimes(a);
  }
  if (word == "quit") {
    c.kind = Cmd::ExpectQuit;
    return usage("expect quit").End();
  }
  if (word == "log") {
    Args a = usage("expect log \"LINE\" [N]");
    c.kind = Cmd::ExpectLog;
    return a.Quoted(c.name, "the log line") && optionalTimes(a);
  }
  if (word == "played") {
    Args a = usage("expect played CLIP [N]");
    c.kind = Cmd::ExpectPlayed;
    return a.Name(c.name, "the clip's name") && optionalTimes(a);
  }
  if (word == "pref") {
    Args a = usage("expect pref KEY OP VALUE");
    c.kind = Cmd::ExpectPref;
    Token v;
    if (!a.Name(c.name, "the setting's key") || !a.Op(c.op, true)) return false;
    // Only a bare word can begin `pref KEY` or `field PATH:Type FIELD`, so words and patterns go
    // through CheckedValue, while numbers and strings are read directly.
    if (c.op == CompareOp::Matches || (a.Peek() && a.Peek()->kind == TokenKind::Word)) {
      if (!CheckedValue(a, c, v)) return false;
      // A value from another source is not known yet, so the integer-or-string test below is
      // skipped. The token is still pushed, which leaves `args` with one entry in either case.
      if (c.other.kind != ScenarioCommand::OtherValue::Kind::None || c.op == CompareOp::Matches) {
        c.args.push_back(std::move(v));
        return a.End();
      }
    } else if (!a.Value(v, "an integer or a \"quoted string\"")) {
      return false;
    }
    // A bare word that named no other source gets this far and is refused: `expect pref lives ==
    // full` fails, `== "full"` passes.
    if (!(v.kind == TokenKind::String || FitsInt(v)))
      return a.Fail("a stored setting is an integer or a \"quoted string\", not " + v.Describe());
    c.args.push_back(std::move(v));
    return a.End();
  }
  if (word == "timescale") {
    Args a = usage("expect timescale OP VALUE [exactly]");
    c.kind = Cmd::ExpectTimescale;
    Token v;
    if (!a.Op(c.op)) return false;
    if (!a.Peek() || a.Peek()->kind != TokenKind::Number) return a.Missing("a number");
    a.Value(v, "a number");
    c.args.push_back(std::move(v));
    c.exactly = a.Optional("exactly");
    return a.End();
  }
  if (word == "scene") {
    Args a = usage("expect scene \"NAME\"");
    c.kind = Cmd::ExpectScene;
    return a.Name(c.name, "the scene's name") && a.End();
  }
  // Starts at 1, not 2, because here the second token is the path itself and not the name of a
  // check.
  Args a(t, 1, "expect PATH:Type FIELD OP VALUE [exactly] | expect PATH:Type FIELD count OP N", error);
  if (!word.empty())
    return a.Fail(
        "unknown check \"expect " + word +
        "\" (known: a field, active, inactive, exists, gone, event, no event, log, played, pref, "
        "timescale, scene, result, message, no message, mixer, shake, material, shown, opened, quit, "
        "no quit)");
  c.kind = Cmd::ExpectField;
  if (!a.Path(c.path, true, true) || !FieldOf(a, c)) return false;
  // `count` has to be read before the operator, since it decides what may follow: no `matches`,
  // and a whole number as the literal, as in `floors count == 3`.
  c.count = a.Optional("count");
  if (c.count && !c.component.empty()) return a.Fail("count applies to a list field, not to ." + c.component);
  Token v;
  if (!a.Op(c.op, !c.count) || !CheckedValue(a, c, v)) return false;
  if (c.count && !(v.kind == TokenKind::Number && v.isInteger))
    return a.Fail("count compares with a whole number, not " + v.Describe());
  c.args.push_back(std::move(v));
  c.exactly = a.Optional("exactly");
  return a.End();
}

// Keeps all tokens after the verb in `args` as well as the name. They are copied before End is
// checked, which does no harm because a failed line's command is dropped.
bool ParseButton(const std::vector<Token>& t, ScenarioCommand& c, std::string& error, const char* usage) {
  Args a(t, 1, usage, error);
  if (!a.Name(c.name, "a button or key name")) return false;
  c.args.assign(t.begin() + 1, t.end());
  return a.End();
}

// Needs at least one token, which ParseScenarioLine makes sure of. `line` is read only by
// `repeat`, which takes its body from the text and not from the tokens.
bool ParseCommand(std::string_view line, const std::vector<Token>& t, ScenarioCommand& c,
                  std::string& error) {
  if (t[0].kind != TokenKind::Word) {
    error = "a line starts with a command, not " + t[0].Describe();
    return false;
  }
  const std::string& verb = t[0].text;
  c.verb = verb;
  if (verb == "restart") {
    c.kind = Cmd::Restart;
    return Args(t, 1, "restart", error).End();
  }
  if (verb == "seed") {
    Args a(t, 1, "seed N", error);
    c.kind = Cmd::Seed;
    long long n;
    if (!a.Integer(n, "N", 0, std::numeric_limits<uint32_t>::max())) return false;
    c.n = n;
    return a.End();
  }
  if (verb == "frame") {
    Args a(t, 1, "frame SECONDS", error);
    c.kind = Cmd::Frame;
    if (!a.Number(c.number, "SECONDS")) return false;
    // Written as "not above 0" so that a NaN is refused too, which `<= 0` would let through.
    if (!(c.number > 0)) return a.Fail("a frame lasts more than 0 seconds");
    return a.End();
  }
  if (verb == "step") {
    Args a(t, 1, "step [N]", error);
    c.kind = Cmd::Step;
    // A bare `step` means one. An explicit 0 is accepted.
    c.n = 1;
    if (a.More()) {
      long long n;
      if (!a.Integer(n, "N", 0, 100'000'000)) return false;
      c.n = n;
    }
    return a.End();
  }
  if (verb == "wait") {
    Args a(t, 1, "wait SECONDS", error);
    c.kind = Cmd::Wait;
    if (!a.Number(c.number, "SECONDS")) return false;
    if (c.number < 0) return a.Fail("cannot wait a negative time");
    return a.End();
  }
  if (verb == "teleport") {
    Args a(t, 1, "teleport PATH X Y Z", error);
    c.kind = Cmd::Teleport;
    return a.Path(c.path, false) && a.Point(c.point) && a.End();
  }
  if (verb == "walk") {
    Args a(t, 1, "walk PATH X Y Z [SPEED]", error);
    c.kind = Cmd::Walk;
    // The speed used when none is written.
    c.number = 3;
    if (!a.Path(c.path, false) || !a.Point(c.point)) return false;
    if (a.More()) {
      if (!a.Number(c.number, "SPEED")) return false;
      if (!(c.number > 0)) return a.Fail("SPEED must be above 0");
    }
    return a.End();
  }
  if (verb == "call") {
    Args a(t, 1, "call PATH:Type|static:Type OPERATION [ARG...]", error);
    c.kind = Cmd::Call;
    if (!a.Path(c.path, true, true) || !a.Word(c.name, "the operation's name")) return false;
    // Takes arguments until the tokens run out, so no End is needed. A stray operator still fails
    // in Value.
    while (a.More()) {
      Token v;
      if (!a.Value(v, "an argument")) return false;
      c.args.push_back(std::move(v));
    }
    return true;
  }
  if (verb == "send") {
    Args a(t, 1, "send PATH MESSAGE [ARG]", error);
    c.kind = Cmd::Send;
    if (!a.Path(c.path, false) || !a.Word(c.name, "the message")) return false;
    if (a.More()) {
      Token v;
      if (!a.Value(v, "an argument")) return false;
      c.args.push_back(std::move(v));
    }
    return a.End();
  }
  if (verb == "set") {
    Args a(t, 1, "set PATH:Type FIELD VALUE", error);
    c.kind = Cmd::Set;
    Token v;
    if (!a.Path(c.path, true, true) || !FieldOf(a, c) || !a.Value(v, "a value")) return false;
    c.args.push_back(std::move(v));
    return a.End();
  }
  if (verb == "pref") {
    Args a(t, 1, "pref set KEY VALUE", error);
    c.kind = Cmd::PrefSet;
    if (!a.Optional("set")) return a.Missing("\"set\"");
    Token v;
    if (!a.Name(c.name, "the setting's key") || !a.Value(v, "an integer or a \"quoted string\""))
      return false;
    if (!(v.kind == TokenKind::String || FitsInt(v)))
      return a.Fail("a stored setting is an integer or a \"quoted string\", not " + v.Describe());
    c.args.push_back(std::move(v));
    return a.End();
  }
  if (verb == "repeat") {
    Args a(t, 1, "repeat N COMMAND...", error);
    c.kind = Cmd::Repeat;
    long long n;
    if (!a.Integer(n, "N", 0, 100'000'000)) return false;
    c.n = n;
    if (!a.More()) return a.Missing("a command to repeat");
    std::string inner;
    // The body is parsed as a line of its own with the same line number, so `scene` and a further
    // `repeat` work inside it: `repeat 3 repeat 2 step` gives a body with n = 2 whose own body is
    // `step`.
    auto body = ParseScenarioLine(RestAfter(line, 2), c.line, inner);
    if (!body) {
      // The inner error is passed on as it is, without Fail, so the usage of `repeat` is not added
      // to a mistake in the inner command.
      error = inner.empty() ? "nothing to repeat" : inner;
      return false;
    }
    // A command cannot hold another by value, so the body sits behind a pointer, and copies of the
    // command share it.
    c.body = std::make_shared<ScenarioCommand>(std::move(*body));
    return true;
  }
  if (verb == "expect") return ParseExpect(t, c, error);
  if (verb == "online") {
    Args a(t, 1, "online yes|no|silent", error);
    c.kind = Cmd::Online;
    if (!a.Word(c.name, "yes, no or silent")) return false;
    if (c.name != "yes" && c.name != "no" && c.name != "silent")
      return a.Fail("\"" + c.name + "\" is not yes, no or silent");
    return a.End();
  }
  if (verb == "today") {
    Args a(t, 1, "today DAY", error);
    c.kind = Cmd::Today;
    long long day;
    if (!a.Integer(day, "DAY", 1, 366)) return false;
    c.n = day;
    return a.End();
  }
  if (verb == "timescale") {
    Args a(t, 1, "timescale VALUE", error);
    c.kind = Cmd::Timescale;
    if (!a.Number(c.number, "VALUE")) return false;
    if (!(c.number >= 0)) return a.Fail("the time scale is 0 or more");
    return a.End();
  }

  // The commands of engine parts, shaped here so a script is checked before the part exists.
  c.kind = Cmd::Extension;
  // The joined usage text is a temporary that lives until the call returns, and Args makes its own
  // copy of it.
  if (verb == "hold" || verb == "release" || verb == "tap")
    return ParseButton(t, c, error, (verb + " BUTTON").c_str());
  if (verb == "key") return ParseButton(t, c, error, "key KEY");
  if (verb == "move") {
    Args a(t, 1, "move FORWARD RIGHT SECONDS", error);
    double f = 0, r = 0, s = 0;
    if (!a.Number(f, "FORWARD") || !a.Number(r, "RIGHT") || !a.Number(s, "SECONDS")) return false;
    // The three numbers are read only to check them here; the command carries them on as tokens in
    // `args`.
    if (f < -1 || f > 1 || r < -1 || r > 1) return a.Fail("FORWARD and RIGHT are each from -1 to 1");
    if (s < 0) return a.Fail("SECONDS cannot be negative");
    c.args.assign(t.begin() + 1, t.end());
    return a.End();
  }
  if (verb == "slide") {
    Args a(t, 1, "slide PATH VALUE", error);
    double v = 0;
    if (!a.Path(c.path, false) || !a.Number(v, "VALUE")) return false;
    c.number = v;
    c.args.assign(t.begin() + 1, t.end());
    return a.End();
  }
  if (verb == "mixer") {
    Args a(t, 1, "mixer NAME PARAMETER VALUE", error);
    if (!a.Name(c.asset, "the mixer's name") || !a.Name(c.name, "the parameter") ||
        !a.Number(c.number, "VALUE"))
      return false;
    c.args.assign(t.begin() + 1, t.end());
    return a.End();
  }
  if (verb == "ads") {
    Args a(t, 1, "ads NETWORK PLACEMENT [KIND] STATE", error);
    if (!AdPlacement(a, c)) return false;
    // The kind has to be tried before the state, because both are bare words and it comes first
    // when written.
    const bool kindGiven = OptionalAdKind(a, c);
    std::string state;
    if (!a.Word(state, "the state (fill, nofill, finish, skip or fail)")) return false;
    const bool fill = state == "fill" || state == "nofill";
    if (!fill && state != "finish" && state != "skip" && state != "fail")
      return a.Fail("unknown ad state \"" + state + "\" (fill, nofill, finish, skip or fail)");
    // `fill` and `nofill` go with either kind. The other three states are refused only if
    // `interstitial` was written; with no kind given they pass.
    if (!fill && kindGiven && c.adKind != "rewarded")
      return a.Fail("\"" + state + "\" says how a rewarded video ends, not an interstitial");
    c.args.assign(t.begin() + 1, t.end());
    return a.End();
  }
  if (verb == "look" || verb == "use" || verb == "hit" || verb == "press") {
    Args a(t, 1, verb + " PATH", error);
    if (!a.Path(c.path, false)) return false;
    c.args.assign(t.begin() + 1, t.end());
    return a.End();
  }
  // Looked up last, so a verb handled above wins over a registered command of the same name. The
  // arguments are passed on unchecked, and the command must be registered before the script is
  // parsed.
  if (ScenarioCommands::Find(verb)) {
    c.args.assign(t.begin() + 1, t.end());
    return true;
  }
  error = "unknown command \"" + verb + "\"";
  return false;
}

}  // namespace

std::optional<ScenarioCommand> ParseScenarioLine(std::string_view line, int lineNumber, std::string& error) {
  // Callers tell a bad line from a blank one by this string, so nothing from an earlier line may
  // remain in it.
  error.clear();
  ScenarioCommand c;
  c.line = lineNumber;
  // A scene file's path is taken as written (it may hold '/', '.' and '-'), unless quoted.
  std::string_view trimmed = Trim(line);
  // The word must end here, so `scenes` is not caught and goes on to the ordinary commands.
  if (trimmed.starts_with("scene") && (trimmed.size() == 5 || IsSpace(trimmed[5]))) {
    std::string text = WithoutComment(line);
    std::string_view rest = RestAfter(text, 1);
    c.kind = Cmd::Scene;
    c.verb = "scene";
    // Copied, not moved, because `rest` is a view into `text` and is still read below.
    c.text = text;
    if (!rest.empty() && rest.front() == '"') {
      auto tokens = TokenizeLine(rest, error);
      if (!error.empty()) return std::nullopt;
      // The quoted path has to be the only token, so `scene "a b" c` is refused.
      if (tokens.size() != 1) {
        error = "unexpected text after the scene file (usage: scene FILE)";
        return std::nullopt;
      }
      c.name = tokens[0].text;
    } else {
      // An unquoted path does not go through TokenizeLine, so its encoding is checked here.
      if (!IsValidUtf8(rest)) {
        error = "the line is not valid UTF-8";
        return std::nullopt;
      }
      c.name = std::string(rest);
      if (c.name.find_first_of(" \t") != std::string::npos) {
        error = "a scene file with spaces in its path is written in quotes (usage: scene FILE)";
        return std::nullopt;
      }
    }
    // Catches both a bare `scene` and `scene ""`.
    if (c.name.empty()) {
      error = "the scene file is missing (usage: scene FILE)";
      return std::nullopt;
    }
    return c;
  }
  auto tokens = TokenizeLine(line, error);
  if (!error.empty()) return std::nullopt;
  // The error was tested first, so no tokens here means a blank or comment line.
  if (tokens.empty()) return std::nullopt;
  c.text = WithoutComment(line);
  // The first argument is a view into `c.text`, so ParseCommand must not change that field while
  // it still reads the line.
  if (!ParseCommand(c.text, tokens, c, error)) return std::nullopt;
  return c;
}

// A bad line does not stop the reading, so one pass reports the errors of the whole text.
// `commands` may then hold the good lines next to them, and the caller has to ask ok() before
// running any.
ParsedScenario ParseScenario(std::string_view text, const std::string& fileName) {
  ParsedScenario out;
  int lineNumber = 0;
  size_t pos = 0;
  // `<=` lets an empty text, or one that ends in a newline, give one last empty line, which yields
  // neither a command nor an error.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // Blank and comment lines are counted too, so the numbers match the file, starting from 1.
    ++lineNumber;
    std::string error;
    auto command = ParseScenarioLine(line, lineNumber, error);
    if (!error.empty())
      out.errors.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + error);
    else if (command)
      out.commands.push_back(std::move(*command));
    // The last line has no newline to step over, so the loop ends here.
    if (end == text.size()) break;
    pos = end + 1;
  }
  return out;
}

}  // namespace qh
