// The same value written in a scene file, in a scenario's `set` and handed over by a by-name caller gets the
// same answer: the same stored value or the same refusal.
#include <gtest/gtest.h>

#include <limits>

#include "platform/scenario/token.h"
#include "platform/scenario/values.h"
#include "platform/scene/scene_test_support.h"
#include "platform/services/temp_folder.h"

namespace qh::scene_test {
namespace {

using qh::testing::TempFolder;
using qh::testing::WriteFile;

// One value in its three spellings and the one answer they must share. A filled refusal marks a
// case that must fail, and want is then left empty and not looked at.
struct Case {
  std::string field;
  std::string json;     // the value in a scene file
  std::string token;    // the value in a scenario line
  Value byName;         // the value a by-name caller holds; its references name objects of the scene
  std::string want;     // the field read back (Value::ToString), or
  std::string refusal;  // a part of the message every front end gives
};

// Where a by-name case names an object, it says so by a string standing for the path.
Value Resolved(Engine& engine, const Value& v) {
  // The table of cases is built before a scene is loaded, so it can't hold object ids. "@#b" loses
  // its @, parses as the path "#b" and becomes the id of object b in the engine's present scene.
  // The path must parse and its target exist, so a case may name only a or b, which SceneWith
  // creates.
  if (auto s = v.tryAs<std::string>(); s && s->rfind("@#", 0) == 0) {
    std::string error;
    auto path = ParseRefPath(s->substr(1), error);
    return Value(RefValue{ResolveRefPath(engine, *path).target->id()});
  }
  // Lists are rebuilt element by element, for references may sit inside, as in the others case;
  // plain elements come through unchanged.
  if (auto l = v.tryAs<ValueList>()) {
    ValueList out;
    for (auto& e : *l)
      out.push_back(Resolved(engine, e));
    return Value(out);
  }
  return v;
}

// A curve as a by-name caller holds it: a list of two-number lists, time first, so {{0, 0}, {1,
// 2}} becomes [[0, 0], [1, 2]].
ValueList Keys(std::initializer_list<Vec2> keys) {
  ValueList out;
  for (Vec2 k : keys)
    out.push_back(Value(ValueList{Value(k.x), Value(k.y)}));
  return out;
}

// The spellings differ where a front end writes a value its own way: an enumerator is quoted in
// JSON and bare in a token, and no object is null in JSON and none in a token. A by-name caller
// can't hold 1e39 as a float, so infinity takes its place. The field decides what a number may be:
// 2.0 becomes the int 2 but 1.5 is refused, and a missing alpha is filled with 1 for tint and 255
// for shade.
std::vector<Case> Cases() {
  return {
      {"loud", "true", "true", Value(true), "true", ""},
      {"loud", "1", "1", Value(1), "", "expected true or false, got 1"},
      {"count", "3", "3", Value(3), "3", ""},
      {"count", "2.0", "2.0", Value(2.f), "2", ""},
      {"count", "1.5", "1.5", Value(1.5f), "", "expected int, got 1.5"},
      {"count", "3000000000", "3000000000", Value(3e9f), "", "expected int, got 3"},
      {"speed", "0.25", "0.25", Value(0.25f), "0.25", ""},
      {"speed", "4", "4", Value(4), "4", ""},
      {"speed", "1e39", "1e39", Value(std::numeric_limits<float>::infinity()), "",
       "is beyond what a float holds"},
      {"title", "\"hi\"", "\"hi\"", Value("hi"), "\"hi\"", ""},
      {"title", "3", "3", Value(3), "", "expected string, got 3"},
      {"uv", "[1, 2]", "[1, 2]", Value(Vec2{1, 2}), "[1, 2]", ""},
      {"offset", "[1, 2, 3]", "[1, 2, 3]", Value(Vec3{1, 2, 3}), "[1, 2, 3]", ""},
      {"offset", "[1, 2]", "[1, 2]", Value(Vec2{1, 2}), "", "expected vector3 (3 numbers), got [1, 2]"},
      {"corner", "[1, 2, 3, 4]", "[1, 2, 3, 4]", Value(Vec4{1, 2, 3, 4}), "[1, 2, 3, 4]", ""},
      {"tint", "[1, 0, 0]", "[1, 0, 0]", Value(Vec3{1, 0, 0}), "[1, 0, 0, 1]", ""},
      {"tint", "[0, 1, 0, 0.5]", "[0, 1, 0, 0.5]", Value(Color{0, 1, 0, 0.5f}), "[0, 1, 0, 0.5]", ""},
      {"tint", "[2, 0, 0]", "[2, 0, 0]", Value(Vec3{2, 0, 0}), "", "colour components go from 0 to 1"},
      {"tint", "[1, 0]", "[1, 0]", Value(Vec2{1, 0}), "", "expected colour (3 or 4 numbers)"},
      {"shade", "[255, 128, 0, 10]", "[255, 128, 0, 10]", Value(Vec4{255, 128, 0, 10}), "[255, 128, 0, 10]",
       ""},
      {"shade", "[0, 0, 0]", "[0, 0, 0]", Value(Vec3{0, 0, 0}), "[0, 0, 0, 255]", ""},
      {"shade", "[256, 0, 0]", "[256, 0, 0]", Value(Vec3{256, 0, 0}), "",
       "8-bit colour channels are whole numbers from 0 to 255"},
      {"shade", "[0.5, 0, 0]", "[0.5, 0, 0]", Value(Vec3{0.5f, 0, 0}), "",
       "8-bit colour channels are whole numbers from 0 to 255"},
      {"shade", "[1, 2]", "[1, 2]", Value(Vec2{1, 2}), "", "expected 8-bit colour (3 or 4 whole numbers"},
      {"mood", "\"Angry\"", "Angry", Value("Angry"), "2", ""},
      {"mood", "2", "2", Value(2), "2", ""},
      {"mood", "1", "1", Value(1), "", "1 is no enumerator of Mood (Calm, Angry)"},
      {"mood", "\"Sleepy\"", "Sleepy", Value("Sleepy"), "", "no enumerator \"Sleepy\" in Mood (Calm, Angry)"},
      {"other", "\"#b\"", "#b", Value("@#b"), "#b", ""},
      {"other", "null", "none", Value(RefValue{}), "none", ""},
      {"bell", "\"#b\"", "#b", Value("@#b"), "#b:Bell", ""},  // an object given: its Bell
      {"bell", "\"#a\"", "#a", Value("@#a"), "", "has no Bell"},
      {"bell", "3", "3", Value(3), "", "expected reference to Bell, got 3"},
      {"numbers", "[4, 5]", "[4, 5]", Value(ValueList{Value(4), Value(5)}), "[4, 5]", ""},
      {"numbers", "[4, 5.5]", "[4, 5.5]", Value(ValueList{Value(4), Value(5.5f)}), "",
       "element 1: expected int, got 5.5"},
      {"others", "[\"#a\", \"#b\"]", "[#a, #b]", Value(ValueList{Value("@#a"), Value("@#b")}), "[#a, #b]",
       ""},
      {"ramp", "[[0, 0], [1, 2]]", "[[0, 0], [1, 2]]", Value(Keys({{0, 0}, {1, 2}})), "[[0, 0], [1, 2]]", ""},
      {"ramp", "[]", "[]", Value(ValueList{}), "", "a curve needs at least one key"},
      {"ramp", "[[1, 0], [0, 2]]", "[[1, 0], [0, 2]]", Value(Keys({{1, 0}, {0, 2}})), "",
       "key 1 at time 0 does not come after key 0 at time 1"},
  };
}

// The json goes in as it is, so a string must bring its own quotes. Object a carries the Gadget
// under test; b has the Bell that reference cases point at, while a has none, which gives the "has
// no Bell" refusal.
std::string SceneWith(const std::string& field, const std::string& json) {
  return "{ \"objects\": [\n"
         "  { \"id\": \"a\", \"components\": [ { \"type\": \"Gadget\", \"" +
         field + "\": " + json +
         " } ] },\n"
         "  { \"id\": \"b\", \"components\": [ { \"type\": \"Bell\" } ] } ] }";
}

// What a front end ended with: the field's value, or the message.
struct Answer {
  std::string value, error;
};

// The value must match whole, but the refusal only as a part, since a front end may put its own
// text, such as the place in a file, around the shared message.
void ExpectAnswer(const Case& c, const char* front, const Answer& a) {
  if (c.refusal.empty()) {
    EXPECT_EQ(a.error, "") << front;
    EXPECT_EQ(a.value, c.want) << front;
  } else {
    EXPECT_NE(a.error.find(c.refusal), std::string::npos) << front << " gave \"" << a.error << "\"";
  }
}

using OneConversion = SceneFixture;

TEST_F(OneConversion, ASceneFileAScenarioSetAndAByNameCallAgreeForEveryFieldKind) {
  TempFolder dir;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.field + " = " + c.json);
    // The scene file.
    WriteFile(dir.Path() / "scene.json", SceneWith(c.field, c.json));
    SceneLoadResult loaded = Load(dir.Path() / "scene.json");
    Answer scene;
    if (!loaded.ok()) {
      scene.error = loaded.errors.front();
    } else {
      scene.value = Gadget::StaticType().FindField(c.field)->get(&Get<Gadget>("a")).ToString();
    }
    ExpectAnswer(c, "scene file", scene);

