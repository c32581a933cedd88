#include "platform/core/reflection.h"

#include <deque>
#include <unordered_map>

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

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    if (t == &other) return true;
  return false;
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
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& f : (*it)->fields)
      out.push_back(&f);
  return out;
}

namespace {

// Every message name seen, once each; ids index the classes' answer caches, so they stay small and dense.
struct MessageNames {
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::deque<std::string> texts;  // a deque keeps each text where it is as more are added
  std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> ids;

  uint32_t Intern(std::string_view name) {
    if (auto it = ids.find(name); it != ids.end()) return it->second;
    auto id = static_cast<uint32_t>(texts.size());
    texts.emplace_back(name);
    ids.emplace(texts.back(), id);
    return id;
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

const MessageAnswers& TypeInfo::AnswersTo(const MessageName& message) const {
  // A class (or a base of it) registered since may have brought operations, and moved those already listed.
  if (uint64_t now = TypeRegistry::Get().registrations(); now != answersRegistration_) {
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

void TypeRegistry::AddEnum(std::type_index id, std::unique_ptr<EnumInfo> e) {
  // Field descriptions keep pointers to the first registration: never replace it.
  enums_.try_emplace(id, std::move(e));
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index id) const {
  auto it = enums_.find(id);
  return it == enums_.end() ? nullptr : it->second.get();
}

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
