/*
 * Checks the animator's core without an engine: the name hash, the parser that turns JSON into a
 * controller, and the state machine that runs it. A parsed controller is read-only and shared,
 * while an AnimatorState holds the current states, times and parameters of one user. Setters
 * change parameters alone, and Update is the step that moves time on and takes transitions. The
 * parser cases pair broken sources with pieces of the message they must give, and the state tests
 * feed chosen time steps and read names and times back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "case_names.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_state.h"
#include "platform/animation/string_hash.h"

namespace qh::anim {
namespace {

using nlohmann::json;

// The door from the scene-file format, plus an int-driven transition and a second layer.
const char* kDoor = R"({
  "parameters": { "Open": "bool", "Easy": "trigger", "Speed": { "type": "float", "default": 1 }, "Mode": "int" },
  "layers": [
    { "name": "Base", "default": "Closed",
      "states": { "Closed": { "length": 1, "loop": true }, "Opening": { "length": 0.5 }, "Open": 1.0,
                  "Jammed": { "length": 2, "speed": 0.5 } },
      "transitions": [ { "from": "Closed", "to": "Opening", "conditions": [ ["Open", "true"] ] },
                       { "from": "any", "to": "Closed", "conditions": [ ["Easy", "trigger"] ] },
                       { "from": "Opening", "to": "Open", "exitTime": 1.0 },
                       { "from": "Open", "to": "Closed", "conditions": [ ["Speed", "less", 0.5] ] },
                       { "from": "Closed", "to": "Jammed", "conditions": [ ["Mode", "equals", 2] ] } ] },
    { "name": "Lock", "default": "Idle",
      "states": { "Idle": 0, "Rattle": 0.25 },
      "transitions": [ { "from": "Idle", "to": "Rattle", "conditions": [ ["Easy", "trigger"], ["Mode", "greater", 0] ] } ] }
  ] })";

// Parses afresh on each call. A parse error is reported here but does not stop the calling test,
// which is why ReadsTheDoor asserts the pointer before using it.
std::shared_ptr<const AnimatorController> Door() {
  auto result = ParseAnimatorController("door", json::parse(kDoor));
  EXPECT_TRUE(result.ok()) << result.error;
  return result.controller;
}

TEST(AnimatorHash, IsFnv1a32) {
  // Published FNV-1a test vectors.
  static_assert(StringToHash("") == 0x811c9dc5u);
  // The same function runs at compile time in the assertion above and at run time here, so both
  // uses are covered.
  EXPECT_EQ(StringToHash("a"), 0xe40c292cu);
  EXPECT_EQ(StringToHash("foobar"), 0xbf9cf968u);
}

TEST(AnimatorParse, ReadsTheDoor) {
  const auto door = Door();
  ASSERT_TRUE(door);
  ASSERT_EQ(door->layers.size(), 2u);
  const LayerDef& base = door->layers[0];
  EXPECT_EQ(base.name, "Base");
  // defaultState is an index into states, not a name.
  EXPECT_EQ(base.states[base.defaultState].name, "Closed");
  // FindState gives an optional index. Reading it without a check relies on the name being present
  // in kDoor.
  const StateDef& closed = base.states[*base.FindState("Closed")];
  EXPECT_TRUE(closed.loop);
  EXPECT_FLOAT_EQ(closed.length, 1.0f);
  const StateDef& open = base.states[*base.FindState("Open")];  // written as a bare length
  EXPECT_FALSE(open.loop);
  EXPECT_FLOAT_EQ(open.length, 1.0f);
  EXPECT_FLOAT_EQ(base.states[*base.FindState("Jammed")].speed, 0.5f);
  // Transitions keep their order from the source, which the next two checks depend on: index 1 is
  // the "any" transition and index 2 the one with an exit time.
  ASSERT_EQ(base.transitions.size(), 5u);
  EXPECT_EQ(base.transitions[1].from, kAnyState);
  // The fallback of -1 makes a missing exit time fail the comparison rather than read an empty
  // optional.
  EXPECT_FLOAT_EQ(base.transitions[2].exitTime.value_or(-1.0f), 1.0f);

  AnimatorState state(door);
  // Speed declares a default of 1, while Mode and Open declare none and start at 0 and false.
  EXPECT_FLOAT_EQ(state.GetFloat("Speed"), 1.0f);  // declared default
  EXPECT_EQ(state.GetInteger("Mode"), 0);
  EXPECT_FALSE(state.GetBool("Open"));
}

// One broken source with the pieces its error message must contain. The pieces are searched for as
// substrings, so the wording between them is free to change.
struct MalformedCase {
  const char* name;
  const char* source;  // a whole animator object
  std::vector<std::string> fragments;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failing case would be shown as raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) {
  *os << c.name << " (message has " << ::testing::PrintToString(c.fragments) << ")";
}

// Each case is a full animator; the message must carry every fragment.
class AnimatorParseError : public testing::TestWithParam<MalformedCase> {};

TEST_P(AnimatorParseError, NamesAnimatorLayerAndField) {
  const MalformedCase& c = GetParam();
  AnimatorControllerResult result;
  // The sources are valid JSON with a wrong shape, so the errors come from the controller parser.
  // It must hand them back in the result instead of throwing.
  EXPECT_NO_THROW(result = ParseAnimatorController("door", json::parse(c.source)));
  EXPECT_FALSE(result.ok());
  for (const std::string& fragment : c.fragments) {
    EXPECT_NE(result.error.find(fragment), std::string::npos)
        << "missing '" << fragment << "' in: " << result.error;
  }
}

// Wraps a list of transitions in an otherwise correct animator, so that a case shows just its own
// mistake. The argument has to be a string literal, because it is joined to its neighbours as
// adjacent literals; commas inside a raw string do not split the macro argument.
#define BASE_LAYER(transitions)                                                                               \
  R"({ "parameters": { "Open": "bool", "Easy": "trigger", "Speed": "float" }, "layers": [ { "name": "Base",)" \
  R"( "default": "Closed", "states": { "Closed": 1, "Open": 1 }, "transitions": [ )" transitions              \
  R"( ] } ] })"

// Transitions and conditions are counted from zero in the messages. The first case puts two good
// transitions ahead of the bad one and expects "transition 2", which proves that the number is the
// position and not a fixed 0. Mistakes outside the transitions, in parameters, states or layers,
// spell out their whole source instead of using the macro.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorParseError,
    testing::Values(
        MalformedCase{"UnknownToState",
                      BASE_LAYER(R"({ "from": "Closed", "to": "Open", "exitTime": 1 },
                                   { "from": "Open", "to": "Closed", "exitTime": 1 },
                                   { "from": "Closed", "to": "Opn", "exitTime": 1 })"),
                      {R"(animator "door", layer "Base", transition 2: unknown state "Opn")"}},
        MalformedCase{"UnknownFromState",
                      BASE_LAYER(R"({ "from": "Shut", "to": "Open", "exitTime": 1 })"),
                      {R"(layer "Base", transition 0)", R"(unknown state "Shut")"}},
        MalformedCase{
            "UnknownParameter",
            BASE_LAYER(R"({ "from": "Closed", "to": "Open", "conditions": [ ["Opne", "true"] ] })"),
            {R"(animator "door", layer "Base", transition 0, condition 0)", R"(unknown parameter "Opne")"}},
        MalformedCase{
            "BadOp",
            BASE_LAYER(R"({ "from": "Closed", "to": "Open", "conditions": [ ["Speed", "above", 1] ] })"),
            {R"(transition 0, condition 0)", R"(bad op "above")"}},
        MalformedCase{
            "OpWrongForType",
            BASE_LAYER(R"({ "from": "Closed", "to": "Open", "conditions": [ ["Open", "greater", 1] ] })"),
            {R"(layer "Base")", R"("greater")", R"("Open" is bool)"}},
        MalformedCase{
            "TriggerOpOnBool",
            BASE_LAYER(R"({ "from": "Closed", "to": "Open", "conditions": [ ["Open", "trigger"] ] })"),
            {R"(transition 0, condition 0)", "needs a trigger parameter"}},
        MalformedCase{
            "ComparisonWithoutValue",
            BASE_LAYER(R"({ "from": "Closed", "to": "Open", "conditions": [ ["Speed", "less"] ] })"),
            {R"(condition 0)", "needs a number"}},
        MalformedCase{
            "ComparisonWithStringValue",
            BASE_LAYER(R"({ "from": "Closed", "to": "Open", "conditions": [ ["Speed", "less", "x"] ] })"),
            {R"(condition 0)", "needs a number"}},
        MalformedCase{"ConditionNotArray",
                      BASE_LAYER(R"({ "from": "Closed", "to": "Open", "conditions": [ "Open" ] })"),
                      {R"(condition 0)", "[parameter, op]"}},
        MalformedCase{"NeitherConditionsNorExitTime",
                      BASE_LAYER(R"({ "from": "Closed", "to": "Open" })"),
                      {R"(transition 0)", "needs conditions or an exitTime"}},
        MalformedCase{"NegativeExitTime",
                      BASE_LAYER(R"({ "from": "Closed", "to": "Open", "exitTime": -1 })"),
                      {"exitTime"}},
        MalformedCase{"MisspelledField",
                      BASE_LAYER(R"({ "from": "Closed", "to": "Open", "exitTim": 1 })"),
                      {R"(transition 0)", R"(unknown field "exitTim")"}},
        MalformedCase{"MissingTo", BASE_LAYER(R"({ "from": "Closed", "exitTime": 1 })"), {R"(missing "to")"}},
        MalformedCase{"ParameterUnknownType",
                      R"({ "parameters": { "Open": "double" }, "layers": [] })",
                      {R"(animator "door", parameter "Open")", R"(unknown type "double")"}},
        MalformedCase{"ParameterWrongDefault",
                      R"({ "parameters": { "Mode": { "type": "int", "default": "two" } }, "layers": [] })",
                      {R"(parameter "Mode")", "default must be an integer"}},
        MalformedCase{"StateWrongType",
                      R"({ "layers": [ { "name": "Base", "default": "A", "states": { "A": "long" } } ] })",
                      {R"(animator "door", layer "Base", state "A")"}},
        MalformedCase{
            "StateNegativeLength",
            R"({ "layers": [ { "name": "Base", "default": "A", "states": { "A": { "length": -2 } } } ] })",
            {R"(state "A")", "length must be a number >= 0"}},
        MalformedCase{
            "LoopNotBool",
            R"({ "layers": [ { "name": "Base", "default": "A", "states": { "A": { "length": 1, "loop": 1 } } } ] })",
            {R"(state "A")", "loop"}},
        MalformedCase{"UnknownDefaultState",
                      R"({ "layers": [ { "name": "Base", "default": "B", "states": { "A": 1 } } ] })",
                      {R"(animator "door", layer "Base")", R"(unknown state "B")"}},
        MalformedCase{"LayerWithoutName",
                      R"({ "layers": [ { "default": "A", "states": { "A": 1 } } ] })",
                      {R"(animator "door", layer 0)", R"(missing "name")"}},
        MalformedCase{"NoLayers", R"({ "parameters": {} })", {R"(animator "door")", "layers"}},
        MalformedCase{"NotAnObject", R"([1, 2])", {R"(animator "door")"}},
        MalformedCase{"DuplicateLayer",
                      R"({ "layers": [ { "name": "L", "default": "A", "states": { "A": 1 } },
                                       { "name": "L", "default": "A", "states": { "A": 1 } } ] })",
                      {R"(duplicate layer "L")"}}),
    qh::test::CaseName());

#undef BASE_LAYER

TEST(AnimatorState, BoolConditionMovesOnlyOnUpdate) {
  AnimatorState door(Door());
  EXPECT_EQ(door.CurrentStateName(), "Closed");
  EXPECT_EQ(door.CurrentStateHash(), StringToHash("Closed"));

  EXPECT_TRUE(door.SetBool("Open", true));
  EXPECT_EQ(door.CurrentStateName(), "Closed") << "setting a parameter must not transition by itself";
  // The 0.1 s of this step goes to Closed, the state being left; none of it is carried into
  // Opening, whose time starts at 0.
  door.Update(0.1f);
  EXPECT_EQ(door.CurrentStateName(), "Opening");
  EXPECT_EQ(door.CurrentStateHash(), StringToHash("Opening"));
  EXPECT_FLOAT_EQ(door.StateTime(), 0.0f) << "entering a state restarts its time";
}

TEST(AnimatorState, ExitTimeTransitionFiresAtItsExitTime) {
  AnimatorState door(Door());
  door.SetBool("Open", true);
  // A step of zero still checks conditions, so the door enters Opening without any time passing.
  // Several tests use this to reach a state at a known time.
  door.Update(0.0f);
  ASSERT_EQ(door.CurrentStateName(), "Opening");  // length 0.5, exitTime 1.0 -> Open
  door.Update(0.25f);
  EXPECT_EQ(door.CurrentStateName(), "Opening");
  EXPECT_FLOAT_EQ(door.NormalizedTime(), 0.5f);
  // 0.25 + 0.2 = 0.45 s, or 0.9 of the state's 0.5 s, is not yet enough. The next 0.05 s brings it
  // to 1.0 and the transition is taken in that same update.
  door.Update(0.2f);
  EXPECT_EQ(door.CurrentStateName(), "Opening");
  door.Update(0.05f);
  EXPECT_EQ(door.CurrentStateName(), "Open");
}

TEST(AnimatorState, FloatAndIntConditions) {
  AnimatorState door(Door());
  door.SetBool("Open", true);
  door.Update(0.0f);
  // Runs out the whole length of Opening in one step, which satisfies its exit time.
  door.Update(0.5f);
  ASSERT_EQ(door.CurrentStateName(), "Open");
  // With Open still true the door would leave Closed for Opening later on, and the Mode checks at
  // the end would not find it in Closed.
  door.SetBool("Open", false);

  EXPECT_TRUE(door.SetFloat("Speed", 0.5f));  // "less 0.5" is strict
  door.Update(0.1f);
  EXPECT_EQ(door.CurrentStateName(), "Open");
  // Speed starts at its declared 1 and has just been tried at exactly 0.5, so this is the first
  // value below the limit.
  door.SetFloat("Speed", 0.49f);
  door.Update(0.1f);
  EXPECT_EQ(door.CurrentStateName(), "Closed");

  EXPECT_TRUE(door.SetInteger("Mode", 1));  // "equals 2"
  door.Update(0.1f);
  EXPECT_EQ(door.CurrentStateName(), "Closed");
  // Mode 1 was not enough because the condition asks for equality with 2.
  door.SetInteger("Mode", 2);
  door.Update(0.1f);
  EXPECT_EQ(door.CurrentStateName(), "Jammed");
}

TEST(AnimatorState, TriggerIsConsumedByTheTransitionThatUsesIt) {
  AnimatorState door(Door());
  door.SetBool("Open", true);
  door.Update(0.0f);
  ASSERT_EQ(door.CurrentStateName(), "Opening");
  // Otherwise the second update below would take Closed to Opening, and the time check on Closed
  // would mean nothing.
  door.SetBool("Open", false);
  door.SetInteger("Mode", 1);  // Lock's Idle -> Rattle now only waits for the trigger

  EXPECT_TRUE(door.SetTrigger("Easy"));
  // Layers are worked through in order and share their triggers. Base is first and uses this one
  // up, so Lock misses it although its other condition holds.
  door.Update(0.1f);  // any -> Closed
  EXPECT_EQ(door.CurrentStateName(), "Closed");
  EXPECT_FALSE(door.IsTriggerSet("Easy"));
  EXPECT_EQ(door.CurrentStateName(1), "Idle") << "Base consumed the trigger before Lock evaluated";
  door.Update(0.1f);
  EXPECT_EQ(door.CurrentStateName(), "Closed");
  // Closed was entered at time 0 by the first update and has since received the second one's 0.1
  // s. A trigger still set would have entered it anew and left the time at 0.
  EXPECT_FLOAT_EQ(door.StateTime(), 0.1f) << "a consumed trigger must not restart the state again";
}

TEST(AnimatorState, UnusedTriggerStaysSetUntilUsedOrReset) {
  // Lock's transition wants the trigger and Mode > 0; base's any-state transition is absent here.
  auto controller = ParseAnimatorController("lock", json::parse(R"({
    "parameters": { "Kick": "trigger", "Mode": "int" },
    "layers": [ { "name": "Base", "default": "Idle", "states": { "Idle": 1, "Rattle": 1 },
      "transitions": [ { "from": "Idle", "to": "Rattle", "conditions": [ ["Kick", "trigger"], ["Mode", "greater", 0] ] } ] } ] })"));
  ASSERT_TRUE(controller.ok()) << controller.error;

  AnimatorState lock(controller.controller);
  lock.SetTrigger("Kick");
  // The trigger is set but Mode is still 0. A transition that fails on one condition must not use
  // up the trigger that met another.
  lock.Update(0.1f);
  EXPECT_EQ(lock.CurrentStateName(), "Idle");
  EXPECT_TRUE(lock.IsTriggerSet("Kick"));
  lock.SetInteger("Mode", 1);
  lock.Update(0.1f);
  EXPECT_EQ(lock.CurrentStateName(), "Rattle");
  EXPECT_FALSE(lock.IsTriggerSet("Kick"));

  // A second state on the same controller starts with its own parameters, untouched by the trigger
  // and the Mode given to the first.
  AnimatorState other(controller.controller);
  other.SetTrigger("Kick");
  EXPECT_TRUE(other.ResetTrigger("Kick"));
  // Mode would now let the transition through, so it is the withdrawn trigger alone that holds it
  // back.
  other.SetInteger("Mode", 1);
  other.Update(0.1f);
  EXPECT_EQ(other.CurrentStateName(), "Idle");
}

TEST(AnimatorState, AnyStateTransitionsWinOverTheStatesOwnAndOnlyOneFiresPerUpdate) {
  auto controller = ParseAnimatorController("m", json::parse(R"({
    "parameters": { "Go": "bool", "Hit": "trigger" },
    "layers": [ { "name": "Base", "default": "A", "states": { "A": 1, "B": 1, "C": 1, "Hurt": 1 },
      "transitions": [ { "from": "A", "to": "B", "conditions": [ ["Go", "true"] ] },
                       { "from": "B", "to": "C", "conditions": [ ["Go", "true"] ] },
                       { "from": "any", "to": "Hurt", "conditions": [ ["Hit", "trigger"] ] } ] } ] })"));
  ASSERT_TRUE(controller.ok()) << controller.error;
  AnimatorState m(controller.controller);
  m.SetBool("Go", true);
  m.SetTrigger("Hit");
  // Two transitions out of A are possible here, to B by Go and to Hurt by Hit. The "any" one is
  // listed last in the source and wins all the same.
  m.Update(0.1f);
  EXPECT_EQ(m.CurrentStateName(), "Hurt");

  // A fresh state without the trigger. Go satisfies both links of the chain at once, so a loop
  // over transitions within one update would run straight through to C.
  AnimatorState chain(controller.controller);
  chain.SetBool("Go", true);
  chain.Update(0.1f);
  EXPECT_EQ(chain.CurrentStateName(), "B") << "A->B and B->C must take two updates";
  chain.Update(0.1f);
  EXPECT_EQ(chain.CurrentStateName(), "C");
}

// A list of time steps at one animator speed, with the normalised time expected after the last of
// them.
struct TimeCase {
  const char* name;
  float animatorSpeed;
  std::vector<float> steps;
  // Loops passed plus the fraction of the running one: 2.5 means two full loops and half of the
  // third.
  float expectedNormalized;
};

// Gives failing cases a readable line, in the same way as the printer for the malformed sources.
void PrintTo(const TimeCase& c, std::ostream* os) {
  *os << c.name << " (speed " << c.animatorSpeed << ", steps " << ::testing::PrintToString(c.steps) << ")";
}

class AnimatorNormalizedTime : public testing::TestWithParam<TimeCase> {};

// "Closed" is 1 s long and loops, "Jammed" is 2 s at state speed 0.5; both count loops in the integer part.
TEST_P(AnimatorNormalizedTime, GrowsPastOneAndScalesWithSpeed) {
  const TimeCase& c = GetParam();
  AnimatorState door(Door());
  door.SetSpeed(c.animatorSpeed);
  // No parameter is set, so the door stays in its looping default state and the steps simply add
  // up.
  for (float dt : c.steps)
    door.Update(dt);
  ASSERT_EQ(door.CurrentStateName(), "Closed");
  EXPECT_NEAR(door.NormalizedTime(), c.expectedNormalized, 1e-5f);
  // Compares the count of whole loops on its own; the small addition keeps rounding in an expected
  // value from dropping it below a whole number.
  EXPECT_EQ(static_cast<int>(door.NormalizedTime()), static_cast<int>(c.expectedNormalized + 1e-5f));
}

// Closed is 1 s long, so its normalised time equals its state time. At double speed the steps give
// (0.5 + 0.25) * 2 = 1.5, and at speed 0 a step of 3 s adds nothing.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorNormalizedTime,
                         testing::Values(TimeCase{"Quarter", 1.0f, {0.25f}, 0.25f},
                                         TimeCase{"TwoAndAHalfLoops", 1.0f, {1.0f, 1.0f, 0.5f}, 2.5f},
                                         TimeCase{"DoubleSpeed", 2.0f, {0.5f, 0.25f}, 1.5f},
                                         TimeCase{"Paused", 0.0f, {3.0f}, 0.0f}),
                         qh::test::CaseName());

TEST(AnimatorState, StateSpeedMultipliesTime) {
  AnimatorState door(Door());
  door.SetInteger("Mode", 2);
  // Enters Jammed with no time on it, so that the one step below is the whole of its state time.
  door.Update(0.0f);
  ASSERT_EQ(door.CurrentStateName(), "Jammed");  // 2 s long, speed 0.5
  door.SetSpeed(2.0f);
  door.Update(1.0f);  // 1 * 2 * 0.5 = 1 s of state time
  EXPECT_FLOAT_EQ(door.StateTime(), 1.0f);
  // State time over length, 1 / 2 = 0.5. The state's speed is already contained in the time and is
  // not applied a second time.
  EXPECT_FLOAT_EQ(door.NormalizedTime(), 0.5f);
}

TEST(AnimatorState, ZeroLengthStateReportsOneOnEntry) {
  AnimatorState door(Door());
  EXPECT_EQ(door.CurrentStateName(1), "Idle");
  // Idle has length 0, so there is no length to divide by; it counts as complete from the start,
  // before an update has run.
  EXPECT_FLOAT_EQ(door.NormalizedTime(1), 1.0f);
  EXPECT_EQ(door.LayerIndex("Lock"), 1u);
  EXPECT_FALSE(door.LayerIndex("Nope").has_value());
}

TEST(AnimatorState, UnknownOrMistypedParametersAreIgnored) {
  AnimatorState door(Door());
  // Setters answer false both for a name that is not declared and for a parameter of another type,
  // and they convert nothing: an int is not accepted for the float Speed.
  EXPECT_FALSE(door.SetBool("Opne", true));
  EXPECT_FALSE(door.SetFloat("Open", 1.0f));  // Open is a bool
  EXPECT_FALSE(door.SetInteger("Speed", 3));  // Speed is a float
  EXPECT_FALSE(door.SetTrigger("Open"));
  EXPECT_FALSE(door.ResetTrigger("Nope"));
  // The refused calls left no trace: Open is still false, Speed still has its default, and the
  // update finds no reason to leave Closed.
  EXPECT_FALSE(door.GetBool("Open"));
  EXPECT_FLOAT_EQ(door.GetFloat("Speed"), 1.0f);
  door.Update(0.1f);
  EXPECT_EQ(door.CurrentStateName(), "Closed");
}

TEST(AnimatorState, SafeWithoutControllerOrLayer) {
  // Without a controller there are no layers, so Update has nothing to do and names come back
  // empty.
  AnimatorState none(nullptr);
  none.Update(1.0f);
  EXPECT_EQ(none.LayerCount(), 0u);
  EXPECT_EQ(none.CurrentStateName(), "");
  EXPECT_FALSE(none.SetBool("Open", true));

  AnimatorState door(Door());
  // A layer past the end gives an empty name, hash 0 and time 0. Nothing is reported at this
  // level; the component built on the animator logs an error for such a layer.
  EXPECT_EQ(door.CurrentStateName(7), "");
  EXPECT_EQ(door.CurrentStateHash(7), 0u);
  EXPECT_FLOAT_EQ(door.NormalizedTime(7), 0.0f);
}

}  // namespace
}  // namespace qh::anim
