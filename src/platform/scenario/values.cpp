/*
 * Turns tokens into engine values and compares two values for a check. A token first becomes an
 * UntypedValue, with its references resolved on the way, and the conversion then fits that to the
 * type description. CompareValues expects both sides in the form the description calls for and
 * works by its kind; values of another form mostly end in an error, not in a plain false. Failures
 * travel as text, where empty means success.
 */
#include "platform/scenario/values.h"

#include <cmath>
#include <limits>

#include "platform/core/convert.h"
#include "platform/core/curve.h"
#include "platform/core/describe.h"

namespace qh {

namespace {

// The float of the value that the component names, or null.
float* ComponentOf(Value& v, const std::string& component) {
  // Component names are single letters, so "" and "xy" name nothing. The pointer aims into v
  // itself and is good only while v keeps the type it holds now.
  if (component.size() != 1) return nullptr;
  char k = component[0];
  if (auto* p = std::get_if<Vec2>(&v.v)) return k == 'x' ? &p->x : k == 'y' ? &p->y : nullptr;
  if (auto* p = std::get_if<Vec3>(&v.v))
    return k == 'x' ? &p->x : k == 'y' ? &p->y : k == 'z' ? &p->z : nullptr;
  if (auto* p = std::get_if<Vec4>(&v.v))
    return k == 'x' ? &p->x : k == 'y' ? &p->y : k == 'z' ? &p->z : k == 'w' ? &p->w : nullptr;
  // A colour answers to both namings: "z" and "b" reach the same float.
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
  // out needs room for four floats. The comma operators fill the slots and leave the count as the
  // returned value; any other type gives 0 and writes nothing.
  if (auto p = v.tryAs<Vec2>()) return out[0] = p->x, out[1] = p->y, 2;
  if (auto p = v.tryAs<Vec3>()) return out[0] = p->x, out[1] = p->y, out[2] = p->z, 3;
  if (auto p = v.tryAs<Vec4>()) return out[0] = p->x, out[1] = p->y, out[2] = p->z, out[3] = p->w, 4;
  if (auto p = v.tryAs<Color>()) return out[0] = p->r, out[1] = p->g, out[2] = p->b, out[3] = p->a, 4;
  return 0;
}

// The token as the one conversion reads it; references are resolved now.
std::string Untyped(const Token& t, const RefResolver& resolve, UntypedValue& out) {
  switch (t.kind) {
    case TokenKind::Number:
      out = UntypedValue::Number(t.number, t.isInteger, t.text);
      return {};
    case TokenKind::Bool:
      out = UntypedValue::Bool(t.boolean);
      return {};
    case TokenKind::String:
      out = UntypedValue::String(t.text);
      return {};
    case TokenKind::Word:
      out = UntypedValue::Word(t.text);
      return {};
    case TokenKind::Ref: {
      // "none" is settled without calling the resolver; the comma expression sets out and returns
      // the empty error.
      if (t.ref.kind == RefPath::Kind::None) return out = UntypedValue::Null(t.text), std::string();
      if (t.ref.kind == RefPath::Kind::Static) return t.text + " names a class, not an object";
      ResolvedRef r = resolve(t.ref);
      if (!r.ok()) return r.error;
      // Hands on the id and not the pointer, so the value can outlast its target; CompareValues
      // looks the id up again.
      out = UntypedValue::Reference(r.target->id(), t.text);
      return {};
    }
    case TokenKind::List: {
      // Sized up front so that each recursive call fills its own slot. The first bad item ends the
      // conversion, and out is then left unwritten.
      std::vector<UntypedValue> items(t.items.size());
      for (size_t i = 0; i < t.items.size(); ++i)
        if (std::string err = Untyped(t.items[i], resolve, items[i]); !err.empty()) return err;
      out = UntypedValue::List(std::move(items));
      return {};
    }
    case TokenKind::Operator:
      break;
  }
  return "a value expected, found " + t.Describe();
}

// With the tolerance of 1e-4, 0.30005 equals 0.3 and 0.3002 does not; with exactly set, neither
// does.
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
    case CompareOp::Matches:  // a text pattern, which the checks match before values are compared
      return false;
  }
  return false;
}

// Component-wise equality of two vectors or colours of one kind.
bool VectorsEqual(const Value& a, const Value& b, bool exactly) {
  // Both values must hold the same type: the count comes from a alone, and y is filled only as far
  // as b has components.
  float x[4], y[4];
  size_t n = Components(a, x);
  Components(b, y);
  for (size_t i = 0; i < n; ++i)
    if (!Eq(x[i], y[i], exactly)) return false;
  return true;
}

}  // namespace

