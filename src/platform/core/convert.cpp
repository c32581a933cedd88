/*
 * Turns an untyped tree of values into the Value a described type holds, or says why it does not
 * fit. ConvertValue picks a converter by the type's kind and is entered again for list elements,
 * record fields and listener arguments. A failure carries a message and a path of indices, both
 * extended at the front as each level returns through Inside. UntypedValue::Of goes the other way,
 * which lets ConformValue put an already typed value through the same checks. PlainValue has no
 * type to aim for and chooses one from the shape of the input.
 */
#include "platform/core/convert.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "platform/core/curve.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"

namespace qh {

namespace {

using Type = UntypedValue::Type;

// A stream's default precision gives six significant digits, so 1234567 reads 1.23457e+06. This
// text goes into descriptions, not back into a value.
std::string Num(double x) {
  std::ostringstream s;
  s << x;
  return s.str();
}

ConvertResult Fail(std::string message) {
  return {std::move(message), {}, false, false};
}

ConvertResult Expected(const std::string& what, const UntypedValue& in) {
  return Fail("expected " + what + ", got " + in.Describe());
}

// Adds where the fault lies inside: the step's index and the words that name it.
ConvertResult Inside(ConvertResult r, size_t index, const std::string& words) {
  // Levels return innermost first, so each index goes in front and the path reads from the outside
  // in. If the second argument of listener 0 is bad and "args" is that listener's third key, the
  // path ends as 0, 2, 1. A fault already reported gains its indices but keeps its message empty.
  r.at.insert(r.at.begin(), index);
  if (!r.reported) r.message = words + r.message;
  return r;
}

// A number as a float; why not when it is none or past a float's range.
std::string FloatOf(const UntypedValue& in, float& out) {
  if (in.type != Type::Number) return "expected a number, got " + in.Describe();
  // A double such as 1e39 turns into infinity as a float, which the check below refuses along with
  // NaN. Lost digits are accepted: 0.1 becomes the nearest float.
  float f = static_cast<float>(in.number);
  if (!std::isfinite(f)) return "number " + in.Describe() + " is beyond what a float holds";
  out = f;
  return {};
}

bool WholeInt(const UntypedValue& in, int& out) {
  // 3.0 passes and 3.5 does not. NaN fails because it differs from itself, and infinity fails the
  // range test. The range has to be tested before the cast, since casting a double outside int's
  // range is undefined.
  if (in.type != Type::Number || std::floor(in.number) != in.number ||
      in.number < std::numeric_limits<int>::min() || in.number > std::numeric_limits<int>::max())
    return false;
  out = static_cast<int>(in.number);
  return true;
}

// `count` numbers of a list (any of `counts`); the count read, or 0 with `why` set.
size_t Numbers(const UntypedValue& in, std::initializer_list<size_t> counts, float* out, std::string& why) {
  // A wrong shape (no list, another length, an item that is no number) returns 0 with `why` empty,
  // leaving the caller's own "expected" message to stand alone. `why` is filled only for a number
  // too large for a float. `out` needs room for the largest of `counts`.
  if (in.type != Type::List) return 0;
  bool fits = false;
  for (size_t c : counts)
    fits = fits || in.items.size() == c;
  if (!fits) return 0;
  // Every item's type is checked before the first is converted, so FloatOf below can fail on range
  // alone.
  for (auto& item : in.items)
    if (item.type != Type::Number) return 0;
  for (size_t i = 0; i < in.items.size(); ++i)
    if (why = FloatOf(in.items[i], out[i]); !why.empty()) return 0;
  return in.items.size();
}

ConvertResult Vector(const TypeDesc& d, const UntypedValue& in, Value& out) {
  float f[4];
  std::string why;
  size_t n = 0;
  switch (d.kind) {
    case Kind::Vec2:
      // The comma expression stores the value and then returns an empty result, which means
      // success; the same form is used further down.
      if (Numbers(in, {2}, f, why)) return out = Value(Vec2{f[0], f[1]}), ConvertResult{};
      n = 2;
      break;
    case Kind::Vec3:
      if (Numbers(in, {3}, f, why)) return out = Value(Vec3{f[0], f[1], f[2]}), ConvertResult{};
      n = 3;
      break;
    case Kind::Vec4:
      if (Numbers(in, {4}, f, why)) return out = Value(Vec4{f[0], f[1], f[2], f[3]}), ConvertResult{};
      n = 4;
      break;
    // ConvertValue sends only the three vector kinds and Color here, so this branch is the colour.
    default: {
      size_t got = Numbers(in, {3, 4}, f, why);
      if (got) {
        // Three numbers mean an opaque colour: [1, 0.5, 0] becomes (1, 0.5, 0, 1). Alpha is filled
        // in before the range check, which reads all four components.
        if (got == 3) f[3] = 1;
        for (size_t i = 0; i < 4; ++i)
          if (f[i] < 0 || f[i] > 1) return Fail("colour components go from 0 to 1, got " + in.Describe());
        return out = Value(Color{f[0], f[1], f[2], f[3]}), ConvertResult{};
      }
      return Fail("expected colour (3 or 4 numbers), got " + in.Describe() + (why.empty() ? "" : ": " + why));
    }
  }
  return Fail("expected " + d.Name() + " (" + std::to_string(n) + " numbers), got " + in.Describe() +
              (why.empty() ? "" : ": " + why));
}

ConvertResult Enumerator(const TypeDesc& d, const UntypedValue& in, Value& out) {
  const EnumInfo* e = d.enumInfo;
  // A name may be quoted or bare. Names need the registered enumeration, while a number can do
  // without it.
  if (in.type == Type::String || in.type == Type::Word) {
    if (!e) return Fail("the enumeration's names are not registered; give its number");
    auto v = e->Parse(in.text);
    if (!v) return Fail("no enumerator \"" + in.text + "\" in " + e->name + " (" + EnumeratorList(*e) + ")");
    out = Value(*v);
    return {};
  }
  int v = 0;
  if (WholeInt(in, v)) {
    // A number is held against the enumerators only when some are registered; otherwise any whole
    // number in int's range is taken.
    if (e && !e->values.empty() && !e->Has(v))
      return Fail(std::to_string(v) + " is no enumerator of " + e->name + " (" + EnumeratorList(*e) + ")");
    out = Value(v);
    return {};
  }
  return Expected(d.Name() + " (a name or a number)", in);
}

ConvertResult Reference(const TypeInfo* want, const UntypedValue& in, Value& out,
                        const TextResolver* resolve) {
  ObjectId id;
  // Taken up front because the failures below quote the reference as it was written, not the
  // object it led to.
  std::string written = in.Describe();
  if (in.type == Type::Null) return out = Value(RefValue{}), ConvertResult{};
  if (in.type == Type::String && resolve && *resolve) {
    ResolvedText r = (*resolve)(in.text);
    // The resolver has already told this fault, so the message stays empty and the flag alone
    // marks the failure. A resolver that gives neither an error nor a target yields an empty
    // reference, which counts as success.
    if (r.reported) return {"", {}, false, true};
    if (!r.error.empty()) return Fail(r.error);
    if (!r.target) return out = Value(RefValue{}), ConvertResult{};
    id = r.target->id();
  } else if (in.type == Type::Ref) {
    id = in.ref;
    if (!id) return out = Value(RefValue{}), ConvertResult{};
  } else {
    return Expected("reference to " + (want ? want->name() : std::string("an object or component")), in);
  }
  // Both routes, resolved text and a ready id, meet here, so an id whose object has been destroyed
  // is refused.
  Object* target = Object::Find(id);
  if (!target) return Fail(written + ": the referenced object is gone");
  if (!want) return out = Value(RefValue{id}), ConvertResult{};
  // What gets stored is the id of the object CoerceRef returns, which need not be the one written.
  // With no wanted type, as for a listener's target, any live object is taken as it is.
  Object* fit = CoerceRef(target, *want);
  if (!fit) {
    if (dynamic_cast<GameObject*>(target)) return Fail(written + " has no " + want->name());
    return Fail(written + " is a " + target->type().name() + "; expected " + want->name());
  }
  out = Value(RefValue{fit->id()});
  return {};
}

ConvertResult RecordOf(const TypeDesc& d, const UntypedValue& in, Value& out, const TextResolver* resolve) {
  if (in.type != Type::Record || !d.refType) return Expected(d.Name() + " (an object of its fields)", in);
  // Only the fields written end up in the record; those left out are not filled in and are no
  // fault. Keys and items run in parallel, so one index serves both.
  ValueRecord record;
  for (size_t i = 0; i < in.items.size(); ++i) {
    const std::string& key = in.keys[i];
    const FieldInfo* field = d.refType->FindField(key);
    ConvertResult bad;
    if (!field)
      bad = Fail("unknown field \"" + key + "\" of " + d.refType->name());
    else if (field->isStatic || field->readOnly)
      bad = Fail("\"" + key + "\" cannot be set");
    if (!bad.message.empty()) {
      // Marks the key itself as the fault rather than the value beside it. No words are added, as
      // the message already names the key.
      bad.atKey = true;
      return Inside(bad, i, "");
    }
    Value v;
    ConvertResult r = ConvertValue(field->desc, in.items[i], v, resolve);
    if (!r.ok()) return Inside(r, i, "\"" + key + "\": ");
    record.emplace_back(key, std::move(v));
  }
  out = Value(std::move(record));
  return {};
}

const char* kListenerShape = "{ \"target\": REF, \"operation\": NAME, \"args\": [...] }";

ConvertResult Listener(const UntypedValue& in, Value& out, const TextResolver* resolve) {
  if (in.type != Type::Record) return Expected(kListenerShape, in);
  // The position of each member is kept so that a fault found later can point at it, whatever
  // order the keys were written in. If a key is repeated, the last one counts.
  size_t targetAt = 0, opAt = 0, argsAt = 0;
  const UntypedValue *target = nullptr, *op = nullptr, *args = nullptr, *enabled = nullptr;
  for (size_t i = 0; i < in.keys.size(); ++i) {
    const std::string& k = in.keys[i];
    if (k == "target")
      target = &in.items[i], targetAt = i;
    else if (k == "operation")
      op = &in.items[i], opAt = i;
    else if (k == "args")
      args = &in.items[i], argsAt = i;
    else if (k == "enabled")
      enabled = &in.items[i];
    else {
      ConvertResult r = Fail("unknown key \"" + k + "\" (a listener has target, operation, args, enabled)");
      r.atKey = true;
      return Inside(r, i, "");
    }
  }
  // The target is converted before the operation is looked at, because the operation and its
  // parameter types are found through the target.
  if (!target) return Fail("needs a \"target\"");
  Value t;
  ConvertResult r = Reference(nullptr, *target, t, resolve);
  if (!r.ok()) return Inside(r, targetAt, "target ");
  ObjectId id = t.as<RefValue>().id;
  // Reference accepts null as an empty reference, so a listener has to refuse it itself. Past this
  // line Object::Find gives an object, since Reference has just found it by this id.
  if (!id) return Inside(Fail("the target must be set"), targetAt, "");
  // An operation that is there but unusable is pointed at by its index; a missing one has no
  // position, so the fault belongs to the whole listener.
  if (!op || op->type != Type::String || op->text.empty())
    return op ? Inside(Fail("needs \"operation\": the name of an operation"), opAt, "")
              : Fail("needs \"operation\": the name of an operation");
  if (args && args->type != Type::List)
    return Inside(Fail("\"args\" must be a list, got " + args->Describe()), argsAt, "");
  if (enabled && enabled->type != Type::Bool) return Fail("\"enabled\" must be true or false");
  // The number of arguments takes part in the look-up, so the conversion loop below can read one
  // parameter of `found` for each argument.
  size_t argc = args ? args->items.size() : 0;
  Object* receiver = nullptr;
  std::string why;
  const OpInfo* found = FindListenerOperation(*Object::Find(id), op->text, argc, receiver, why);
  if (!found) return Inside(Fail(why), opAt, "");
  ValueList converted;
  for (size_t k = 0; k < argc; ++k) {
    // Arguments are converted to the types the operation declares, and messages count them from 1:
    // a bad first argument of Open reads "Open argument 1: ...", at index 0 of "args".
    Value a;
    ConvertResult e = ConvertValue(found->params[k], args->items[k], a, resolve);
    if (!e.ok())
      return Inside(Inside(e, k, op->text + " argument " + std::to_string(k + 1) + ": "), argsAt, "");
    converted.push_back(std::move(a));
  }
  // The target stored is the receiver that FindListenerOperation settled on, not necessarily the
  // object written. The members come in a fixed order, and "enabled" is added only when it was
  // given.
  ValueRecord record{{"target", Value(RefValue{receiver->id()})},
                     {"operation", Value(op->text)},
                     {"args", Value(std::move(converted))}};
  if (enabled) record.emplace_back("enabled", Value(enabled->boolean));
  out = Value(std::move(record));
  return {};
}

ConvertResult EventOf(const UntypedValue& in, Value& out, const TextResolver* resolve) {
  if (in.type != Type::List) return Expected(std::string("a list of ") + kListenerShape, in);
  ValueList listeners;
  for (size_t i = 0; i < in.items.size(); ++i) {
    const UntypedValue& item = in.items[i];
    // A copy of an event whose target has since been destroyed keeps that listener in its place, so the
    // others keep their indices; it calls nothing.
    const UntypedValue* t = item.Member("target");
    if (t && t->type == Type::Ref && t->ref && !Object::Find(t->ref)) {
      // PlainValue is used because it does not look the reference up; Listener would fail on the
      // destroyed target and the whole event with it.
      Value dead;
      if (PlainValue(item, dead).ok()) listeners.push_back(std::move(dead));
      continue;
    }
    Value l;
    ConvertResult r = Listener(item, l, resolve);
    if (!r.ok()) return Inside(r, i, "listener " + std::to_string(i) + ": ");
    listeners.push_back(std::move(l));
  }
  out = Value(std::move(listeners));
  return {};
}

ConvertResult Color32Of(const UntypedValue& in, Value& out) {
  // `shape` also guards the loop, so an input of another shape skips it and gets the general
  // message below.
  const bool shape = in.type == Type::List && (in.items.size() == 3 || in.items.size() == 4);
  ValueList channels;
  for (size_t i = 0; shape && i < in.items.size(); ++i) {
    int c = 0;
    if (!WholeInt(in.items[i], c) || c < 0 || c > 255)
      return Fail("8-bit colour channels are whole numbers from 0 to 255, got " + in.Describe());
    channels.push_back(Value(c));
  }
  if (!shape) return Expected("8-bit colour (3 or 4 whole numbers from 0 to 255)", in);
  // Kept as a list of whole numbers and not as a Color: [255, 128, 0] becomes [255, 128, 0, 255],
  // opaque by default.
  if (channels.size() == 3) channels.push_back(Value(255));
  out = Value(std::move(channels));
  return {};
}

ConvertResult CurveOf(const UntypedValue& in, Value& out) {
  if (in.type != Type::List) return Expected("a curve (a list of keys [time, value])", in);
  ValueList keys;
  for (size_t i = 0; i < in.items.size(); ++i) {
    const UntypedValue& key = in.items[i];
    float f[4];
    std::string why;
    // A key has two numbers, or four when it gives its tangents; three are refused.
    size_t n = Numbers(key, {2, 4}, f, why);
    if (!n)
      return Inside(Fail("key " + std::to_string(i) +
                         ": expected [time, value] or [time, value, inTangent, outTangent], got " +
                         key.Describe() + (why.empty() ? "" : ": " + why)),
                    i, "");
    ValueList numbers;
    for (size_t k = 0; k < n; ++k)
      numbers.push_back(Value(f[k]));
    keys.push_back(Value(std::move(numbers)));
  }
  // This curve is built only to have CurveFromValue check the keys as a whole, and is then
  // dropped. What is stored is the list of keys.
  AnimationCurve checked;
  if (std::string why = CurveFromValue(Value(keys), checked); !why.empty()) return Fail(why);
  out = Value(std::move(keys));
  return {};
}

}  // namespace

// For null, numbers and references, `text` holds the value as it was written, which Describe
// prefers over its own wording.
UntypedValue UntypedValue::Null(std::string written) {
  UntypedValue u;
  u.text = std::move(written);
  return u;
}
UntypedValue UntypedValue::Bool(bool b) {
  UntypedValue u;
  u.type = Type::Bool;
  u.boolean = b;
  return u;
}
// `isInteger` tells 3 from 3.0, which are the same double. PlainValue depends on it to choose
// between int and float; a conversion to a declared int takes either.
UntypedValue UntypedValue::Number(double x, bool isInteger, std::string written) {
  UntypedValue u;
  u.type = Type::Number;
  u.number = x;
  u.integer = isInteger;
  u.text = std::move(written);
  return u;
}
UntypedValue UntypedValue::String(std::string s) {
  UntypedValue u;
  u.type = Type::String;
  u.text = std::move(s);
  return u;
}
// A word is text written without quotes. It can name an enumerator, and PlainValue takes it as
// text, but a string field and a reference refuse it.
UntypedValue UntypedValue::Word(std::string s) {
  UntypedValue u = String(std::move(s));
  u.type = Type::Word;
  return u;
}
UntypedValue UntypedValue::Reference(ObjectId id, std::string written) {
  UntypedValue u;
  u.type = Type::Ref;
  u.ref = id;
  u.text = std::move(written);
  return u;
}
UntypedValue UntypedValue::List(std::vector<UntypedValue> items) {
  UntypedValue u;
  u.type = Type::List;
  u.items = std::move(items);
  return u;
}

UntypedValue UntypedValue::Of(const Value& v) {
  struct Visitor {
    UntypedValue operator()(std::monostate) const { return Null(); }
    UntypedValue operator()(bool b) const { return Bool(b); }
    // A double holds every 32-bit int and every float exactly, so passing through Number loses
    // nothing.
    UntypedValue operator()(int i) const { return Number(i, true); }
    UntypedValue operator()(float f) const { return Number(f, false); }
    UntypedValue operator()(const std::string& s) const { return String(s); }
    // Vectors and colours become bare lists of numbers, so which of them it was is forgotten: a
    // Vec4 (1, 0, 0, 1) fits a colour, and a Vec3 (1, 0, 0) fits one too, with alpha 1.
    UntypedValue operator()(Vec2 a) const { return Floats({a.x, a.y}); }
    UntypedValue operator()(Vec3 a) const { return Floats({a.x, a.y, a.z}); }
    UntypedValue operator()(Vec4 a) const { return Floats({a.x, a.y, a.z, a.w}); }
    UntypedValue operator()(Color c) const { return Floats({c.r, c.g, c.b, c.a}); }
    // An empty reference turns into Null, the same as a value that holds nothing.
    UntypedValue operator()(RefValue r) const { return r.id ? Reference(r.id) : Null(); }
    UntypedValue operator()(const ValueList& l) const {
      std::vector<UntypedValue> list;
      list.reserve(l.size());
      for (auto& e : l)
        list.push_back(Of(e));
      return List(std::move(list));
    }
    UntypedValue operator()(const ValueRecord& r) const {
      UntypedValue u;
      u.type = Type::Record;
      for (auto& [k, e] : r) {
        u.keys.push_back(k);
        u.items.push_back(Of(e));
      }
      return u;
    }
    static UntypedValue Floats(std::initializer_list<float> fs) {
      std::vector<UntypedValue> items;
      for (float f : fs)
        items.push_back(Number(f, false));
      return List(std::move(items));
    }
  };
  return std::visit(Visitor{}, v.v);
}

// Gives the first member with that key, or null when there is none or this is no record. The
// pointer leads into `items`, so changing that list can leave it dangling.
const UntypedValue* UntypedValue::Member(std::string_view key) const {
  if (type == Type::Record)
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == key) return &items[i];
  return nullptr;
}

