/*
 * Reads and writes a value deep inside an object, named by a path such as items[2].pos.x. Parsing
 * splits the text into a field name and steps; a shared walk then follows the steps through lists,
 * records, vectors and references to other objects. A read takes the value at the end of the walk.
 * A write goes back to the last field reached through a reference, changes a copy of that field's
 * whole value and stores it with one set call. Errors travel as text, and an empty text means
 * success.
 */
#include "platform/scenario/field_path.h"

#include <cctype>

#include "platform/scenario/values.h"

namespace qh {

std::string FieldStep::Text() const {
  return index ? "[" + std::to_string(*index) + "]" : "." + name;
}

// The length test comes first, so name[0] is never read from an empty name.
bool IsVectorComponentName(std::string_view name) {
  return name.size() == 1 && std::string_view("xyzwrgba").find(name[0]) != std::string_view::npos;
}

namespace {

// The cast is needed because isalnum is undefined for negative char values, which non-ASCII bytes
// can be.
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

}  // namespace

// For "items[2].pos.x" the field is "items" and the steps are [2], .pos and .x. On failure `field`
// and `steps` may hold the part read so far, so use them only when the result is true.
bool ParseFieldPath(std::string_view text, std::string& field, std::vector<FieldStep>& steps,
                    std::string& error) {
  const std::string whole(text);
  auto fail = [&](const std::string& why) {
    error = "\"" + whole + "\": " + why;
    return false;
  };
  size_t i = 0;
  auto readName = [&](std::string& out) {
    size_t start = i;
    while (i < text.size() && IsNameChar(text[i]))
      ++i;
    out = std::string(text.substr(start, i - start));
    return !out.empty();
  };
  steps.clear();
  if (!readName(field)) return fail("a field name expected at the start");
  while (i < text.size()) {
    FieldStep step;
    if (text[i] == '.') {
      ++i;
      if (!readName(step.name)) return fail("a name expected after '.'");
    } else if (text[i] == '[') {
      size_t close = text.find(']', i);
      // Without a closing bracket the length is 0, so npos never enters the subtraction and the
      // check below refuses the step.
      std::string_view digits = text.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
      if (close == std::string_view::npos || digits.empty() || digits.size() > 9 ||
          digits.find_first_not_of("0123456789") != std::string_view::npos)
        return fail("a list index is a whole number from 0 in brackets, as in [0]");
      // At most nine digits get here, so the value is no more than 999999999 and stoul cannot
      // overflow.
      step.index = std::stoul(std::string(digits));
      i = close + 1;
    } else {
      return fail(std::string("unexpected '") + text[i] + "'");
    }
    steps.push_back(std::move(step));
  }
  return true;
}

// Only the kind can be told from a value. The element type of a list or the type of a record is
// not filled in, so steps into such a value describe each member from the member itself.
TypeDesc DescOfValue(const Value& v) {
  struct Visitor {
    Kind operator()(std::monostate) const { return Kind::Void; }
    Kind operator()(bool) const { return Kind::Bool; }
    Kind operator()(int) const { return Kind::Int; }
    Kind operator()(float) const { return Kind::Float; }
    Kind operator()(const std::string&) const { return Kind::String; }
    Kind operator()(Vec2) const { return Kind::Vec2; }
    Kind operator()(Vec3) const { return Kind::Vec3; }
    Kind operator()(Vec4) const { return Kind::Vec4; }
    Kind operator()(Color) const { return Kind::Color; }
    Kind operator()(RefValue) const { return Kind::Ref; }
    Kind operator()(const ValueList&) const { return Kind::List; }
    Kind operator()(const ValueRecord&) const { return Kind::Record; }
  };
  return TypeDesc{std::visit(Visitor{}, v.v)};
}

namespace {

bool IsVectorKind(Kind k) {
  return k == Kind::Vec2 || k == Kind::Vec3 || k == Kind::Vec4 || k == Kind::Color;
}

// One step into a value that holds its members (a list, a record, a vector); why not, or empty.
std::string StepInto(const Value& v, const TypeDesc& d, const FieldStep& s, Value& out, TypeDesc& outDesc) {
  if (s.index) {
    auto* list = v.tryAs<ValueList>();
    if (!list) return "is a " + d.Name() + ", not a list: " + s.Text() + " needs one";
    // A list of 3 takes [0] to [2]; [3] is refused here, before the element is read.
    if (*s.index >= list->size())
      return "has " + std::to_string(list->size()) + " element(s): " + s.Text() + " is past its end";
    out = (*list)[*s.index];
    // The declared element type is preferred, since it can say more than the value does.
    outDesc = d.element ? *d.element : DescOfValue(out);
    return {};
  }
  if (IsVectorKind(d.kind)) {
    float x = 0;
    if (!VectorComponent(v, s.name, x)) return "(" + d.Name() + ") has no component " + s.Text();
    out = Value(x);
    outDesc = TypeDesc{Kind::Float};
    return {};
  }
  if (auto* record = v.tryAs<ValueRecord>()) {
    for (auto& [name, member] : *record)
      if (name == s.name) {
        out = member;
        // The declared field gives the fuller description when the record's type is known and has
        // that field.
        const FieldInfo* f = d.refType ? d.refType->FindField(name) : nullptr;
        outDesc = f ? f->desc : DescOfValue(member);
        return {};
      }
    std::string known;
    for (auto& [name, member] : *record)
      known += (known.empty() ? "" : ", ") + name;
    // substr(1) drops the dot that Text() puts before a name.
    return "(" + d.Name() + ") has no " + s.Text().substr(1) +
           (known.empty() ? "" : " (it has " + known + ")");
  }
  return "is a " + d.Name() + ": it has no " + s.Text();
}

// Puts a changed member back into the value it was taken from.
void PutBack(Value& v, const FieldStep& s, Value member) {
  // StepInto has already succeeded with this same step on this value, so the value is a list and
  // the index is in range.
  if (s.index) {
    std::get<ValueList>(v.v)[*s.index] = std::move(member);
  } else if (auto* record = std::get_if<ValueRecord>(&v.v)) {
    for (auto& [name, m] : *record)
      if (name == s.name) m = std::move(member);
  } else {
    float x = 0;
    member.toFloat(x);
    SetVectorComponent(v, s.name, x);
  }
}

// The walk: the field that holds the rest of the path, where it lives, and the path text for messages. A
// step into a reference starts again at the referenced object.
struct Holder {
  // Null for a static field named through its type.
  void* self = nullptr;
  const TypeInfo* type = nullptr;
  const FieldInfo* field = nullptr;
  size_t firstStep = 0;  // the steps from here on go into the field's value
  std::string path;      // "Type.field..." as walked, for messages
};

// A place that is only a type reaches static fields alone, as there is no object to read others
// from.
std::string FindField(const FieldPlace& at, const std::string& field, Holder& h) {
  h.type = at.type;
  h.field = at.type->FindField(field);
  h.path = at.type->name() + "." + field;
  if (!h.field) return at.type->name() + " has no field " + field;
  if (at.isStatic && !h.field->isStatic) return h.path + " is not a static field";
  h.self = at.isStatic ? nullptr : static_cast<void*>(at.target);
  return {};
}

// Walks the steps; stops at the last reference crossed when `forWrite`, else goes to the leaf. `value` and
// `desc` are the holder field's value and description, or the leaf's when reading.
std::string Walk(const FieldPlace& at, const std::string& field, const std::vector<FieldStep>& steps,
                 bool forWrite, Holder& h, Value& value, TypeDesc& desc) {
  if (std::string e = FindField(at, field, h); !e.empty()) return e;
  value = h.field->get(h.self);
  desc = h.field->desc;
  // The holder's value is kept apart because `value` moves deeper with each step, while a write
  // needs the whole of it.
  Value holderValue = value;
  TypeDesc holderDesc = desc;
  std::string walked = h.path;
  for (size_t i = 0; i < steps.size(); ++i) {
    const FieldStep& s = steps[i];
    // A name after a reference goes into the object it points to. An index does not cross: it
    // falls through to StepInto, which reports that a list is needed. A reference at the very end
    // of the path is not crossed either, so it is itself the value read or written.
    if (desc.kind == Kind::Ref && !s.index) {
      Object* next = Object::Find(value.as<RefValue>().id);
      if (!next) return walked + " is none, so it has no " + s.Text();
      // The holder of a reference may redirect writes (a renderer writes into its own copy of a material).
      if (forWrite && i == h.firstStep && h.field->writeThrough) next = h.field->writeThrough(h.self);
      Holder inner;
      inner.type = &next->type();
      inner.field = inner.type->FindField(s.name);
      if (!inner.field) return walked + " (" + inner.type->name() + ") has no field " + s.name;
      inner.self = static_cast<void*>(next);
      // The steps up to this one are used up. For target.pos.x the reference `target` is crossed
      // at step 0, so the holder becomes `pos` with firstStep 1, and only .x goes into its value.
      inner.firstStep = i + 1;
      walked += s.Text();
      inner.path = walked;
      h = std::move(inner);
      // The holder's copy is replaced too, or a write would store the old holder's value in the
      // new field.
      value = holderValue = h.field->get(h.self);
      desc = holderDesc = h.field->desc;
      continue;
    }
    Value member;
    TypeDesc memberDesc;
    if (std::string why = StepInto(value, desc, s, member, memberDesc); !why.empty())
      return walked + " " + why;
    walked += s.Text();
    value = std::move(member);
    desc = memberDesc;
  }
  // A write also walks the steps past the holder, so a wrong path fails before the writer is
  // called.
  if (forWrite) value = std::move(holderValue), desc = holderDesc;
  return {};
}

// Goes down on copies and puts each changed member back on the way up. Writing 5 to .x of (1, 2,
// 3) takes out 1, turns it into 5 and puts it back, giving (5, 2, 3). After an error nothing is
// put back, so `v` keeps its old value.
std::string WriteInto(Value& v, const TypeDesc& d, const std::vector<FieldStep>& steps, size_t k,
                      const std::string& path, const LeafWriter& write) {
  if (k == steps.size()) {
    // The writer fills a separate value, so one that fails halfway cannot spoil `v`.
    Value changed;
    if (std::string e = write(d, v, changed); !e.empty()) return e;
    v = std::move(changed);
    return {};
  }
  Value member;
  TypeDesc memberDesc;
  if (std::string why = StepInto(v, d, steps[k], member, memberDesc); !why.empty()) return path + " " + why;
  if (std::string e = WriteInto(member, memberDesc, steps, k + 1, path + steps[k].Text(), write); !e.empty())
    return e;
  PutBack(v, steps[k], std::move(member));
  return {};
}

}  // namespace

// After an error the value and description may be those of a step on the way, so check `error`
// first.
FieldRead ReadFieldPath(const FieldPlace& at, const std::string& field, const std::vector<FieldStep>& steps) {
  FieldRead r;
  Holder h;
  r.error = Walk(at, field, steps, false, h, r.value, r.desc);
  return r;
}

std::string WriteFieldPath(const FieldPlace& at, const std::string& field,
                           const std::vector<FieldStep>& steps, const LeafWriter& write) {
  Holder h;
  Value whole;
  TypeDesc desc;
  if (std::string e = Walk(at, field, steps, true, h, whole, desc); !e.empty()) return e;
  // Only the last holder counts here: a read-only reference can still be crossed to write a field
  // of the object it points to.
  if (h.field->readOnly) return h.path + " is read-only";
  if (std::string e = WriteInto(whole, desc, steps, h.firstStep, h.path, write); !e.empty()) return e;
  // The field's setter sees the complete new value even when one component changed, and its own
  // error is passed on.
  return h.field->set(h.self, whole);
}

}  // namespace qh
