/*
 * Feeds lines and short scripts to the tokenizer and the scenario parser and compares what comes
 * back, with no engine and no scene. Kinds flattens a line's tokens, or its error, into one
 * string, so the token tables compare as plain text. One parses a single good line into a
 * ScenarioCommand whose members the tests then read. Bad lines go through ParseScenario as part of
 * a small script, since it is the one that puts the file and line before a message. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/scenario/parser.h"

namespace qh {
namespace {

using Cmd = ScenarioCommand::Kind;

// The kinds of a line's tokens in order, with their texts: "Word:walk Ref:#p Number:1".
std::string Kinds(std::string_view line) {
  // The token kind's number indexes this array, so the names must stand in the order of
  // TokenKind's values. A kind put in the middle of the enum would mislabel tokens here, and an
  // eighth would read past the end.
  static const char* kNames[] = {"Number", "Bool", "String", "Word", "List", "Ref", "Operator"};
  std::string error;
  auto tokens = TokenizeLine(line, error);
  // An error takes the place of the whole token list, so a refused line can't pass for one that
  // gave a few tokens.
  if (!error.empty()) return "error: " + error;
  std::string out;
  for (auto& t : tokens) {
    out += (out.empty() ? "" : " ") + std::string(kNames[static_cast<int>(t.kind)]) + ":" + t.text;
    // A list's text is its spelling in the line, so the number of items is added to show that it
    // was also split: "[1, 2.5,3]" ends in "(3)" and "[]" in "(0)".
    if (t.kind == TokenKind::List) out += "(" + std::to_string(t.items.size()) + ")";
  }
  return out;
}

// Pins down the two uses of '#'. Before a name it starts a reference, as in "#a:T"; before a
// space, a tab or the line's end it starts a comment, and as the first sign of a line it does so
// even in "#also". Inside quotes it is plain text. A comment line and an empty line both give no
// tokens and no error. The words none, "static:Dogs" and "*:Door" are references too, although
// they have no '#'.
TEST(ScenarioTokens, SplitLinesIntoTypedWords) {
  struct Case {
    const char* line;
    const char* kinds;
  } cases[] = {
      {"step 3", "Word:step Number:3"},
      {"frame -0.5e-1", "Word:frame Number:-0.5e-1"},
      {"set #a:T on true", "Word:set Ref:#a:T Word:on Bool:true"},
      {"x *:Door static:Dogs none", "Word:x Ref:*:Door Ref:static:Dogs Ref:none"},
      {"x #hud/neighbors/count:Text", "Word:x Ref:#hud/neighbors/count:Text"},
      {"x [1, 2.5,3] []", "Word:x List:[1, 2.5,3](3) List:[](0)"},
      {"x [#a, \"b\", none]", "Word:x List:[#a, \"b\", none](3)"},
      {"x == != <= >= < >", "Word:x Operator:== Operator:!= Operator:<= Operator:>= Operator:< Operator:>"},
      {"x position.y Dogs CnYell", "Word:x Word:position.y Word:Dogs Word:CnYell"},
      {"x \"a \\\"b\\\"\\nc\"", "Word:x String:a \"b\"\nc"},
      {"x \"# not a comment\"", "Word:x String:# not a comment"},
      {"x \"Grüße, 夜\" Ünï", "Word:x String:Grüße, 夜 Word:Ünï"},
      {"step 2 # two frames", "Word:step Number:2"},
      {"step 2 #", "Word:step Number:2"},
      {"step 2 #\tsaid twice", "Word:step Number:2"},
      {"# the whole line", ""},
      {"   #also a comment", ""},
      {"", ""},
  };
  // A failed row is reported with its line and the loop goes on, so one run shows all the rows
  // that broke.
  for (auto& c : cases)
    EXPECT_EQ(Kinds(c.line), c.kinds) << c.line;
}

// Each row breaks one rule of the tokenizer. The invalid bytes come once inside a string and twice
// in bare words: 0xff can't occur in UTF-8 at all, and 0xc3 needs a following byte from 0x80 to
// 0xbf, which 0x28 is not.
TEST(ScenarioTokens, RefuseMalformedWords) {
  struct Case {
    std::string line;
    const char* message;
  } cases[] = {
      {"x \"open", "unterminated string"},
      {"x \"bad \\q\"", "unknown escape \\q"},
      {"x \"a\"b", "a space must follow the string"},
      {"x 3abc", "\"3abc\" is not a number"},
      {"x 1.2.3", "not a number"},
      {"x [1, 2", "unclosed '['"},
      {"x [1 2]", "expected ',' or ']'"},
      {"x [[[1]]]", "lists nest two deep at most"},
      {"x ]", "unexpected ']'"},
      {"x #a/", "empty name in the path"},
      {"x #a:", "a class name must follow ':'"},
      {"x a$b", "unexpected '$'"},
      {"x \"\xff\"", "not valid UTF-8"},
      {"x \xc3\x28", "not valid UTF-8"},
      {"x \xe0\x80\xaf", "not valid UTF-8"},  // overlong '/'
  };
  for (auto& c : cases) {
    std::string k = Kinds(c.line);
    // Looks for a part of the text, because Kinds puts "error: " in front and a message may go on
    // after the part given. A line wrongly accepted fails too, and its tokens are printed.
    EXPECT_NE(k.find(c.message), std::string::npos) << c.line << " gave " << k;
  }
}

// Parses one line that must be good. The line number 7 is arbitrary, but
// ReadsEveryCommandOfTheTable looks for it again in a repeated command. A refused line is reported
// with the parser's error and gives a default command, so the checks after it compare against
// empty members.
ScenarioCommand One(const std::string& line) {
  std::string error;
  auto c = ParseScenarioLine(line, 7, error);
  // Must be an EXPECT: GoogleTest's ASSERT macros return without a value, which does not compile
  // in a function that returns a command.
  EXPECT_TRUE(c.has_value()) << line << ": " << error;
  return c.value_or(ScenarioCommand{});
}

// Reads each kind of command at least once, with the defaults that apply when a number is left out
// and the spellings that mean the same.
TEST(ScenarioParser, ReadsEveryCommandOfTheTable) {
  auto c = One("scene ../rooms/yell-room.json   # the small one");
  EXPECT_EQ(c.kind, Cmd::Scene);
  EXPECT_EQ(c.name, "../rooms/yell-room.json");
  // The text kept for reports ends before the comment and the blanks in front of it.
  EXPECT_EQ(c.text, "scene ../rooms/yell-room.json");
  // A path with a space needs quotes; the same path without them is among the bad lines below.
  EXPECT_EQ(One("scene \"my rooms/a b.json\"").name, "my rooms/a b.json");

  EXPECT_EQ(One("restart").kind, Cmd::Restart);
  // 4294967295 is the greatest seed, the largest 32-bit number. BadLinesNameTheFileAndLine has the
  // next one up refused as out of range.
  EXPECT_EQ(*One("seed 4294967295").n, 4294967295LL);
  EXPECT_DOUBLE_EQ(One("frame 0.02").number, 0.02);
  // A step without a number runs one frame.
  EXPECT_EQ(*One("step").n, 1);
  EXPECT_EQ(*One("step 120").n, 120);
  EXPECT_DOUBLE_EQ(One("wait 2.5").number, 2.5);

  c = One("teleport #player 1 -2 3.5");
  EXPECT_EQ(c.kind, Cmd::Teleport);
  EXPECT_EQ(c.path.id, "player");
  EXPECT_EQ(c.point, (Vec3{1, -2, 3.5f}));
  // A point may be written as three numbers or as one list; both end up in the same member.
  c = One("walk #player [0, 0, 8]");
  EXPECT_EQ(c.point, (Vec3{0, 0, 8}));
  // Without a speed a walk goes at 3 units a second. A fourth number after the point replaces
  // that, as the next line shows.
  EXPECT_DOUBLE_EQ(c.number, 3);
  EXPECT_DOUBLE_EQ(One("walk #player 0 0 8 1.5").number, 1.5);

  c = One("call #gc:GameController AddScore 3 \"x\" Dogs #door none");
  EXPECT_EQ(c.kind, Cmd::Call);
  EXPECT_EQ(c.path.typeName, "GameController");
  EXPECT_EQ(c.name, "AddScore");
  // Stops the test here on a wrong size, because the next lines index into the arguments. The five
  // are 3, "x", Dogs, #door and none.
  ASSERT_EQ(c.args.size(), 5u);
  EXPECT_EQ(c.args[2].kind, TokenKind::Word);
  EXPECT_EQ(c.args[3].kind, TokenKind::Ref);

  c = One("send #door Open");
  EXPECT_EQ(c.kind, Cmd::Send);
  EXPECT_TRUE(c.args.empty());
  // A message carries one argument or none; a second one is refused in the table of bad lines.
  EXPECT_EQ(One("send #door Open 2").args.size(), 1u);

  c = One("set static:Dogs dogDeath true");
  EXPECT_EQ(c.kind, Cmd::Set);
  EXPECT_EQ(c.path.kind, RefPath::Kind::Static);
  EXPECT_EQ(c.name, "dogDeath");
  c = One("set #ball:Transform position.y 2");
  // The field's name ends at the first dot. What follows is kept apart, and a last step that is a
  // vector's part is also given as the component.
  EXPECT_EQ(c.name, "position");
  EXPECT_EQ(c.component, "y");

  c = One("pref set HighScore 12");
  EXPECT_EQ(c.kind, Cmd::PrefSet);
  EXPECT_EQ(c.name, "HighScore");
  // The quotes make the value a string even though it is all digits, and they are gone from the
  // stored text.
  EXPECT_EQ(One("pref set \"door code\" \"4711\"").args[0].text, "4711");

  c = One("repeat 3 call #gc:GameController Add 1");
  EXPECT_EQ(c.kind, Cmd::Repeat);
  EXPECT_EQ(*c.n, 3);
  // The repeated command hangs from the repeat as its body, which must exist before the next lines
  // follow the pointer.
  ASSERT_TRUE(c.body);
  EXPECT_EQ(c.body->kind, Cmd::Call);
  // The body has its own text without "repeat 3", but takes the line number of the whole line, so
  // a report about it still points to the right place in the file.
  EXPECT_EQ(c.body->text, "call #gc:GameController Add 1");
  EXPECT_EQ(c.body->line, 7);
  EXPECT_EQ(One("repeat 2 repeat 2 step").body->body->kind, Cmd::Step);

  // These verbs are carried out by engine parts that register for them, so the parser gives them
  // one common kind and keeps their words as arguments. A name or a reference among them is also
  // filled in, as checked after the loop.
  for (auto verb : {"hold CnYell", "release \"Use\"", "tap Use", "key Space", "move 1 -0.5 2", "look #door",
                    "use #door:Door", "hit #vase"}) {
    c = One(verb);
    EXPECT_EQ(c.kind, Cmd::Extension) << verb;
    EXPECT_FALSE(c.args.empty()) << verb;
  }
  EXPECT_EQ(One("hold CnYell").name, "CnYell");
  EXPECT_EQ(One("look #door").path.id, "door");
}

TEST(ScenarioParser, ReadsEveryCheck) {
  auto c = One("expect #gc:GameController eliminatedNoiseSourcesCount == 2");
  EXPECT_EQ(c.kind, Cmd::ExpectField);
  EXPECT_TRUE(c.isCheck());
  EXPECT_EQ(c.name, "eliminatedNoiseSourcesCount");
  EXPECT_EQ(c.op, CompareOp::Eq);
  // Only the word "exactly" sets this. The runner's tests show what it changes: a speed of 2.00005
  // passes "== 2" as it stands and "!= 2 exactly" as well.
  EXPECT_FALSE(c.exactly);
  c = One("expect #ball:Transform position.y < 1 exactly");
  EXPECT_EQ(c.component, "y");
  EXPECT_EQ(c.op, CompareOp::Lt);
  EXPECT_TRUE(c.exactly);
  c = One("expect *:Inventory items count >= 2");
  // With the word count the check compares the list's length and not its contents.
  EXPECT_TRUE(c.count);
  EXPECT_EQ(c.op, CompareOp::Ge);
  EXPECT_EQ(One("expect static:Dogs dogDeath != false").path.kind, RefPath::Kind::Static);

  // An empty n means that no count was written, which the runner reads as "at least 1", while 0 is
  // a real count and asks for none at all. In "expect pref Level >= 2" the 2 is the value to
  // compare with, so n stays empty there.
  struct Case {
    const char* line;
    Cmd kind;
    const char* name;
    std::optional<long long> n;
  } cases[] = {
      {"expect active #door", Cmd::ExpectActive, "", {}},
      {"expect inactive #door/leaf", Cmd::ExpectInactive, "", {}},
      {"expect exists #vase:BreakableObject", Cmd::ExpectExists, "", {}},
      {"expect gone #vase", Cmd::ExpectGone, "", {}},
      {"expect event \"Congratulations GameOver\"", Cmd::ExpectEvent, "Congratulations GameOver", {}},
      {"expect event \"Yell\" 3", Cmd::ExpectEvent, "Yell", 3},
      {"expect no event \"Died\"", Cmd::ExpectNoEvent, "Died", {}},
      {"expect log \"SuperPower 3\" 0", Cmd::ExpectLog, "SuperPower 3", 0},
      {"expect played yell1 2", Cmd::ExpectPlayed, "yell1", 2},
      {"expect played \"bark\"", Cmd::ExpectPlayed, "bark", {}},
      {"expect pref Level >= 2", Cmd::ExpectPref, "Level", {}},
      {"expect pref Name == \"Ann\"", Cmd::ExpectPref, "Name", {}},
      {"expect timescale == 0 exactly", Cmd::ExpectTimescale, "", {}},
      {"expect scene \"yell-demo\"", Cmd::ExpectScene, "yell-demo", {}},
      {"expect opened \"https://a.example/\" 1", Cmd::ExpectOpened, "https://a.example/", 1},
      {"expect opened containing \"\" 0", Cmd::ExpectOpened, "", 0},
      {"expect quit", Cmd::ExpectQuit, "", {}},
      {"expect no quit", Cmd::ExpectNoQuit, "", {}},
  };
  for (auto& k : cases) {
    c = One(k.line);
    EXPECT_EQ(c.kind, k.kind) << k.line;
    EXPECT_EQ(c.name, k.name) << k.line;
    EXPECT_EQ(c.n, k.n) << k.line;
    EXPECT_TRUE(c.isCheck()) << k.line;
  }
  EXPECT_TRUE(One("expect timescale == 0 exactly").exactly);
}

// The steps hold all that follows the field's name, the last part included. The component is
// filled besides when the path ends in a vector's part: ".LeftHand.position.z" gives "z", but
// ".floor" and "[1].volume" give nothing.
TEST(ScenarioParser, FieldPathsWalkRecordsListsAndComponents) {
  struct Case {
    const char* line;
    const char* field;
    const char* steps;  // each step as written, joined
    const char* component;
  } cases[] = {
      {"expect #lift:Lift currentLift.floor == 2", "currentLift", ".floor", ""},
      {"expect #b:Building floors[1].volume < 0.5", "floors", "[1].volume", ""},
      {"set #b:Building objects[0] #door", "objects", "[0]", ""},
      {"set #ball:Transform position.y 1", "position", ".y", "y"},
      {"expect #a:Animator ik.LeftHand.position.z == 0", "ik", ".LeftHand.position.z", "z"},
      {"expect #b:Building floors[12][3] == 1", "floors", "[12][3]", ""},
  };
  for (auto& k : cases) {
    auto c = One(k.line);
    EXPECT_EQ(c.name, k.field) << k.line;
    std::string steps;
    // Each step's text brings its own dot or brackets, so joining them without a separator gives
    // back the path as it was written.
    for (auto& s : c.steps)
      steps += s.Text();
    EXPECT_EQ(steps, k.steps) << k.line;
    EXPECT_EQ(c.component, k.component) << k.line;
  }
}

TEST(ScenarioParser, ReadsTheCommandsAndChecksOfThePlatformAndResults) {
  using Other = ScenarioCommand::OtherValue::Kind;
  auto c = One("timescale 1.4e-45");
  EXPECT_EQ(c.kind, Cmd::Timescale);
  // The smallest positive float. It must come through the parser as more than 0, so the value is
  // compared after the cast to float and without a tolerance.
  EXPECT_EQ(static_cast<float>(c.number), 1.4e-45f);
  EXPECT_EQ(One("call static:QualitySettings SetQualityLevel 1").path.kind, RefPath::Kind::Static);
  c = One("press #menu/play");
  EXPECT_EQ(c.kind, Cmd::Extension);
  // The first name of the path is its id, and the names after a slash are its children:
  // "#menu/play" has the id "menu" and one child.
  EXPECT_EQ(c.path.children.size(), 1u);
  EXPECT_DOUBLE_EQ(One("slide #volume 0.25").number, 0.25);
  c = One("mixer master LowpassSimple 500");
  // For a mixer the asset is the mixer itself, and the name is that of the parameter to set or
  // check.
  EXPECT_EQ(c.asset, "master");
  EXPECT_EQ(c.name, "LowpassSimple");
  EXPECT_DOUBLE_EQ(c.number, 500);

  c = One("expect message #lift \"GoLift\" with 5 1");
  EXPECT_EQ(c.kind, Cmd::ExpectMessage);
  EXPECT_TRUE(c.with);
  ASSERT_EQ(c.args.size(), 1u);
  EXPECT_EQ(c.args[0].number, 5);
  EXPECT_EQ(c.n, 1) << "a message has one argument: the number after it is the count";
  // Several arguments of a message have to be written as one list. The 1 inside the brackets is
  // then part of the argument, and no count is left.
  c = One("expect message #lift \"GoLift\" with [5, 1]");
  EXPECT_EQ(c.args[0].kind, TokenKind::List);
  EXPECT_FALSE(c.n);
  EXPECT_EQ(One("expect no message #lift \"Stop\"").kind, Cmd::ExpectNoMessage);

  // "meow 3" and "meow >= 3" give the same n, so countCompared tells whether an operator was
  // written; without one, op stays Eq. A shake is described by four numbers of its own, so only a
  // fifth is a count.
  struct Count {
    const char* line;
    Cmd kind;
    bool compared;
    CompareOp op;
    std::optional<long long> n;
  } counts[] = {
      {"expect played meow >= 3", Cmd::ExpectPlayed, true, CompareOp::Ge, 3},
      {"expect played meow 3", Cmd::ExpectPlayed, false, CompareOp::Eq, 3},
      {"expect event \"Yell\" < 2", Cmd::ExpectEvent, true, CompareOp::Lt, 2},
      {"expect log \"x\" != 0", Cmd::ExpectLog, true, CompareOp::Ne, 0},
      {"expect message #a \"Go\" > 1", Cmd::ExpectMessage, true, CompareOp::Gt, 1},
      {"expect shake 1 2 0.1 0.5", Cmd::ExpectShake, false, CompareOp::Eq, {}},
      {"expect shake 1 2 0.1 0.5 2", Cmd::ExpectShake, false, CompareOp::Eq, 2},
  };
  for (auto& k : counts) {
    c = One(k.line);
    EXPECT_EQ(c.kind, k.kind) << k.line;
    EXPECT_EQ(c.countCompared, k.compared) << k.line;
    EXPECT_EQ(c.op, k.op) << k.line;
    EXPECT_EQ(c.n, k.n) << k.line;
  }

  // The right side of a comparison may be a stored setting or another field in place of a written
  // value. It then goes into other with its kind.
  c = One("expect #hud/code:Text text == pref DoorCode");
  EXPECT_EQ(c.other.kind, Other::Pref);
  EXPECT_EQ(c.other.key, "DoorCode");
  c = One("expect pref Best >= field #gc:Score points[0]");
  EXPECT_EQ(c.kind, Cmd::ExpectPref);
  EXPECT_EQ(c.other.kind, Other::Field);
  EXPECT_EQ(c.other.field, "points");
  // A field on the right side is split into steps just as one on the left is.
  EXPECT_EQ(c.other.steps.size(), 1u);
  // The pattern is kept as an ordinary string argument, next to an operator of its own.
  c = One("expect pref DoorCode matches \"[0-9]{4}\"");
  EXPECT_EQ(c.op, CompareOp::Matches);
  EXPECT_EQ(c.args[0].text, "[0-9]{4}");
  EXPECT_EQ(One("expect result >= 2.5 exactly").kind, Cmd::ExpectResult);
  c = One("expect mixer master Volume < -10");
  EXPECT_EQ(c.kind, Cmd::ExpectMixer);
  EXPECT_EQ(c.asset, "master");
  c = One("expect material black color.a == 1");
  EXPECT_EQ(c.kind, Cmd::ExpectMaterial);
  EXPECT_EQ(c.asset, "black");
  EXPECT_EQ(c.name, "color");
  // A line is a check exactly when it starts with "expect"; here "timescale 1" is the one row that
  // must say no.
  for (const char* line :
       {"timescale 1", "expect result == 1", "expect no message #a \"B\"", "expect mixer m p == 1",
        "expect shake 1 1 1 1", "expect material m color == [0, 0, 0]"})
    EXPECT_EQ(One(line).isCheck(), std::string(line).starts_with("expect")) << line;
}

// The ad's kind may be left out and is then empty, not guessed from the placement. The zone "12ab"
// stands in quotes because a bare word that starts with a digit is refused as a malformed number.
TEST(ScenarioParser, ReadsTheAdCommandAndTheShownCheck) {
  struct Case {
    const char* line;
    Cmd kind;
    const char* network;
    const char* placement;
    const char* adKind;
    std::optional<long long> n;
  } cases[] = {
      {"ads engine video nofill", Cmd::Extension, "engine", "video", "", {}},
      {"ads adcolony \"12ab\" rewarded skip", Cmd::Extension, "adcolony", "12ab", "rewarded", {}},
      {"ads chartboost Default interstitial fill",
       Cmd::Extension,
       "chartboost",
       "Default",
       "interstitial",
       {}},
      {"expect shown chartboost Quests", Cmd::ExpectShown, "chartboost", "Quests", "", {}},
      {"expect shown engine rewardedVideo rewarded 2", Cmd::ExpectShown, "engine", "rewardedVideo",
       "rewarded", 2},
      {"expect shown adcolony z 0", Cmd::ExpectShown, "adcolony", "z", "", 0},
  };
  for (auto& k : cases) {
    auto c = One(k.line);
    EXPECT_EQ(c.kind, k.kind) << k.line;
    EXPECT_EQ(c.asset, k.network) << k.line;
    EXPECT_EQ(c.name, k.placement) << k.line;
    EXPECT_EQ(c.adKind, k.adKind) << k.line;
    EXPECT_EQ(c.n, k.n) << k.line;
  }
  // The state to set is the last argument, whether or not a kind stands before it.
  EXPECT_EQ(One("ads engine video finish").args.back().text, "finish");
  EXPECT_TRUE(One("expect shown engine video >= 2").countCompared);
}

// One refused line per row, with the part of the message that helps the script's writer. Where a
// range has an end, a row lies just past it: seed 4294967296, today 0 and today 367. A command
// inside a repeat is refused with the same message as on its own.
TEST(ScenarioParser, BadLinesNameTheFileAndLine) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"jump 3", "unknown command \"jump\""},
      {"3 step", "a line starts with a command"},
      {"step two", "N (a whole number) expected, found word two"},
      {"step 1.5", "a whole number"},
      {"step -1", "out of range"},
      {"step 1 2", "unexpected number 2"},
      {"seed 4294967296", "out of range"},
      {"frame 0", "more than 0 seconds"},
      {"wait", "SECONDS missing"},
      {"wait -1", "negative"},
      {"restart now", "unexpected word now"},
      {"scene", "the scene file is missing"},
      {"scene a b.json", "written in quotes"},
      {"teleport player 1 2 3", "a reference (#path) expected"},
      {"teleport #p 1 2", "Z missing"},
      {"teleport #p [1, 2]", "needs 3 numbers"},
      {"teleport none 1 2 3", "names no object"},
      {"teleport static:T 1 2 3", "static:Type has no object here"},
      {"walk #p 1 2 3 0", "SPEED must be above 0"},
      {"call #gc Add 1", "a class must be named"},
      {"call #gc:GC", "the operation's name missing"},
      {"call #gc:GC Add ==", "an argument expected"},
      {"send #door", "the message missing"},
      {"send #door Open 1 2", "unexpected number 2"},
      {"set #a:T speed", "a value missing"},
      {"set #a:T position..x 1", "a name expected after '.'"},
      {"set #a:T floors[x].volume 1", "a list index is a whole number from 0 in brackets"},
      {"set #a:T floors[1 1", "a list index is a whole number"},
      {"expect #a:T floors[-1] == 1", "a list index is a whole number"},
      {"pref HighScore 3", "\"set\" expected"},
      {"pref set HighScore 2.5", "an integer or a \"quoted string\""},
      {"repeat 3", "a command to repeat missing"},
      {"repeat 3 jump", "unknown command \"jump\""},
      {"repeat x step", "N (a whole number) expected"},
      {"expect", "a reference (#path) missing"},
      {"expect sky blue", "unknown check \"expect sky\""},
      {"expect #gc:GC == 2", "a field name expected, found operator =="},
      {"expect #gc:GC score = 2", "\"=\""},
      {"expect #gc:GC score == 2 roughly", "unexpected word roughly"},
      {"expect #gc:GC items count == 2.5", "count compares with a whole number"},
      {"expect #gc:GC pos.x count == 2", "count applies to a list field"},
      {"expect #gc score == 2", "a class must be named"},
      {"expect active #a:T extra", "unexpected word extra"},
      {"expect event Yell", "the event's name (a \"quoted string\") expected"},
      {"expect event \"Yell\" -1", "out of range"},
      {"expect no \"Yell\"", "\"event\" expected"},
      {"expect pref Level ~ 2", "unexpected \"~\""},
      {"expect pref Level == true", "an integer or a \"quoted string\""},
      {"expect timescale == fast", "a number expected"},
      {"expect scene", "the scene's name missing"},
      {"hold", "a button or key name missing"},
      {"move 2 0 1", "each from -1 to 1"},
      {"move 1 0", "SECONDS missing"},
      {"look door", "a reference (#path) expected"},
      {"timescale -1", "the time scale is 0 or more"},
      {"timescale", "VALUE missing"},
      {"online maybe", "\"maybe\" is not yes, no or silent"},
      {"online", "yes, no or silent missing"},
      {"today 0", "DAY 0 is out of range 1..366"},
      {"today 367", "out of range"},
      {"today 1.5", "DAY (a whole number) expected"},
      {"expect opened https", "the address (a \"quoted string\") expected"},
      {"expect opened containing", "the text (a \"quoted string\") missing"},
      {"expect quit now", "unexpected word now"},
      {"press", "a reference (#path) missing"},
      {"slide #volume", "VALUE missing"},
      {"mixer master Volume", "VALUE missing"},
      {"expect result 1", "a comparison"},
      {"expect message #lift GoLift", "the message (a \"quoted string\") expected"},
      {"expect message #lift \"GoLift\" with", "the argument missing"},
      {"expect no message \"GoLift\"", "a reference (#path) expected"},
      {"expect mixer master Volume == loud", "a number expected"},
      {"expect shake 1 2 3", "FADEOUT missing"},
      {"expect played meow >= x", "N (a whole number) expected"},
      {"expect pref Code matches \"[0-9\"", "is not a regular expression"},
      {"expect pref Code matches 4", "the pattern (a \"quoted string\") expected"},
      {"expect #a:T items count matches \"1\"", "a comparison (== != < <= > >=) expected"},
      {"expect #a:T code == field #b code", "a class must be named"},
      {"expect #a:T code == pref", "the setting's key missing"},
      {"ads unity video fill", "unknown ad network \"unity\""},
      {"ads engine video", "the state (fill, nofill, finish, skip or fail) missing"},
      {"ads engine video full", "unknown ad state \"full\""},
      {"ads chartboost Default interstitial skip", "says how a rewarded video ends, not an interstitial"},
      {"ads engine video fill now", "unexpected word now"},
      {"expect shown engine", "the placement, zone or location missing"},
      {"expect shown engine video sometimes", "N (a whole number) expected"},
  };
  for (auto& c : cases) {
    // The row's line is the fourth of the script, after a step, a comment and an empty line. The
    // last two give no command but must still be counted for the line number.
    ParsedScenario p =
        ParseScenario(std::string("step\n# comment\n\n") + c.line + "\nstep 2\n", "dir/s.scenario");
    // One bad line gives one error and no follow-up errors; the ASSERT guards the indexing below.
    ASSERT_EQ(p.errors.size(), 1u) << c.line;
    // rfind with position 0 only looks at the start, so this tests that the message begins with
    // the file and line.
    EXPECT_EQ(p.errors[0].rfind("dir/s.scenario:4: ", 0), 0u) << p.errors[0];
    EXPECT_NE(p.errors[0].find(c.message), std::string::npos) << c.line << " gave " << p.errors[0];
    EXPECT_EQ(p.commands.size(), 2u) << c.line;  // the good lines around it still parse
  }
}

TEST(ScenarioParser, ReportsEveryBadLineOfAFileAndKeepsLineNumbers) {
  ParsedScenario p = ParseScenario("step\r\njump\r\n\r\nstep 2 # two\r\nwait x\r\n", "s.scenario");
  ASSERT_EQ(p.errors.size(), 2u);
  EXPECT_EQ(p.errors[0].rfind("s.scenario:2: ", 0), 0u);
  EXPECT_EQ(p.errors[1].rfind("s.scenario:5: ", 0), 0u);
  ASSERT_EQ(p.commands.size(), 2u);
  EXPECT_EQ(p.commands[1].line, 4);
  EXPECT_EQ(p.commands[1].text, "step 2");
}

}  // namespace
}  // namespace qh