std::string UntypedValue::Describe() const {
  switch (type) {
    case Type::Null:
      return text.empty() ? "null" : text;
    case Type::Bool:
      return boolean ? "true" : "false";
    case Type::Number:
      return text.empty() ? Num(number) : text;
    case Type::String:
      return "\"" + text + "\"";
    case Type::Word:
      return text;
    case Type::Ref:
      return text.empty() ? DescribeObject(ref) : "\"" + text + "\"";
    case Type::List:
    case Type::Record: {
      std::string s = type == Type::List ? "[" : "{";
      // Items are described by recursion and in full, giving for example {"size": [1, 2]}; nothing
      // is shortened, so a large input makes a large message.
      for (size_t i = 0; i < items.size(); ++i)
        s += (i ? ", " : "") + (type == Type::Record ? "\"" + keys[i] + "\": " : "") + items[i].Describe();
      return s + (type == Type::List ? "]" : "}");
    }
  }
  return "?";
}

std::string EnumeratorList(const EnumInfo& e) {
  std::string s;
  for (auto& [name, value] : e.values)
    s += (s.empty() ? "" : ", ") + name;
  return s;
}

// `out` is written only after the whole value has converted, so a failure at any depth leaves it
// untouched. A null `resolve` is allowed: text given for a reference is then refused.
ConvertResult ConvertValue(const TypeDesc& d, const UntypedValue& in, Value& out,
                           const TextResolver* resolve) {
  int i = 0;
  float f = 0;
  switch (d.kind) {
    case Kind::Void:
      return Fail("holds nothing that can be set");
    case Kind::Bool:
      if (in.type != Type::Bool) return Expected("true or false", in);
      out = Value(in.boolean);
      return {};
    case Kind::Int:
      // Goes by the number and not by how it was written, so 2.0 fits an int and 2.5 does not.
      if (!WholeInt(in, i)) return Expected("int", in);
      out = Value(i);
      return {};
    case Kind::Float:
      if (in.type != Type::Number) return Expected("float", in);
      if (std::string why = FloatOf(in, f); !why.empty()) return Fail(why);
      out = Value(f);
      return {};
    case Kind::String:
      if (in.type != Type::String)
        return Fail("expected string, got " + in.Describe() +
                    (in.type == Type::Word ? " (a \"quoted string\")" : ""));
      out = Value(in.text);
      return {};
    case Kind::Vec2:
    case Kind::Vec3:
    case Kind::Vec4:
    case Kind::Color:
      return Vector(d, in, out);
    case Kind::Color32:
      return Color32Of(in, out);
    case Kind::Enum:
      return Enumerator(d, in, out);
    case Kind::Ref:
      return Reference(d.refType, in, out, resolve);
    case Kind::List: {
      if (in.type != Type::List || !d.element) return Expected(d.Name() + " (a list)", in);
      ValueList list;
      list.reserve(in.items.size());
      for (size_t k = 0; k < in.items.size(); ++k) {
        Value e;
        ConvertResult r = ConvertValue(*d.element, in.items[k], e, resolve);
        // The first element that fails ends the conversion: [1, "x"] for a list of ints gives
        // "element 1: expected int, got "x"" with the path 1.
        if (!r.ok()) return Inside(r, k, "element " + std::to_string(k) + ": ");
        list.push_back(std::move(e));
      }
      out = Value(std::move(list));
      return {};
    }
    case Kind::Record:
      return RecordOf(d, in, out, resolve);
    case Kind::Event:
      return EventOf(in, out, resolve);
    case Kind::Curve:
      return CurveOf(in, out);
  }
  return Expected(d.Name(), in);
}