    // A scene without the field, for the other two to write it.
    WriteFile(dir.Path() / "plain.json", SceneWith("count", "1"));
    // Here count is 1, so the count cases, which want 3 and 2, can't pass on a write that did
    // nothing.
    ASSERT_TRUE(Load(dir.Path() / "plain.json").ok());
    Gadget& gadget = Get<Gadget>("a");
    const FieldInfo* field = Gadget::StaticType().FindField(c.field);

    std::string tokenError;
    std::vector<Token> tokens = TokenizeLine("v " + c.token, tokenError);
    ASSERT_EQ(tokens.size(), 2u) << tokenError;
    Answer scenario;
    Value v;
    // Refusals can come from two steps: the token may not convert, or the field may refuse the
    // converted value. A later step runs only while the error is still empty, so the first message
    // is kept and the value is read only after a successful write.
    scenario.error = TokenToValue(
        tokens[1], &field->desc, [&](const RefPath& p) { return ResolveRefPath(engine, p); }, v);
    if (scenario.error.empty()) scenario.error = field->set(&gadget, v);
    if (scenario.error.empty()) scenario.value = field->get(&gadget).ToString();
    ExpectAnswer(c, "scenario set", scenario);

    // The scene is loaded again so that the by-name write doesn't start from the value the
    // scenario just wrote, which would hide a write that had no effect. The reference to the
    // Gadget is fetched anew after it.
    ASSERT_TRUE(Load(dir.Path() / "plain.json").ok());
    Gadget& fresh = Get<Gadget>("a");
    Answer byName;
    // Resolved has to run after this load, as the ids it looks up must be those of the scene now
    // in the engine.
    byName.error = field->set(&fresh, Resolved(engine, c.byName));
    if (byName.error.empty()) byName.value = field->get(&fresh).ToString();
    ExpectAnswer(c, "by-name call", byName);
  }
}

