/*
 * Converts, searches and prints the variant behind Value. Each function looks at the alternative
 * held at that moment; conversions and lookups report a mismatch through their result instead of
 * throwing. Printing recurses through lists and records.
 */
#include "platform/core/value.h"

#include <cmath>
#include <sstream>

namespace qh {

bool Value::toFloat(float& out) const {
  if (auto f = tryAs<float>()) return out = *f, true;
  if (auto i = tryAs<int>()) return out = static_cast<float>(*i), true;
  return false;
}

// Accepts a float only when it is whole: 3.0 gives 3, while 2.5 returns false and leaves out
// untouched.
bool Value::toInt(int& out) const {
  if (auto i = tryAs<int>()) return out = *i, true;
  if (auto f = tryAs<float>()) {
    if (std::floor(*f) != *f) return false;
    out = static_cast<int>(*f);
    return true;
  }
  return false;
}

// Scans in order, so the first of two equal names wins. The pointer refers into this value and
// lasts only while the record is unchanged; a value that is no record gives null.
const Value* Value::field(std::string_view name) const {
  if (auto r = tryAs<ValueRecord>())
    for (auto& [k, val] : *r)
      if (k == name) return &val;
  return nullptr;
}

std::string Value::kindName() const {
  // Indexed by the variant's position, so the names must follow the order of Storage.
  static const char* names[] = {"nothing", "bool",    "int",    "float",     "string", "vector2",
                                "vector3", "vector4", "colour", "reference", "list",   "record"};
  return names[v.index()];
}

namespace {
std::string Num(float f) {
  std::ostringstream s;
  s << f;
  return s.str();
}
}  // namespace

std::string Value::ToString() const {
  // The visitor needs an overload for each alternative in Storage, so a new kind of value needs
  // one here too.
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return Num(f); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(Vec2 a) const { return "[" + Num(a.x) + ", " + Num(a.y) + "]"; }
    std::string operator()(Vec3 a) const { return "[" + Num(a.x) + ", " + Num(a.y) + ", " + Num(a.z) + "]"; }
    std::string operator()(Vec4 a) const {
      return "[" + Num(a.x) + ", " + Num(a.y) + ", " + Num(a.z) + ", " + Num(a.w) + "]";
    }
    std::string operator()(Color c) const {
      return "[" + Num(c.r) + ", " + Num(c.g) + ", " + Num(c.b) + ", " + Num(c.a) + "]";
    }
    std::string operator()(RefValue r) const { return DescribeObject(r.id); }
    std::string operator()(const ValueList& l) const {
      std::string s = "[";
      for (size_t i = 0; i < l.size(); ++i)
        s += (i ? ", " : "") + l[i].ToString();
      return s + "]";
    }
    std::string operator()(const ValueRecord& r) const {
      std::string s = "{";
      for (size_t i = 0; i < r.size(); ++i)
        s += (i ? ", " : "") + r[i].first + ": " + r[i].second.ToString();
      return s + "}";
    }
  };
  return std::visit(Visitor{}, v);
}

}  // namespace qh
