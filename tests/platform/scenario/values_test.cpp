/*
 * Checks the two halves of a scenario's handling of values: comparing a found value with an
 * expected one, and turning one token of a script line into a Value. The comparison tests hand
 * CompareValues a description, two values and an operator, then look at holds or error. The
 * conversion tests pass text through Tok and on to TokenToValue, with a field description or null,
 * and with NoScene in place of a real lookup of references. Enum cases in both halves take their
 * description from PetDesc, which registers Pet before first use.
 */
#include <gtest/gtest.h>

#include "platform/core/describe.h"
#include "platform/scenario/values.h"

namespace qh {
namespace {

// The numbers skip from 1 to 7 so that value and position differ: Dogs is third in the list but
// holds 7, and 5 belongs to no name.
enum class Pet { Cat = 0, Dog = 1, Dogs = 7 };

// Tests get Pet's description here, not from DescOf directly, so whichever runs first does the
// registering: the comma expression calls RegisterEnum and then yields true for the static.
TypeDesc PetDesc() {
  // Once: the description keeps a pointer to the registered table.
  static const bool registered = (RegisterEnum<Pet>("Pet", {{"Cat", 0}, {"Dog", 1}, {"Dogs", 7}}), true);
  (void)registered;
  return DescOf<Pet>();
}

// The text must form exactly one token, which a quoted string or a bracketed list does: "[1, 2]"
// becomes the line "v [1, 2]" and comes back as tokens[1].
Token Tok(std::string_view text) {
  std::string error;
  // After a word, as in a script: a '#' that starts a line is a comment.
  auto tokens = TokenizeLine("v " + std::string(text), error);
  EXPECT_EQ(tokens.size(), 2u) << text << ": " << error;
  return tokens.size() < 2 ? Token{} : tokens[1];
}

ResolvedRef NoScene(const RefPath& p) {
  ResolvedRef r;
  r.error = p.text + ": no scene here";
  return r;
}

// The tolerance lies between the gaps tried here: 1.00005 counts as equal to 1 and 1.0002 does
// not. It bears on ordering too: 0.99995 < 1 fails because the two count as equal, and 1.00005 <=
// 1 holds for the same reason. With exactly set, 0.99995 < 1 holds.
TEST(ScenarioCompare, FloatsAreEqualWithinAToleranceUnlessExactly) {
  const TypeDesc f{Kind::Float};
  struct Case {
    float found;
    CompareOp op;
    float expected;
    bool exactly;
    bool holds;
  } cases[] = {
      {1.00005f, CompareOp::Eq, 1.f, false, true},  {1.0002f, CompareOp::Eq, 1.f, false, false},
      {1.00005f, CompareOp::Eq, 1.f, true, false},  {1.00005f, CompareOp::Ne, 1.f, false, false},
      {1.0002f, CompareOp::Ne, 1.f, false, true},   {0.99995f, CompareOp::Lt, 1.f, false, false},
      {0.99995f, CompareOp::Lt, 1.f, true, true},   {0.99f, CompareOp::Lt, 1.f, false, true},
      {1.00005f, CompareOp::Le, 1.f, false, true},  {1.01f, CompareOp::Le, 1.f, false, false},
      {1.00005f, CompareOp::Gt, 1.f, false, false}, {1.01f, CompareOp::Gt, 1.f, false, true},
      {0.99995f, CompareOp::Ge, 1.f, false, true},  {0.99f, CompareOp::Ge, 1.f, false, false},
      {-0.f, CompareOp::Eq, 0.f, true, true},
  };
  for (auto& c : cases) {
    Comparison r = CompareValues(f, Value(c.found), c.op, Value(c.expected), c.exactly);
    // A refused comparison could also leave holds false, so the cases that expect false mean
    // something only when there is no error.
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.holds, c.holds) << c.found << " " << CompareOpText(c.op) << " " << c.expected
                                << (c.exactly ? " exactly" : "");
  }
}

TEST(ScenarioCompare, VectorsCompareEachComponent) {
  const TypeDesc v3{Kind::Vec3};
  struct Case {
    Vec3 found;
    CompareOp op;
    bool exactly;
    bool holds;
  } cases[] = {
      {{1, 2, 3}, CompareOp::Eq, false, true},
      {{1.00005f, 2, 2.99995f}, CompareOp::Eq, false, true},
      {{1.00005f, 2, 3}, CompareOp::Eq, true, false},
      {{1, 2, 3.001f}, CompareOp::Eq, false, false},  // only the last component differs
      {{1, 2, 3.001f}, CompareOp::Ne, false, true},
  };
  for (auto& c : cases)
    EXPECT_EQ(CompareValues(v3, Value(c.found), c.op, Value(Vec3{1, 2, 3}), c.exactly).holds, c.holds)
        << c.found.x << "," << c.found.y << "," << c.found.z;
  EXPECT_NE(CompareValues(v3, Value(Vec3{}), CompareOp::Lt, Value(Vec3{}), false).error, "");
  EXPECT_TRUE(CompareValues(TypeDesc{Kind::Color}, Value(Color{1, 0, 0, 1}), CompareOp::Eq,
                            Value(Color{1, 0, 0.00001f, 1}), false)
                  .holds);

  float x = 0;
  EXPECT_TRUE(VectorComponent(Value(Vec3{4, 5, 6}), "z", x));
  EXPECT_EQ(x, 6);
  EXPECT_TRUE(VectorComponent(Value(Vec4{4, 5, 6, 7}), "w", x));
  EXPECT_EQ(x, 7);
  // The name must fit the value's size: a Vec2 has no z, and a plain float has no components, not
  // even x.
  EXPECT_FALSE(VectorComponent(Value(Vec2{4, 5}), "z", x));
  EXPECT_FALSE(VectorComponent(Value(3.f), "x", x));
}

TEST(ScenarioCompare, WholeNumbersEnumsAndOthers) {
  const TypeDesc i{Kind::Int};
  EXPECT_TRUE(CompareValues(i, Value(3), CompareOp::Ge, Value(3), false).holds);
  EXPECT_FALSE(CompareValues(i, Value(3), CompareOp::Gt, Value(3), false).holds);
  EXPECT_TRUE(CompareValues(i, Value(2), CompareOp::Ne, Value(3), false).holds);
  const TypeDesc pet = PetDesc();
  EXPECT_TRUE(CompareValues(pet, Value(7), CompareOp::Eq, Value(7), false).holds);
  EXPECT_EQ(ShowValue(pet, Value(7)), "Dogs");
  EXPECT_EQ(ShowValue(pet, Value(5)), "5");

  const TypeDesc s{Kind::String}, b{Kind::Bool};
  EXPECT_TRUE(CompareValues(s, Value("a"), CompareOp::Ne, Value("b"), false).holds);
  EXPECT_TRUE(CompareValues(b, Value(true), CompareOp::Eq, Value(true), false).holds);
  EXPECT_NE(CompareValues(b, Value(true), CompareOp::Lt, Value(false), false).error.find("== or != only"),
            std::string::npos);
  EXPECT_NE(CompareValues(s, Value("a"), CompareOp::Gt, Value("b"), false).error, "");

  TypeDesc list{Kind::List};
  list.element = &DescOf<float>();
  ValueList a{Value(1.f), Value(2.f)}, near{Value(1.f), Value(2.00001f)}, shorter{Value(1.f)};
  EXPECT_TRUE(CompareValues(list, Value(a), CompareOp::Eq, Value(near), false).holds);
  // The tolerance reaches into the elements: 2.00001 passes for 2 until exactly is set.
  EXPECT_FALSE(CompareValues(list, Value(a), CompareOp::Eq, Value(near), true).holds);
  EXPECT_TRUE(CompareValues(list, Value(a), CompareOp::Ne, Value(shorter), false).holds);
}

TEST(ScenarioValues, TokensConvertToWhatTheFieldHolds) {
  const TypeDesc pet = PetDesc();
  struct Case {
    const char* token;
    TypeDesc desc;
    Value want;
  } good[] = {
      {"3", {Kind::Int}, Value(3)},
      {"3", {Kind::Float}, Value(3.f)},
      {"-2.5", {Kind::Float}, Value(-2.5f)},
      {"true", {Kind::Bool}, Value(true)},
      {"\"a b\"", {Kind::String}, Value("a b")},
      {"[1, 2]", {Kind::Vec2}, Value(Vec2{1, 2})},
      {"[1, 2, 3]", {Kind::Vec3}, Value(Vec3{1, 2, 3})},
      {"[1, 2, 3, 4]", {Kind::Vec4}, Value(Vec4{1, 2, 3, 4})},
      {"[1, 0, 0]", {Kind::Color}, Value(Color{1, 0, 0, 1})},
      {"Dogs", pet, Value(7)},
      {"1", pet, Value(1)},
      {"none", DescOf<Ref<GameObject>>(), Value(RefValue{})},
  };
  for (auto& c : good) {
    Value v;
    std::string error = TokenToValue(Tok(c.token), &c.desc, NoScene, v);
    EXPECT_EQ(error, "") << c.token;
    EXPECT_EQ(v.ToString(), c.want.ToString()) << c.token;
    // The text alone can't tell the kinds apart, as a float 3 prints like an int 3; the index of
    // the held alternative does.
    EXPECT_EQ(v.v.index(), c.want.v.index()) << c.token;
  }
  TypeDesc ints{Kind::List};
  ints.element = &DescOf<int>();
  Value list;
  EXPECT_EQ(TokenToValue(Tok("[4, 5]"), &ints, NoScene, list), "");
  EXPECT_EQ(list.ToString(), "[4, 5]");

  // A 32-bit int ends at 2147483647 and a float near 3.4e38, so 3000000000 and 1e39 are
  // well-formed numbers that do not fit. Elements count from 0: in [1, 2.5] the 2.5 is element 1.
  struct Bad {
    const char* token;
    TypeDesc desc;
    const char* message;
  } bad[] = {
      {"2.5", {Kind::Int}, "expected int, got 2.5"},
      {"3000000000", {Kind::Int}, "expected int, got 3000000000"},
      {"\"3\"", {Kind::Float}, "expected float, got \"3\""},
      {"1", {Kind::Bool}, "true or false"},
      {"hello", {Kind::String}, "a \"quoted string\""},
      {"[1, 2]", {Kind::Vec3}, "expected vector3 (3 numbers), got [1, 2]"},
      {"[1, \"a\", 3]", {Kind::Vec3}, "expected vector3 (3 numbers)"},
      {"Wolves", pet, "no enumerator \"Wolves\" in Pet (Cat, Dog, Dogs)"},
      {"#door", DescOf<Ref<GameObject>>(), "#door: no scene here"},
      {"static:Pet", DescOf<Ref<GameObject>>(), "names a class"},
      {"3", DescOf<Ref<GameObject>>(), "expected reference to GameObject, got 3"},
      {"[1, 2.5]", ints, "element 1: expected int, got 2.5"},
      {"1e39", {Kind::Float}, "number 1e39 is beyond what a float holds"},
      {"[0, -1e39, 0]", {Kind::Vec3}, "number -1e39 is beyond what a float holds"},
      {"[1, 1e39, 0, 1]", {Kind::Color}, "number 1e39 is beyond"},
  };
  for (auto& c : bad) {
    Value v;
    std::string error = TokenToValue(Tok(c.token), &c.desc, NoScene, v);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.token << " gave \"" << error << "\"";
  }
}

// With null for the description the token's own shape decides: two numbers make a vector2, three a
// vector3, a list with a string in it stays a list, and a bare word becomes a string.
TEST(ScenarioValues, TokensWithoutAReceiverKeepTheirOwnKind) {
  struct Case {
    const char* token;
    const char* kind;
  } cases[] = {{"3", "int"},         {"3.5", "float"},      {"true", "bool"},         {"\"s\"", "string"},
               {"Dogs", "string"},   {"[1, 2]", "vector2"}, {"[1, 2, 3]", "vector3"}, {"[1, \"a\"]", "list"},
               {"none", "reference"}};
  for (auto& c : cases) {
    Value v;
    EXPECT_EQ(TokenToValue(Tok(c.token), nullptr, NoScene, v), "") << c.token;
    EXPECT_EQ(v.kindName(), c.kind) << c.token;
  }
  // The float range is checked without a description too, both for a lone number and inside a
  // list.
  for (const char* past : {"1e39", "[1, 1e39]"}) {
    Value v;
    EXPECT_NE(TokenToValue(Tok(past), nullptr, NoScene, v).find("beyond what a float holds"),
              std::string::npos)
        << past;
  }
}

}  // namespace
}  // namespace qh
