#pragma once
// The one closed set of values that crosses by-name boundaries: scene fields, button bindings, messages and
// the scenario runner.
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace qh {

struct RefValue {
  ObjectId id;
  friend bool operator==(const RefValue&, const RefValue&) = default;
};

// "none", "gone" or the object's path and class, for messages.
std::string DescribeObject(ObjectId id);

struct Value;
using ValueList = std::vector<Value>;
// A nested record (a plain struct field, or a listener of an event) as name/value pairs in declaration order.
using ValueRecord = std::vector<std::pair<std::string, Value>>;

struct Value {
  using Storage = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Vec4, Color,
                               RefValue, ValueList, ValueRecord>;
  Storage v;

  Value() = default;
  Value(bool b) : v(b) {}
  Value(int i) : v(i) {}
  Value(float f) : v(f) {}
  Value(double d) : v(static_cast<float>(d)) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(std::string s) : v(std::move(s)) {}
  Value(Vec2 x) : v(x) {}
  Value(Vec3 x) : v(x) {}
  Value(Vec4 x) : v(x) {}
  Value(Color x) : v(x) {}
  Value(RefValue x) : v(x) {}
  Value(ValueList x) : v(std::move(x)) {}
  Value(ValueRecord x) : v(std::move(x)) {}

  bool isNone() const { return std::holds_alternative<std::monostate>(v); }
  template <class T>
  bool is() const {
    return std::holds_alternative<T>(v);
  }
  template <class T>
  const T& as() const {
    return std::get<T>(v);
  }
  template <class T>
  const T* tryAs() const {
    return std::get_if<T>(&v);
  }
  // Numbers convert between int and float; nothing else converts.
  bool toFloat(float& out) const;
  bool toInt(int& out) const;
  const Value* field(std::string_view name) const;  // for records

  std::string kindName() const;
  std::string ToString() const;  // for messages and the runner's report
};

}  // namespace qh
