#include "platform/core/reflection.h"

#include <deque>

#include "platform/core/convert.h"

namespace qh {

std::optional<int> EnumInfo::Parse(std::string_view enumerator) const {
  for (auto& [n, v] : values)
    if (n == enumerator) return v;
  return std::nullopt;
}

std::string EnumInfo::NameOf(int value) const {
  for (auto& [n, v] : values)
    if (v == value) return n;
  // An unnamed value comes back as its digits, which Parse does not accept unless an enumerator
  // has that text.
  return std::to_string(value);
}

bool EnumInfo::Has(int value) const {
  for (auto& [n, v] : values)
    if (v == value) return true;
  return false;
}

std::string TypeDesc::Name() const {
  switch (kind) {
    case Kind::Void:
      return "nothing";
    case Kind::Bool:
      return "bool";
    case Kind::Int:
      return "int";
    case Kind::Float:
      return "float";
    case Kind::String:
      return "string";
    case Kind::Vec2:
      return "vector2";
    case Kind::Vec3:
      return "vector3";
    case Kind::Vec4:
      return "vector4";
    case Kind::Color:
      return "colour";
    case Kind::Color32:
      return "8-bit colour";
    case Kind::Enum:
      return enumInfo ? enumInfo->name : "enumeration";
    case Kind::Ref:
      return "reference to " + (refType ? refType->name() : std::string("object"));
    case Kind::List:
      return "list of " + (element ? element->Name() : std::string("?"));
    case Kind::Record:
      return refType ? refType->name() : "record";
    case Kind::Event:
      return "event";
    case Kind::Curve:
      return "curve";
  }
  return "?";
}

std::string CheckValueFits(const TypeDesc& d, const Value& v) {
  Value ignored;
  return ConformValue(d, v, ignored);
}

TypeInfo::TypeInfo(std::string_view name, const TypeInfo* base)
    : name_(name), base_(base), depth_(base ? base->depth_ + 1 : 0) {
  if (base) lineage_ = base->lineage_;
  lineage_.push_back(this);
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::FindOperation(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (auto& o : t->operations)
      if (o.name == n) return &o;
  return nullptr;
}

const OpInfo* TypeInfo::FindOperation(std::string_view n, size_t argCount) const {
  // The count is part of the match, so an overload in a derived class does not hide a base one
  // with another count: with f(a) derived and f(a, b) in the base, asking for two finds the
  // base's.
  for (const TypeInfo* t = this; t; t = t->base_)
    for (auto& o : t->operations)
      if (o.name == n && o.params.size() == argCount) return &o;
  return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base_)
    chain.push_back(t);
  std::vector<const FieldInfo*> out;
  // The chain was collected from the class up to its root, so walking it backwards puts base
  // fields first. A name declared at two levels appears twice.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& f : (*it)->fields)
      out.push_back(&f);
  return out;
}

namespace {

// Every message name seen, once each; ids index the classes' answer caches, so they stay small and dense.
// Scripts and scene events send by bare string, so each such send interns its name: an open table whose size
// is a power of two (a mask, where a standard map divides by a prime) over a hash of the few bytes a name
// has.
struct MessageNames {
  std::deque<std::string> texts;  // a deque keeps each text where it is as more are added
  std::vector<uint32_t> slots = std::vector<uint32_t>(64, 0);  // id + 1 of the name filed there; 0 is free

  static uint64_t Hash(std::string_view s) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : s)
      h = (h ^ c) * 1099511628211ull;
    return h;
  }
  uint32_t Intern(std::string_view name) {
    const size_t mask = slots.size() - 1;
    for (size_t i = Hash(name) & mask;; i = (i + 1) & mask) {
      if (slots[i] == 0) break;
      if (texts[slots[i] - 1] == name) return slots[i] - 1;
    }
    auto id = static_cast<uint32_t>(texts.size());
    texts.emplace_back(name);
    if (2 * texts.size() > slots.size()) Refile(2 * slots.size());
    File(id);
    return id;
  }

 private:
  void File(uint32_t id) {
    const size_t mask = slots.size() - 1;
    size_t i = Hash(texts[id]) & mask;
    while (slots[i] != 0)
      i = (i + 1) & mask;
    slots[i] = id + 1;
  }
  void Refile(size_t size) {
    slots.assign(size, 0);
    for (uint32_t id = 0; id + 1 < texts.size(); ++id)
      File(id);
  }
};

MessageNames& Names() {
  static MessageNames names;
  return names;
}

}  // namespace

MessageName::MessageName(std::string_view name) : id_(Names().Intern(name)) {}

const std::string& MessageName::text() const {
  return Names().texts[id_];
}

const MessageAnswers& TypeInfo::LearnAnswers(const MessageName& message) const {
  // A class (or a base of it) registered since may have brought operations, and moved those already listed.
  if (uint64_t now = TypeRegistry::registrations(); now != answersRegistration_) {
    answers_.clear();
    answersRegistration_ = now;
  }
  if (message.id() >= answers_.size()) answers_.resize(message.id() + 1);
  Answer& a = answers_[message.id()];
  if (!a.known) {
    a.ops = {FindOperation(message.text(), 1), FindOperation(message.text(), 0)};
    a.known = true;
  }
  return a.ops;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry r;
  return r;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

// For an id already present, the new description is freed on return, so callers should get their
// pointer from FindEnum instead of keeping one to what they passed in.
void TypeRegistry::AddEnum(std::type_index id, std::unique_ptr<EnumInfo> e) {
  // Field descriptions keep pointers to the first registration: never replace it.
  enums_.try_emplace(id, std::move(e));
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index id) const {
  auto it = enums_.find(id);
  return it == enums_.end() ? nullptr : it->second.get();
}

// Runs the callbacks in the order they were added.
void TypeRegistry::ResetStatics() const {
  for (auto& r : staticResets_)
    r();
}

bool MayHoldKind(const TypeDesc& d, const std::function<bool(Kind)>& wanted, int depth) {
  if (depth > 16) return true;
  if (wanted(d.kind)) return true;
  switch (d.kind) {
    case Kind::List:
      return d.element && MayHoldKind(*d.element, wanted, depth + 1);
    case Kind::Record:
      if (d.refType)
        for (const FieldInfo* f : d.refType->AllFields())
          if (MayHoldKind(f->desc, wanted, depth + 1)) return true;
      return false;
    default:
      return false;
  }
}

}  // namespace qh
