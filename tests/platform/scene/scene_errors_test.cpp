/*
 * Feeds broken scene files to the loader and checks both what it reports and what it leaves
 * behind. Cases() supplies a table of small scenes with a mistake in each; WriteCase() puts a case
 * on disk, strips the '@' marker and turns its place into the location the message must start
 * with. The first test runs the table through a load, which stops at the first problem, and
 * through CheckSceneFile(), which goes on and collects more. Others compare the engine's roots,
 * live Bells and scene name before and after a failure, so remains of a half-built scene show up
 * as a changed count.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/scene/scene_test_support.h"
#include "platform/services/temp_folder.h"

namespace qh::scene_test {
namespace {

using qh::testing::TempFolder;
using qh::testing::WriteFile;

// The marker stands directly before the character that the error location names. Text without '@'
// is written unchanged, and only the first '@' of a file is taken out.
struct File {
  std::string name;  // relative to the scene's folder
  std::string text;  // '@' marks where the message must point (it is removed)
};

// The marker may sit in a file other than the scene: an error inside a prefab points into the
// prefab's own file. The tests open the scene under the fixed name scene.json, so the first entry
// has to carry that name.
struct ErrorCase {
  std::string label;
  std::vector<File> files;  // the first is the scene
  std::string message;      // found in the message, which starts "FILE:LINE:COLUMN: "
};

// A scene of one object "a" with a Gadget, and an object "b" with a Bell, the case's text in between.
std::string WithGadget(const std::string& gadgetFields, const std::string& assets = "") {
  return "{ \"assets\": {" + assets +
         "},\n"
         "  \"objects\": [\n"
         "    { \"id\": \"a\", \"components\": [ { \"type\": \"Gadget\"" +
         (gadgetFields.empty() ? "" : ", " + gadgetFields) +
         " } ] },\n"
         "    { \"id\": \"b\", \"components\": [ { \"type\": \"Bell\" } ] } ] }";
}

std::string Objects(const std::string& objects) {
  return "{ \"objects\": [\n  " + objects + "\n] }";
}

// The start of messages about the gadget that WithGadget() places. Entries that leave it out match
// a shorter part of the message and so do not pin the object and component.
const std::string kGadget = "object \"a\", component Gadget";

// A prefab "P" with a child "Lid", which has a child "Hinge".
const std::string kChildPrefab =
    "{ \"object\": { \"name\": \"P\", \"children\": [ { \"name\": \"Lid\", \"components\": [ { \"type\": "
    "\"Gadget\" } ],\n  \"children\": [ { \"name\": \"Hinge\" } ] } ] } }";

// The table is built anew on each call, and a range-for over the call keeps the returned vector
// alive for the whole loop. An entry should hold a single mistake, because the load test wants
// exactly one error and the check is compared by its first one.
std::vector<ErrorCase> Cases() {
  // In the depth case the outer brace is level 1 and the 127 brackets before the marker reach
  // level 128, so the marked bracket is the first one over the limit. Messages are compared as
  // substrings, which lets an entry stop before a part that varies: the duplicate id case ends at
  // "(first at ", before the location.
  return {
      {"syntax", {{"scene.json", "{ \"objects\": [\n  { \"name\": \"a\", @} ] }"}}, "malformed JSON"},
      {"cut short", {{"scene.json", "{ \"objects\": [ { \"name\": \"a\" @"}}, "malformed JSON"},
      {"nested too deep",
       {{"scene.json", "{ \"objects\": " + std::string(127, '[') + "@" + std::string(80, '[')}},
       "malformed JSON: nested deeper than 128"},
      {"duplicate key",
       {{"scene.json", Objects("{ \"name\": \"a\", @\"name\": \"b\" }")}},
       "key \"name\" given twice"},
      {"top-level key", {{"scene.json", "{ @\"object\": [] }"}}, "unknown key \"object\""},
      {"object key",
       {{"scene.json", Objects("{ \"name\": \"a\", @\"colour\": 1 }")}},
       "object \"a\": unknown key \"colour\""},
      {"position",
       {{"scene.json", Objects("{ \"name\": \"a\", \"position\": @[1, 2] }")}},
       "object \"a\": \"position\": expected vector3"},
      {"infinite rotation",
       {{"scene.json", Objects("{ \"name\": \"a\", \"rotation\": @[0, 1e39, 0] }")}},
       "object \"a\": \"rotation\": expected vector3"},
      {"fraction for the layer",
       {{"scene.json", Objects("{ \"name\": \"a\", \"layer\": @1.5 }")}},
       "object \"a\": \"layer\": expected int, got 1.5"},
      {"number for active",
       {{"scene.json", Objects("{ \"name\": \"a\", \"active\": @1 }")}},
       "object \"a\": \"active\": expected true or false"},
      {"duplicate id",
       {{"scene.json", Objects("{ \"id\": \"a\" },\n  { \"id\": @\"a\" }")}},
       "object \"a\": duplicate id \"a\" (first at "},
      {"unknown class",
       {{"scene.json", Objects("{ \"name\": \"a\", \"components\": [ { \"type\": @\"Nope\" } ] }")}},
       "object \"a\": unknown class \"Nope\""},
      {"not a component",
       {{"scene.json", Objects("{ \"name\": \"a\", \"components\": [ { \"type\": @\"AudioClip\" } ] }")}},
       "\"AudioClip\" is not a component class"},
      {"transform listed",
       {{"scene.json", Objects("{ \"name\": \"a\", \"components\": [ { \"type\": @\"Transform\" } ] }")}},
       "a Transform is not listed"},
      {"unknown field",
       {{"scene.json", WithGadget("@\"colour\": 1")}},
       kGadget + ": unknown field \"colour\""},
      {"static field",
       {{"scene.json", WithGadget("@\"shared\": 1")}},
       kGadget + ", field \"shared\": a static field cannot be set from a scene"},
      {"read-only field",
       {{"scene.json", WithGadget("@\"twice\": 1")}},
       kGadget + ", field \"twice\": read-only"},
      {"colour as a name",
       {{"scene.json", WithGadget("\"tint\": @\"red\"")}},
       kGadget + ", field \"tint\": expected colour (3 or 4 numbers), got \"red\""},
      {"colour out of range",
       {{"scene.json", WithGadget("\"tint\": @[255, 0, 0, 1]")}},
       "field \"tint\": colour components go from 0 to 1"},
      {"fraction for an int",
       {{"scene.json", WithGadget("\"count\": @1.5")}},
       "field \"count\": expected int, got 1.5"},
      {"string for a bool",
       {{"scene.json", WithGadget("\"loud\": @\"yes\"")}},
       "field \"loud\": expected true or false"},
      {"unknown enumerator",
       {{"scene.json", WithGadget("\"mood\": @\"Sleepy\"")}},
       "field \"mood\": no enumerator \"Sleepy\" in Mood (Calm, Angry)"},
      {"undeclared enum number", {{"scene.json", WithGadget("\"mood\": @1")}}, "1 is no enumerator of Mood"},
      {"list element",
       {{"scene.json", WithGadget("\"numbers\": [1, @\"two\"]")}},
       "field \"numbers\": element 1: expected int, got \"two\""},
      {"curve without keys", {{"scene.json", WithGadget("\"ramp\": @[]")}}, "field \"ramp\": a curve needs"},
      {"curve key malformed",
       {{"scene.json", WithGadget("\"ramp\": [[0, 1], @[1, 2, 3]]")}},
       "field \"ramp\": key 1: expected [time, value] or [time, value, inTangent, outTangent]"},
      {"curve out of time order",
       {{"scene.json", WithGadget("\"ramp\": @[[0, 1], [2, 2], [1, 0]]")}},
       "field \"ramp\": key 2 at time 1 does not come after key 1 at time 2"},
      {"record field",
       {{"scene.json", WithGadget("\"spot\": { @\"size\": 1 }")}},
       "unknown field \"size\" of Spot"},
      {"record value",
       {{"scene.json", WithGadget("\"spot\": { \"marker\": @\"#ghost\" }")}},
       "field \"spot\": \"marker\": \"#ghost\": no object \"ghost\""},
      {"dangling reference",
       {{"scene.json", WithGadget("\"other\": @\"#nope\"")}},
       kGadget + ", field \"other\": \"#nope\": no object \"nope\""},
      {"missing child",
       {{"scene.json", WithGadget("\"other\": @\"#a/ghost\"")}},
       "\"a\" has no child \"ghost\""},
      {"missing component",
       {{"scene.json", WithGadget("\"bell\": @\"#a\"")}},
       "field \"bell\": \"#a\" has no Bell"},
      {"not a reference", {{"scene.json", WithGadget("\"other\": @\"a\"")}}, "\"a\" is not a reference"},
      {"script-only form", {{"scene.json", WithGadget("\"bell\": @\"*:Bell\"")}}, "is for scenario scripts"},
      {"unknown asset",
       {{"scene.json", WithGadget("\"clip\": @\"clip:nope\"", "\"clips\": { \"yell\": 1 }")}},
       "field \"clip\": unknown asset \"clip:nope\" (known: yell)"},
      {"asset of another kind",
       {{"scene.json", WithGadget("\"clip\": @\"material:black\"", "\"materials\": { \"black\": {} }")}},
       "\"material:black\" is a Material; expected AudioClip"},
      {"unknown asset kind",
       {{"scene.json", WithGadget("", "@\"sounds\": {}")}},
       "unknown asset kind \"sounds\""},
      {"material colour out of range",
       {{"scene.json", WithGadget("", "\"materials\": { \"black\": @{ \"color\": [5, -2, 0, 1] } }")}},
       "material \"black\": \"color\": colour components go from 0 to 1"},
      {"bad clip",
       {{"scene.json", WithGadget("", "\"clips\": { \"yell\": @\"loud\" }")}},
       "clip \"yell\": expected a length in seconds"},
      {"clip file not a name",
       {{"scene.json", WithGadget("", "\"clips\": { \"yell\": @{ \"length\": 1, \"file\": 3 } }")}},
       "clip \"yell\": \"file\" names a WAV file (a non-empty string), got 3"},
      {"listener target",
       {{"scene.json", WithGadget("\"onDone\": [ { \"target\": @\"#nope\", \"operation\": \"Ring\" } ]")}},
       "field \"onDone\": listener 0: target \"#nope\": no object \"nope\""},
      {"listener operation",
       {{"scene.json", WithGadget("\"onDone\": [ { \"target\": \"#b:Bell\", \"operation\": @\"Dance\" } ]")}},
       "listener 0: Bell has no operation \"Dance\""},
      {"listener on an object",
       {{"scene.json", WithGadget("\"onDone\": [ { \"target\": \"#a\", \"operation\": @\"Dance\" } ]")}},
       "listener 0: no component of \"a\" has an operation \"Dance\""},
      {"listener argument count",
       {{"scene.json",
         WithGadget("\"onDone\": [ { \"target\": \"#b\", \"operation\": @\"Ring\", \"args\": [1, 2] } ]")}},
       "listener 0: Bell.Ring takes 1 argument(s), given 2"},
      {"listener argument type",
       {{"scene.json",
         WithGadget("\"onDone\": [ { \"target\": \"#b\", \"operation\": \"Ring\", \"args\": [@\"x\"] } ]")}},
       "listener 0: Ring argument 1: expected int, got \"x\""},
      {"missing prefab",
       {{"scene.json", Objects("{ \"prefab\": @\"ghost\" }")}},
       "prefab \"ghost\": no prefab \"ghost\""},
      {"missing spawn template",
       {{"scene.json", WithGadget("\"spawn\": @\"prefab:ghost\"")}},
       "no prefab \"ghost\""},
      {"prefab without object",
       {{"scene.json", Objects("{ \"prefab\": \"p\" }")}, {"prefabs/p.json", "@{ }"}},
       "a prefab file needs \"object\""},
      {"error inside a prefab",
       {{"scene.json", Objects("{ \"prefab\": \"p\", \"id\": \"x\" }")},
        {"prefabs/p.json",
         "{ \"object\": { \"name\": \"P\", \"components\": [ { \"type\": \"Gadget\", \"count\": @\"3\" } ] } "
         "}"}},
       "object \"P\", component Gadget, field \"count\": expected int"},
      {"prefab placing itself",
       {{"scene.json", Objects("{ \"prefab\": \"loop\" }")},
        {"prefabs/loop.json",
         "{ \"object\": { \"name\": \"L\", \"children\": [ { \"prefab\": @\"loop\" } ] } }"}},
       "prefab \"loop\" includes itself (loop -> loop)"},
      {"prefabs placing each other",
       {{"scene.json", Objects("{ \"prefab\": \"ping\" }")},
        {"prefabs/ping.json", "{ \"object\": { \"children\": [ { \"prefab\": \"pong\" } ] } }"},
        {"prefabs/pong.json", "{ \"object\": { \"children\": [ { \"prefab\": @\"ping\" } ] } }"}},
       "includes itself (ping -> pong -> ping)"},
      {"unknown prefab child",
       {{"scene.json", Objects("{ \"prefab\": \"p\", \"name\": \"Q\", @\"Lod\": { \"components\": [] } }")},
        {"prefabs/p.json", kChildPrefab}},
       "prefab \"p\": unknown key \"Lod\": not an object key, and object \"Q\" has no child \"Lod\" of the "
       "prefab's (its children: \"Lid\")"},
      {"unknown prefab grandchild",
       {{"scene.json", Objects("{ \"prefab\": \"p\", @\"Lid/Hinj\": { \"components\": [] } }")},
        {"prefabs/p.json", kChildPrefab}},
       "object \"P/Lid\" has no child \"Hinj\" of the prefab's (its children: \"Hinge\")"},
      {"a child the placement adds is not the prefab's",
       {{"scene.json", Objects("{ \"prefab\": \"p\", \"children\": [ { \"name\": \"Extra\" } ],\n"
                               "  @\"Extra\": { \"components\": [] } }")},
        {"prefabs/p.json", kChildPrefab}},
       "object \"P\" has no child \"Extra\""},
      {"child override not an object",
       {{"scene.json", Objects("{ \"prefab\": \"p\", \"Lid\": @[] }")}, {"prefabs/p.json", kChildPrefab}},
       "prefab \"p\", child \"Lid\": a child's override is { \"components\": [...] }, got []"},
      {"child override key",
       {{"scene.json", Objects("{ \"prefab\": \"p\", \"Lid\": { @\"position\": [1, 2, 3] } }")},
        {"prefabs/p.json", kChildPrefab}},
       "child \"Lid\": unknown key \"position\" (a child's override sets fields of its \"components\" only)"},
      {"child override field",
       {{"scene.json", Objects("{ \"prefab\": \"p\", \"Lid\": { \"components\": [ { \"type\": \"Gadget\", "
                               "\"count\": @\"x\" } ] "
                               "} }")},
        {"prefabs/p.json", kChildPrefab}},
       "object \"P/Lid\", component Gadget, field \"count\": expected int"},
      {"prefab made of itself",
       {{"scene.json", Objects("{ \"prefab\": \"me\" }")},
        {"prefabs/me.json", "{ \"object\": { \"prefab\": @\"me\" } }"}},
       "includes itself"},
  };
}

// Writes the case's files, taking the marker out; returns where it was as "PATH:LINE:COLUMN".
std::string WriteCase(const TempFolder& dir, const ErrorCase& c) {
  // Stays empty when no file has a marker, which the caller tests for. If several files had one,
  // the last would win.
  std::string where;
  for (auto& f : c.files) {
    // Names such as prefabs/p.json need their folder first; a folder that already exists is no
    // error here.
    std::filesystem::create_directories((dir.Path() / f.name).parent_path());
    std::string text = f.text;
    if (auto at = text.find('@'); at != std::string::npos) {
      int line = 1, column = 1;
      // Lines and columns count from 1, and a line break puts the column back to 1. For the text
      // "a\n @b" the three characters before the marker give 1:2, 2:1 and 2:2, so the place is
      // 2:2.
      for (size_t i = 0; i < at; ++i)
        text[i] == '\n' ? (++line, column = 1) : ++column;
      where = (dir.Path() / f.name).string() + ":" + std::to_string(line) + ":" + std::to_string(column);
      // Erasing the marker moves the next character into its place, so the position just computed
      // names that character in the written file.
      text.erase(at, 1);
    }
    WriteFile(dir.Path() / f.name, text);
  }
  return where;
}

using Errors = SceneFixture;

// Both ways of reading a scene must give the same message at the same place. The assertions that
// use ASSERT leave the whole test, so the trace label tells which case stopped it and later cases
// are not run.
TEST_F(Errors, EachProblemIsOneMessageWithFileLineColumnObjectAndField) {
  for (const ErrorCase& c : Cases()) {
    SCOPED_TRACE(c.label);
    TempFolder dir;
    std::string where = WriteCase(dir, c);
    ASSERT_FALSE(where.empty()) << "the case marks its place";
    // Searching backwards from position 0 can match only at the very start. The ": " after the
    // location keeps an expected column 3 from being satisfied by column 30.
    auto matches = [&](const std::string& error) {
      return error.rfind(where + ": ", 0) == 0 && error.find(c.message) != std::string::npos;
    };

    SceneLoadResult r = Load(dir.Path() / "scene.json");
    ASSERT_EQ(r.errors.size(), 1u) << "a load stops at the first problem";
    EXPECT_TRUE(matches(r.errors[0])) << r.errors[0] << "\n  expected at " << where << ": ..." << c.message;

    // A check may go on to further problems after the first, so only the first message is compared
    // and the number is left open. With default options the prefabs are expected in the temporary
    // folder, next to the scene.
    std::vector<std::string> checked = CheckSceneFile(dir.Path() / "scene.json", {});
    ASSERT_FALSE(checked.empty());
    EXPECT_TRUE(matches(checked[0])) << checked[0];
  }
}

// One good scene stays loaded while the whole table of failures is run against the same engine.
// The counts are taken once, before the loop, because no case may change them; a leak in one case
// would also fail the cases after it.
TEST_F(Errors, AFailedLoadKeepsTheCurrentSceneAndLeavesNothingBehind) {
  LoadOk("values.json");
  // These references do double duty: they read as unset once their object is gone, so testing them
  // shows whether the old scene's component and asset survived.
  Ref<Gadget> gadget(Get<Gadget>("gadget"));
  Ref<AudioClip> clip = gadget->clip;
  size_t roots = engine.roots().size();
  int bells = Bell::Live();
  for (const ErrorCase& c : Cases()) {
    SCOPED_TRACE(c.label);
    TempFolder dir;
    WriteCase(dir, c);
    // Where the message points does not matter here, so the location from WriteCase() is dropped.
    // The expectations below run directly after the load with no frame between, so cleanup put off
    // to a frame would be noticed.
    ASSERT_FALSE(Load(dir.Path() / "scene.json").ok());
    EXPECT_EQ(engine.sceneName(), "values");
    EXPECT_TRUE(gadget);
    EXPECT_TRUE(clip) << "the old scene's assets stay";
    EXPECT_EQ(engine.roots().size(), roots);
    EXPECT_EQ(Bell::Live(), bells) << "what the failed load built is gone, without a frame";
  }
  // A frame gives any work that a failed load had put off a chance to run, and then the old scene
  // is looked at again.
  Frames(1);
  EXPECT_TRUE(gadget);
  // Comparing pointers shows that the store still holds the same clip, not an equal one made by a
  // later load.
  EXPECT_EQ(AssetStore::Of(engine).Find("clip", "bark"), clip.get());
  EXPECT_EQ(Get<Gadget>("gadget").count, 7);
}

TEST_F(Errors, ACheckListsEveryProblemOfTheFile) {
  TempFolder dir;
  WriteFile(dir / "scene.json",
            "{ \"objects\": [\n"
            "  { \"id\": \"a\", \"components\": [ { \"type\": \"Gadget\", \"count\": \"x\", \"other\": "
            "\"#nope\" } ] },\n"
            "  { \"id\": \"a\", \"components\": [ { \"type\": \"Nope\" } ] },\n"
            "  { \"prefab\": \"ghost\" }\n"
            "] }");
  std::vector<std::string> errors = CheckSceneFile(dir / "scene.json", {});
  ASSERT_EQ(errors.size(), 5u) << ::testing::PrintToString(errors);
  std::string file = (dir / "scene.json").string();
  EXPECT_EQ(errors[0].rfind(file + ":2:", 0), 0u);
  EXPECT_NE(errors[0].find("field \"count\": expected int"), std::string::npos);
  EXPECT_NE(errors[1].find("duplicate id \"a\""), std::string::npos);
  EXPECT_NE(errors[2].find("unknown class \"Nope\""), std::string::npos);
  EXPECT_NE(errors[3].find("no prefab \"ghost\""), std::string::npos);
  EXPECT_NE(errors[4].find("\"#nope\": no object"), std::string::npos) << "references are checked last";

  // A scene with prefabs that has no mistakes gives an empty list. This test loads nothing into
  // its engine, so one root would already mean that a check had built something there.
  EXPECT_TRUE(CheckSceneFile(SceneData("prefabs.json"), {}).empty());
  EXPECT_EQ(engine.roots().size(), 0u) << "a check builds nothing into a running engine";
}

// With no file there is no line or column to give, so the message goes straight from the file name
// to the reason.
TEST_F(Errors, AMissingFileIsNamed) {
  SceneLoadResult r = Load(SceneData("no-such-file.json"));
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("no-such-file.json: no such scene file"), std::string::npos) << r.errors[0];
}

// Cut and garbled copies of good files load or fail with a message, never crash, and never leave half a
// scene.
TEST_F(Errors, DamagedFilesNeverCrash) {
  // The fixed seed repeats the same damage on each run of a build, so a failure can be reproduced.
  // Adding or removing a draw, or changing the order of the files, changes all the texts made
  // after it.
  std::mt19937 garble(20240611);
  // Mixes JSON punctuation, digits and letters of the literals with bytes a parser has to reject
  // or handle with care: a control character, the lead byte of a two-byte UTF-8 sequence and 0xFF,
  // which UTF-8 never uses.
  const std::string garbage = "{}[]\",:#0123456789.-e truefalsenull\\\n\x01\xC3\xFF";
  for (const char* name : {"values.json", "prefabs.json", "child-overrides.json"}) {
    std::string good = qh::testing::ReadFile(SceneData(name));
    ASSERT_FALSE(good.empty());
    std::vector<std::string> damaged;
    // Cuts at 0, 7, 14 and so on, so the first text is an empty file.
    for (size_t cut = 0; cut < good.size(); cut += 7)
      damaged.push_back(good.substr(0, cut));
    for (int i = 0; i < 300; ++i) {
      std::string text = good;
      int edits = 1 + static_cast<int>(garble() % 4);
      for (int e = 0; e < edits; ++e) {
        // The remainder needs a text that is not empty. Up to three earlier edits can each erase
        // 12 bytes, so a file in the list above has to be longer than 36 bytes.
        size_t at = garble() % text.size();
        switch (garble() % 3) {
          case 0:
            text[at] = garbage[garble() % garbage.size()];
            break;
          case 1:
            // Removes 1 to 12 bytes; near the end of the text, erase() stops at the last byte.
            text.erase(at, 1 + garble() % 12);
            break;
          default:
            // Inserts a piece of the good file, up to 24 bytes long, which yields repeated keys
            // and misplaced structure that random bytes would seldom form.
            text.insert(at, good.substr(garble() % good.size(), 1 + garble() % 24));
        }
      }
      damaged.push_back(text);
    }
    TempFolder dir;
    for (const std::string& text : damaged) {
      WriteFile(dir / "scene.json", text);
      // Taken anew for each text, because some damaged copies still load and then become the scene
      // that the next failure must leave alone.
      const size_t roots = engine.roots().size();
      const int bells = Bell::Live();
      const std::string scene = engine.sceneName();
      // The damaged copy lies in a temporary folder without prefabs, so the options name the test
      // scenes' folder instead.
      SceneLoadResult r = LoadSceneFile(engine, dir / "scene.json", {SceneData()});
      if (!r.ok()) {
        EXPECT_EQ(r.errors.size(), 1u);
        EXPECT_EQ(r.errors[0].rfind((dir / "scene.json").string(), 0), 0u) << r.errors[0];
        EXPECT_EQ(engine.roots().size(), roots) << r.errors[0];
        EXPECT_EQ(Bell::Live(), bells) << "what the failed load built is gone: " << r.errors[0];
        EXPECT_EQ(engine.sceneName(), scene);
      }
      // The load above may have replaced the scene, so the Bells are counted again before the
      // check.
      const int loaded = Bell::Live();
      std::vector<std::string> checked = CheckSceneFile(dir / "scene.json", {SceneData()});
      // Load and check must agree on whether the text is good. If they differ, one of them has an
      // error to print: with an empty check list the load failed, otherwise the check has a first
      // message.
      EXPECT_EQ(checked.empty(), r.ok()) << (checked.empty() ? r.errors[0] : checked[0]);
      EXPECT_EQ(Bell::Live(), loaded) << "a check keeps nothing of the file";
    }
  }
}

}  // namespace
}  // namespace qh::scene_test
