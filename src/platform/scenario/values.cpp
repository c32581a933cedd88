#include "platform/scenario/values.h"

#include <cmath>
#include <limits>

#include "platform/core/describe.h"

namespace qh {

namespace {

std::string Expected(const TypeDesc& desc, const Token& t) {
  return desc.Name() + " expected, found " + t.Describe();
}

// `count` numbers of a list; false when the list is not that, with `why` set when one is past a float's
// range.
bool Numbers(const Token& t, size_t count, float* out, std::string& why) {
  if (t.kind != TokenKind::List || t.items.size() != count) return false;
  for (size_t i = 0; i < count; ++i)
    if (t.items[i].kind != TokenKind::Number) return false;
  for (size_t i = 0; i < count; ++i)
    if (why = TokenToFloat(t.items[i], out[i]); !why.empty()) return false;
  return true;
}

// The float of the value that the component names, or null.
float* ComponentOf(Value& v, const std::string& component) {
  if (component.size() != 1) return nullptr;
  char k = component[0];
  if (auto* p = std::get_if<Vec2>(&v.v)) return k == 'x' ? &p->x : k == 'y' ? &p->y : nullptr;
  if (auto* p = std::get_if<Vec3>(&v.v))
    return k == 'x' ? &p->x : k == 'y' ? &p->y : k == 'z' ? &p->z : nullptr;
  if (auto* p = std::get_if<Vec4>(&v.v))
    return k == 'x' ? &p->x : k == 'y' ? &p->y : k == 'z' ? &p->z : k == 'w' ? &p->w : nullptr;
  if (auto* p = std::get_if<Color>(&v.v))
    return k == 'x' || k == 'r'   ? &p->r
           : k == 'y' || k == 'g' ? &p->g
           : k == 'z' || k == 'b' ? &p->b
           : k == 'w' || k == 'a' ? &p->a
                                  : nullptr;
  return nullptr;
}

// The components of a vector or colour value in order; how many it has.
size_t Components(const Value& v, float* out) {
  if (auto p = v.tryAs<Vec2>()) return out[0] = p->x, out[1] = p->y, 2;
  if (auto p = v.tryAs<Vec3>()) return out[0] = p->x, out[1] = p->y, out[2] = p->z, 3;
  if (auto p = v.tryAs<Vec4>()) return out[0] = p->x, out[1] = p->y, out[2] = p->z, out[3] = p->w, 4;
  if (auto p = v.tryAs<Color>()) return out[0] = p->r, out[1] = p->g, out[2] = p->b, out[3] = p->a, 4;
  return 0;
}

std::string RefToValue(const Token& t, const TypeDesc* desc, const RefResolver& resolve, Value& out) {
  if (t.ref.kind == RefPath::Kind::None) {
    out = Value(RefValue{});
    return {};
  }
  if (t.ref.kind == RefPath::Kind::Static) return t.text + " names a class, not an object";
  ResolvedRef r = resolve(t.ref);
  if (!r.ok()) return r.error;
  Object* target = r.target;
  if (desc && desc->refType) {
    target = CoerceRef(target, *desc->refType);
    if (!target) return t.text + " is not and has no " + desc->refType->name();
  }
  out = Value(RefValue{target->id()});
  return {};
}

std::string Generic(const Token& t, const RefResolver& resolve, Value& out) {
  switch (t.kind) {
    case TokenKind::Number: {
      if (FitsInt(t)) return out = Value(static_cast<int>(t.number)), std::string();
      float f = 0;
      if (std::string why = TokenToFloat(t, f); !why.empty()) return why;
      out = Value(f);
      return {};
    }
    case TokenKind::Bool:
      out = Value(t.boolean);
      return {};
    case TokenKind::String:
    case TokenKind::Word:
      out = Value(t.text);
      return {};
    case TokenKind::Ref:
      return RefToValue(t, nullptr, resolve, out);
    case TokenKind::List: {
      float f[4];
      std::string why;
      if (Numbers(t, 2, f, why)) return out = Value(Vec2{f[0], f[1]}), std::string();
      if (Numbers(t, 3, f, why)) return out = Value(Vec3{f[0], f[1], f[2]}), std::string();
      if (Numbers(t, 4, f, why)) return out = Value(Vec4{f[0], f[1], f[2], f[3]}), std::string();
      if (!why.empty()) return why;
      ValueList list;
      for (const Token& item : t.items) {
        Value v;
        std::string err = Generic(item, resolve, v);
        if (!err.empty()) return err;
        list.push_back(std::move(v));
      }
      out = Value(std::move(list));
      return {};
    }
    case TokenKind::Operator:
      return "a value expected, found " + t.Describe();
  }
  return "a value expected";
}

bool Eq(float a, float b, bool exactly) {
  return exactly ? a == b : std::fabs(a - b) <= kScenarioTolerance;
}

bool Order(CompareOp op, bool less, bool equal) {
  switch (op) {
    case CompareOp::Eq:
      return equal;
    case CompareOp::Ne:
      return !equal;
    case CompareOp::Lt:
      return less && !equal;
    case CompareOp::Le:
      return less || equal;
    case CompareOp::Gt:
      return !less && !equal;
    case CompareOp::Ge:
      return !less || equal;
  }
  return false;
}

// Component-wise equality of two vectors or colours of one kind.
bool VectorsEqual(const Value& a, const Value& b, bool exactly) {
  float x[4], y[4];
  size_t n = Components(a, x);
  Components(b, y);
  for (size_t i = 0; i < n; ++i)
    if (!Eq(x[i], y[i], exactly)) return false;
  return true;
}

}  // namespace

std::string TokenToValue(const Token& t, const TypeDesc* desc, const RefResolver& resolve, Value& out) {
  if (!desc) return Generic(t, resolve, out);
  float f[4];
  std::string why;
  switch (desc->kind) {
    case Kind::Bool:
      if (t.kind != TokenKind::Bool) return Expected(*desc, t) + " (true or false)";
      out = Value(t.boolean);
      return {};
    case Kind::Int:
      if (!FitsInt(t)) return Expected(*desc, t);
      out = Value(static_cast<int>(t.number));
      return {};
    case Kind::Float:
      if (t.kind != TokenKind::Number) return Expected(*desc, t);
      if (why = TokenToFloat(t, f[0]); !why.empty()) return why;
      out = Value(f[0]);
      return {};
    case Kind::String:
      if (t.kind != TokenKind::String) return Expected(*desc, t) + " (a \"quoted string\")";
      out = Value(t.text);
      return {};
    case Kind::Vec2:
      if (!Numbers(t, 2, f, why)) return why.empty() ? Expected(*desc, t) + " ([x, y])" : why;
      out = Value(Vec2{f[0], f[1]});
      return {};
    case Kind::Vec3:
      if (!Numbers(t, 3, f, why)) return why.empty() ? Expected(*desc, t) + " ([x, y, z])" : why;
      out = Value(Vec3{f[0], f[1], f[2]});
      return {};
    case Kind::Vec4:
      if (!Numbers(t, 4, f, why)) return why.empty() ? Expected(*desc, t) + " ([x, y, z, w])" : why;
      out = Value(Vec4{f[0], f[1], f[2], f[3]});
      return {};
    case Kind::Color:
      if (Numbers(t, 4, f, why)) return out = Value(Color{f[0], f[1], f[2], f[3]}), std::string();
      if (Numbers(t, 3, f, why)) return out = Value(Color{f[0], f[1], f[2], 1}), std::string();
      return why.empty() ? Expected(*desc, t) + " ([r, g, b, a])" : why;
    case Kind::Enum: {
      if (FitsInt(t)) return out = Value(static_cast<int>(t.number)), std::string();
      if (t.kind != TokenKind::Word && t.kind != TokenKind::String) return Expected(*desc, t);
      std::optional<int> n = desc->enumInfo ? desc->enumInfo->Parse(t.text) : std::nullopt;
      if (!n) {
        std::string known;
        if (desc->enumInfo)
          for (auto& [name, value] : desc->enumInfo->values)
            known += (known.empty() ? "" : ", ") + name;
        return "no enumerator " + t.text + " in " + desc->Name() +
               (known.empty() ? "" : " (known: " + known + ")");
      }
      out = Value(*n);
      return {};
    }
    case Kind::Ref:
      if (t.kind != TokenKind::Ref) return Expected(*desc, t) + " (#path, #path:Type, *:Type or none)";
      return RefToValue(t, desc, resolve, out);
    case Kind::List: {
      if (t.kind != TokenKind::List) return Expected(*desc, t) + " ([a, b, ...])";
      ValueList list;
      for (size_t i = 0; i < t.items.size(); ++i) {
        Value v;
        std::string err = TokenToValue(t.items[i], desc->element, resolve, v);
        if (!err.empty()) return "element " + std::to_string(i) + ": " + err;
        list.push_back(std::move(v));
      }
      out = Value(std::move(list));
      return {};
    }
    case Kind::Curve: {
      if (t.kind != TokenKind::List) return Expected(*desc, t) + " ([[time, value], ...])";
      ValueList keys;
      for (const Token& key : t.items) {
        ValueList numbers;
        for (const Token& x : key.items) {
          Value n;
          if (x.kind == TokenKind::Number && (why = TokenToFloat(x, f[0])).empty()) n = Value(f[0]);
          if (!why.empty()) return why;
          numbers.push_back(n);
        }
        keys.push_back(key.kind == TokenKind::List ? Value(std::move(numbers)) : Value());
      }
      AnimationCurve checked;
      if (why = CurveFromValue(Value(keys), checked); !why.empty()) return why;
      out = Value(std::move(keys));
      return {};
    }
    case Kind::Void:
    case Kind::Record:
    case Kind::Event:
      return "a " + desc->Name() + " cannot be written in a scenario";
  }
  return Expected(*desc, t);
}

Comparison CompareValues(const TypeDesc& desc, const Value& found, CompareOp op, const Value& expected,
                         bool exactly) {
  Comparison c;
  auto onlyEquality = [&] {
    if (op == CompareOp::Eq || op == CompareOp::Ne) return true;
    c.error = "a " + desc.Name() + " compares with == or != only";
    return false;
  };
  auto equality = [&](bool equal) {
    c.holds = op == CompareOp::Eq ? equal : !equal;
    return c;
  };
  switch (desc.kind) {
    case Kind::Float: {
      float a = 0, b = 0;
      if (!found.toFloat(a) || !expected.toFloat(b)) break;
      c.holds = Order(op, a < b, Eq(a, b, exactly));
      return c;
    }
    case Kind::Int:
    case Kind::Enum: {
      int a = 0, b = 0;
      if (!found.toInt(a) || !expected.toInt(b)) break;
      c.holds = Order(op, a < b, a == b);
      return c;
    }
    case Kind::Bool:
      if (!onlyEquality()) return c;
      if (!found.is<bool>() || !expected.is<bool>()) break;
      return equality(found.as<bool>() == expected.as<bool>());
    case Kind::String:
      if (!onlyEquality()) return c;
      if (!found.is<std::string>() || !expected.is<std::string>()) break;
      return equality(found.as<std::string>() == expected.as<std::string>());
    case Kind::Ref: {
      if (!onlyEquality()) return c;
      auto a = found.tryAs<RefValue>();
      auto b = expected.tryAs<RefValue>();
      if (!a || !b) break;
      // A reference whose target has gone reads as none.
      ObjectId ida = Object::Find(a->id) ? a->id : ObjectId{};
      ObjectId idb = Object::Find(b->id) ? b->id : ObjectId{};
      return equality(ida == idb);
    }
    case Kind::Vec2:
    case Kind::Vec3:
    case Kind::Vec4:
    case Kind::Color:
      if (!onlyEquality()) return c;
      if (found.v.index() != expected.v.index()) break;
      return equality(VectorsEqual(found, expected, exactly));
    case Kind::Curve: {
      if (!onlyEquality()) return c;
      AnimationCurve a, b;
      if (!CurveFromValue(found, a).empty() || !CurveFromValue(expected, b).empty()) break;
      return equality(a == b);
    }
    case Kind::List: {
      if (!onlyEquality()) return c;
      auto a = found.tryAs<ValueList>();
      auto b = expected.tryAs<ValueList>();
      if (!a || !b || !desc.element) break;
      bool equal = a->size() == b->size();
      for (size_t i = 0; equal && i < a->size(); ++i) {
        Comparison e = CompareValues(*desc.element, (*a)[i], CompareOp::Eq, (*b)[i], exactly);
        if (!e.error.empty()) return e;
        equal = e.holds;
      }
      return equality(equal);
    }
    case Kind::Void:
    case Kind::Record:
    case Kind::Event:
      c.error = "a " + desc.Name() + " cannot be compared in a scenario";
      return c;
  }
  c.error = "cannot compare " + found.kindName() + " with " + expected.kindName();
  return c;
}

bool FitsInt(const Token& t) {
  return t.kind == TokenKind::Number && t.isInteger && t.number >= std::numeric_limits<int>::min() &&
         t.number <= std::numeric_limits<int>::max();
}

std::string TokenToFloat(const Token& t, float& out) {
  if (t.kind != TokenKind::Number) return "a number expected, found " + t.Describe();
  float f = static_cast<float>(t.number);
  if (!std::isfinite(f)) return t.Describe() + " is beyond what a float holds";
  out = f;
  return {};
}

bool VectorComponent(const Value& v, const std::string& component, float& out) {
  // Read only: the value is not written through the pointer.
  const float* p = ComponentOf(const_cast<Value&>(v), component);
  if (!p) return false;
  out = *p;
  return true;
}

bool SetVectorComponent(Value& v, const std::string& component, float x) {
  float* p = ComponentOf(v, component);
  if (!p) return false;
  *p = x;
  return true;
}

std::string ShowValue(const TypeDesc& desc, const Value& v) {
  int i = 0;
  if (desc.kind == Kind::Enum && desc.enumInfo && v.toInt(i)) return desc.enumInfo->NameOf(i);
  return v.ToString();
}

}  // namespace qh