ConvertResult PlainValue(const UntypedValue& in, Value& out) {
  switch (in.type) {
    case Type::Null:
      // With no type to go by, null becomes an empty reference.
      out = Value(RefValue{});
      return {};
    case Type::Bool:
      out = Value(in.boolean);
      return {};
    case Type::Number: {
      int i = 0;
      // An integer outside int's range falls through to float: 3000000000 is kept as a float, and
      // digits beyond a float's precision are lost.
      if (in.integer && WholeInt(in, i)) return out = Value(i), ConvertResult{};
      float f = 0;
      if (std::string why = FloatOf(in, f); !why.empty()) return Fail(why);
      out = Value(f);
      return {};
    }
    case Type::String:
    case Type::Word:
      out = Value(in.text);
      return {};
    case Type::Ref:
      // The id is passed on without checking that its object still exists, which EventOf relies
      // on.
      out = Value(RefValue{in.ref});
      return {};
    case Type::List: {
      float f[4];
      std::string why;
      // Two to four plain numbers always become a vector: [1, 2, 3] is a Vec3, while [1, 2, 3, 4,
      // 5] stays a list of five ints and [[1, 2], [3, 4]] a list of two Vec2.
      switch (Numbers(in, {2, 3, 4}, f, why)) {
        case 2:
          return out = Value(Vec2{f[0], f[1]}), ConvertResult{};
        case 3:
          return out = Value(Vec3{f[0], f[1], f[2]}), ConvertResult{};
        case 4:
          return out = Value(Vec4{f[0], f[1], f[2], f[3]}), ConvertResult{};
      }
      if (!why.empty()) return Fail(why);
      ValueList list;
      for (size_t k = 0; k < in.items.size(); ++k) {
        Value e;
        ConvertResult r = PlainValue(in.items[k], e);
        if (!r.ok()) return Inside(r, k, "");
        list.push_back(std::move(e));
      }
      out = Value(std::move(list));
      return {};
    }
    case Type::Record: {
      ValueRecord record;
      for (size_t k = 0; k < in.items.size(); ++k) {
        Value e;
        ConvertResult r = PlainValue(in.items[k], e);
        if (!r.ok()) return Inside(r, k, "\"" + in.keys[k] + "\": ");
        record.emplace_back(in.keys[k], std::move(e));
      }
      out = Value(std::move(record));
      return {};
    }
  }
  return Fail("a value expected");
}

std::string ConformValue(const TypeDesc& desc, const Value& in, Value& out) {
  // Only the message is returned, without the path of indices. The reported flag is set only where
  // a resolver is at work, and none is passed here, so an empty string does mean that the value
  // fits.
  return ConvertValue(desc, UntypedValue::Of(in), out).message;
}

}  // namespace qh
