#pragma once
// Fields named by a path into what they hold: `currentLift.floor`, `floors[1].volume`, `objects[0]`,
// `position.y`. A step into a reference goes on in the referenced object; a write changes the one leaf and
// writes the whole containing field back through that field's own setter, so a class sees every write.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/reflection.h"

namespace qh {

struct FieldStep {
  std::string name;             // a member of a record or of a referenced object, or a vector component
  std::optional<size_t> index;  // [N] of a list, counted from 0
  std::string Text() const;     // ".name" or "[N]"
};

// Whether the name is one of a vector's (x, y, z, w) or a colour's (r, g, b, a) components.
bool IsVectorComponentName(std::string_view name);

// Splits "floors[1].volume" into its first field ("floors") and the steps after it; why not in `error`.
bool ParseFieldPath(std::string_view text, std::string& field, std::vector<FieldStep>& steps,
                    std::string& error);

// Where a path starts: an object (a component or an asset) of that class, or the class's static fields.
struct FieldPlace {
  Object* target = nullptr;  // null for a static field
  const TypeInfo* type = nullptr;
  bool isStatic = false;
};

struct FieldRead {
  Value value;
  TypeDesc desc;
  std::string error;  // names the class, the path read so far and the step that failed
  bool ok() const { return error.empty(); }
};

FieldRead ReadFieldPath(const FieldPlace& at, const std::string& field, const std::vector<FieldStep>& steps);

// Makes the leaf's new value from its description and current value; returns why it cannot, or empty.
using LeafWriter = std::function<std::string(const TypeDesc& leaf, const Value& current, Value& out)>;
// Writes the leaf the path names; returns why it cannot, or empty.
std::string WriteFieldPath(const FieldPlace& at, const std::string& field,
                           const std::vector<FieldStep>& steps, const LeafWriter& write);

// The description of what a value holds, for members of records without a class table of their own (an
// animator's parameters, whose names come from its controller).
TypeDesc DescOfValue(const Value& v);

}  // namespace qh
