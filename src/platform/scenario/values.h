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

// One component ("x".."w", or "r".."a" of a colour) of a vector or colour value; false if it has none.
bool VectorComponent(const Value& v, const std::string& component, float& out);

// The value as a scenario would write it: enumerations by name.
std::string ShowValue(const TypeDesc& desc, const Value& v);

}  // namespace qh