std::string TokenToValue(const Token& t, const TypeDesc* desc, const RefResolver& resolve, Value& out) {
  // Refused before the token is read, so no reference is resolved for a type that cannot be
  // written.
  if (desc && (desc->kind == Kind::Void || desc->kind == Kind::Record || desc->kind == Kind::Event))
    return "a " + desc->Name() + " cannot be written in a scenario";
  UntypedValue u;
  if (std::string err = Untyped(t, resolve, u); !err.empty()) return err;
  // With a description the token must fit it; without one, PlainValue goes by the token alone.
  // Either way the message is the error, empty on success.
  return (desc ? ConvertValue(*desc, u, out) : PlainValue(u, out)).message;
}

// Each case either returns a result or breaks. A break means that the stored values lack the form
// the kind needs, and leads to the error at the end. holds stays false whenever an error is set.
Comparison CompareValues(const TypeDesc& desc, const Value& found, CompareOp op, const Value& expected,
                         bool exactly) {
  Comparison c;
  auto onlyEquality = [&] {
    if (op == CompareOp::Eq || op == CompareOp::Ne) return true;
    c.error = "a " + desc.Name() + " compares with == or != only";
    return false;
  };
  // Call this only after onlyEquality has passed, since any operator other than == is treated as
  // != here.
  auto equality = [&](bool equal) {
    c.holds = op == CompareOp::Eq ? equal : !equal;
    return c;
  };
  switch (desc.kind) {
    case Kind::Float: {
      float a = 0, b = 0;
      if (!found.toFloat(a) || !expected.toFloat(b)) break;
      // less comes from the raw floats and equality from the tolerance; Order decides which of
      // them counts.
      c.holds = Order(op, a < b, Eq(a, b, exactly));
      return c;
    }
    case Kind::Int:
    // Enumerators compare by their integer values, so the ordering operators work on them too, and
    // the tolerance plays no part.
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
      // Two references whose targets have both gone become the same empty id and so compare equal,
      // as does a gone target against none.
      return equality(ida == idb);
    }
    case Kind::Vec2:
    case Kind::Vec3:
    case Kind::Vec4:
    case Kind::Color:
      if (!onlyEquality()) return c;
      // Matching variant indexes mean the same type on both sides, which VectorsEqual relies on.
      if (found.v.index() != expected.v.index()) break;
      return equality(VectorsEqual(found, expected, exactly));
    case Kind::Color32: {
      if (!onlyEquality()) return c;
      auto a = found.tryAs<ValueList>();
      auto b = expected.tryAs<ValueList>();
      // Unequal lengths are an error for this kind, whereas for Kind::List they only make the
      // values unequal.
      if (!a || !b || a->size() != b->size()) break;
      bool equal = true;
      for (size_t i = 0; i < a->size(); ++i) {
        int x = 0, y = 0;
        equal = equal && (*a)[i].toInt(x) && (*b)[i].toInt(y) && x == y;
      }
      return equality(equal);
    }
    case Kind::Curve: {
      if (!onlyEquality()) return c;
      AnimationCurve a, b;
      // Both sides are rebuilt as curves before comparing; a non-empty text from either means it
      // is not a curve. exactly is not consulted here.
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
        // Elements are tested with == whatever the outer operator is, and that operator is applied
        // once at the end. For [1, 2] != [1, 3] the elements give true, then false, so the lists
        // differ and the check holds.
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
  // A double holds both int limits exactly, so the bounds are sharp: 2147483647 fits and
  // 2147483648 does not.
  return t.kind == TokenKind::Number && t.isInteger && t.number >= std::numeric_limits<int>::min() &&
         t.number <= std::numeric_limits<int>::max();
}

std::string TokenToFloat(const Token& t, float& out) {
  if (t.kind != TokenKind::Number) return "a number expected, found " + t.Describe();
  float f = static_cast<float>(t.number);
  // Checked after the narrowing, because a number that is finite as a double may be too large for
  // a float. out is written only on success.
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
  // An enumeration without its info, or a value that does not read as an int, falls through to the
  // general text form.
  if (desc.kind == Kind::Enum && desc.enumInfo && v.toInt(i)) return desc.enumInfo->NameOf(i);
  return v.ToString();
}

}  // namespace qh