// Scenario lines have no syntax for records and events, so these two kinds meet only scene files and by-name
// callers.
TEST_F(OneConversion, RecordsAndEventsAgreeBetweenASceneFileAndAByNameCaller) {
  TempFolder dir;
  WriteFile(dir.Path() / "scene.json", SceneWith("spot", "{ \"weight\": 2, \"marker\": \"#b\" }"));
  ASSERT_TRUE(Load(dir.Path() / "scene.json").ok());
  const FieldInfo* spot = Gadget::StaticType().FindField("spot");
  // The file gives no offset, yet the record read back shows all three fields, offset as zeros.
  EXPECT_EQ(spot->get(&Get<Gadget>("a")).ToString(), "{weight: 2, offset: [0, 0, 0], marker: #b}");

  ObjectId b = Id("b").id();
  Gadget& gadget = Get<Gadget>("a");
  EXPECT_EQ(spot->set(&gadget, Value(ValueRecord{{"weight", Value(2)}, {"marker", Value(RefValue{b})}})), "");
  EXPECT_EQ(spot->get(&gadget).ToString(), "{weight: 2, offset: [0, 0, 0], marker: #b}");

  WriteFile(dir.Path() / "bad.json", SceneWith("spot", "{ \"weight\": 2.5 }"));
  SceneLoadResult bad = Load(dir.Path() / "bad.json");
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.errors[0].find("\"weight\": expected int, got 2.5"), std::string::npos) << bad.errors[0];
  EXPECT_NE(spot->set(&gadget, Value(ValueRecord{{"weight", Value(2.5f)}}))
                .find("\"weight\": expected int, got 2.5"),
            std::string::npos);
  // A name the record lacks is refused, not skipped.
  EXPECT_NE(spot->set(&gadget, Value(ValueRecord{{"size", Value(1)}})).find("unknown field \"size\" of Spot"),
            std::string::npos);

  const FieldInfo* onDone = Gadget::StaticType().FindField("onDone");
  // An event's value is a list of listeners, here one, a record of target, operation and args.
  Value listener(ValueList{Value(ValueRecord{{"target", Value(RefValue{b})},
                                             {"operation", Value("Ring")},
                                             {"args", Value(ValueList{Value("x")})}})});
  // Listeners count from 0 but arguments from 1, so the lone "x" at the front of args is reported
  // as argument 1 of listener 0.
  EXPECT_NE(onDone->set(&gadget, listener).find("listener 0: Ring argument 1: expected int, got \"x\""),
            std::string::npos);
}

}  // namespace
}  // namespace qh::scene_test
