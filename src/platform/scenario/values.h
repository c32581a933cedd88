#pragma once
// Scenario words as values of the engine: converted to what a field or parameter holds, and compared the way
// `expect` does (floats within 1e-4 unless `exactly`, vectors component by component).
#include <functional>
#include <string>

#include "platform/core/reflection.h"
#include "platform/scenario/command.h"
#include "platform/scene/reference_path.h"

namespace qh {

inline constexpr float kScenarioTolerance = 1e-4f;

using RefResolver = std::function<ResolvedRef(const RefPath&)>;

// Converts the token to a value of that description (null: whatever the token is by itself, for messages
// whose receiver is not known). References are resolved now. Returns why it cannot, or empty.
std::string TokenToValue(const Token& token, const TypeDesc* desc, const RefResolver& resolve, Value& out);

struct Comparison {
  bool holds = false;
  std::string error;  // the values cannot be compared so
};

// `found` is the field's value, `expected` already converted to its description.
Comparison CompareValues(const TypeDesc& desc, const Value& found, CompareOp op, const Value& expected,
                         bool exactly);

// A Number token that fits an int: written without '.' or exponent, and in range.
bool FitsInt(const Token& t);
// A Number token as the float the engine stores; why not when it is no number or past a float's range (a
// float field of 1e39 would hold infinity).
std::string TokenToFloat(const Token& t, float& out);

// One component ("x".."w", or "r".."a" of a colour) of a vector or colour value; false if it has none.
bool VectorComponent(const Value& v, const std::string& component, float& out);
// Writes that component; false if the value has none.
bool SetVectorComponent(Value& v, const std::string& component, float x);

// The value as a scenario would write it: enumerations by name.
std::string ShowValue(const TypeDesc& desc, const Value& v);

}  // namespace qh
