#pragma once
// The one table per class of its fields and public operations, by the names of the code. The scene loader,
// button bindings, by-name messages, events and the scenario runner all read it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/value.h"

namespace qh {

class TypeInfo;
class Component;
class Routine;

enum class Kind {
  Void,
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Vec4,
  Color,
  Color32,
  Enum,
  Ref,
  List,
  Record,
  Event,
  Curve
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  std::optional<int> Parse(std::string_view enumerator) const;
  std::string NameOf(int value) const;  // the number itself when it has no name
  bool Has(int value) const;
};

// What a field, parameter or result holds.
struct TypeDesc {
  Kind kind = Kind::Void;
  const TypeInfo* refType = nullptr;  // Kind::Ref: the referenced class; Kind::Record: the record's table
  const EnumInfo* enumInfo = nullptr;
  const TypeDesc* element = nullptr;  // Kind::List
  std::string Name() const;
};

// Whether a value of this description can hold something of a kind `wanted` accepts, inside lists and
// records too. Past any depth a real class reaches the answer is yes: a caller looking then finds what is
// there.
bool MayHoldKind(const TypeDesc& d, const std::function<bool(Kind)>& wanted, int depth = 0);

// Why the value cannot be stored in something of that description, or empty when it can.
std::string CheckValueFits(const TypeDesc& desc, const Value& value);

struct FieldInfo {
  std::string name;
  TypeDesc desc;
  bool isStatic = false;
  bool readOnly = false;
  // `self` is the Object* of the instance for object classes, the struct itself for records, ignored when
  // static.
  std::function<Value(const void* self)> get;
  // Returns an empty string on success, else why the value does not fit.
  std::function<std::string(void* self, const Value& value)> set;
  // A reference field whose holder keeps its own copy of what it refers to (a renderer's material): a write
  // into the referenced object's fields through this field goes to the object this gives. Unset: to the
  // referenced object itself.
  std::function<Object*(void* self)> writeThrough;
};

// What an operation called by name produced: a value, a timed routine for the caller to start, or an error.
struct CallResult {
  std::string error;  // empty: called
  Value value;
  std::shared_ptr<Routine> routine;
  bool ok() const { return error.empty(); }
};

struct OpInfo {
  std::string name;
  std::vector<TypeDesc> params;
  TypeDesc result;
  std::function<CallResult(Object& self, std::span<const Value> args)> invoke;
  // An operation of the class itself: called without an object (`invoke` ignores the one it is given).
  bool isStatic = false;
  std::function<CallResult(std::span<const Value> args)> invokeStatic;
};

// A message name resolved once to a small number: callers that send the same message often keep one, and each
// class remembers which of its operations answer it, so a send compares no strings.
class MessageName {
 public:
  explicit MessageName(std::string_view name);
  uint32_t id() const { return id_; }
  const std::string& text() const;

 private:
  uint32_t id_;
};

// The operations of a class that answer a message: the one taking one argument and the one taking none.
struct MessageAnswers {
  const OpInfo* withArgument = nullptr;
  const OpInfo* withoutArgument = nullptr;
};

class TypeInfo {
 public:
  // Out of line, so the first-use check in each class's type() stays a load and a branch.
  TypeInfo(std::string_view name, const TypeInfo* base);
  TypeInfo(const TypeInfo&) = delete;

  const std::string& name() const { return name_; }
  const TypeInfo* base() const { return base_; }
  // Asked for every component of every object a look-up by class passes: one compare, however deep the class.
  bool IsA(const TypeInfo& other) const {
    return other.depth_ < lineage_.size() && lineage_[other.depth_] == &other;
  }

  // Look-ups walk the base classes, own declarations first.
  const FieldInfo* FindField(std::string_view name) const;
  const OpInfo* FindOperation(std::string_view name) const;
  const OpInfo* FindOperation(std::string_view name, size_t argCount) const;
  // Every field of the class and its bases, bases first.
  std::vector<const FieldInfo*> AllFields() const;
  // Looked up on the first send of that message to the class, then remembered (the table is complete by then:
  // classes are registered at start-up).
  const MessageAnswers& AnswersTo(const MessageName& message) const;  // inline, below

  std::vector<FieldInfo> fields;
  std::vector<OpInfo> operations;
  std::function<std::unique_ptr<Object>()> create;  // set for concrete component classes
  int executionOrder = 0;                           // lower runs its creation call earlier within one load

 private:
  // The first send of a message to the class (or the first since a registration): finds and files the
  // answers.
  const MessageAnswers& LearnAnswers(const MessageName& message) const;

  std::string name_;
  const TypeInfo* base_;
  size_t depth_;                          // how many bases it has
  std::vector<const TypeInfo*> lineage_;  // its root class first, itself last: lineage_[depth_] == this
  struct Answer {
    MessageAnswers ops;
    bool known = false;
  };
  mutable std::vector<Answer> answers_;       // by message id
  mutable uint64_t answersRegistration_ = 0;  // the registry's count of registrations they were found under
};

// The registry is filled once at start-up, then only read.
class TypeRegistry {
 public:
  static TypeRegistry& Get();
  void Add(TypeInfo& t) {
    byName_[t.name()] = &t;
    ++registrations_;
  }
  // Grows with every class registered: remembered look-ups made before a registration are made again. Read
  // on every by-name send, so it is a plain static (there is one registry).
  static uint64_t registrations() { return registrations_; }
  const TypeInfo* Find(std::string_view name) const;
  void AddEnum(std::type_index id, std::unique_ptr<EnumInfo> e);
  const EnumInfo* FindEnum(std::type_index id) const;
  void AddStaticReset(std::function<void()> reset) { staticResets_.push_back(std::move(reset)); }
  // A fresh launch: every static field back to the value it had at registration.
  void ResetStatics() const;

 private:
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::map<std::type_index, std::unique_ptr<EnumInfo>> enums_;
  std::vector<std::function<void()>> staticResets_;
  static inline uint64_t registrations_ = 0;
};

inline const MessageAnswers& TypeInfo::AnswersTo(const MessageName& message) const {
  if (message.id() < answers_.size() && answersRegistration_ == TypeRegistry::registrations()) {
    const Answer& a = answers_[message.id()];
    if (a.known) return a.ops;
  }
  return LearnAnswers(message);
}

}  // namespace qh

// Declares the class's type identity; goes at the top of every reflected object class.
#define QH_OBJECT(Name, BaseName)                            \
 public:                                                     \
  using Base = BaseName;                                     \
  using ReflectedSelf = Name;                                \
  static ::qh::TypeInfo& StaticType() {                      \
    static ::qh::TypeInfo t(#Name, &BaseName::StaticType()); \
    return t;                                                \
  }                                                          \
  const ::qh::TypeInfo& type() const override {              \
    return StaticType();                                     \
  }                                                          \
                                                             \
 private:
