#pragma once
// How a class declares its reflected fields and operations, once, beside the class:
//
//   void Valve::Describe(TypeBuilder<Valve>& t) {
//     t.Field("speed", &Valve::speed).Field("water", &Valve::water).Operation("RotateValve",
//     &Valve::RotateValve);
//   }
//
// and how values convert between C++ members and the by-name Value.
#include <concepts>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "platform/core/convert.h"
#include "platform/core/curve.h"
#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/routine.h"

namespace qh {

// Met by a struct that carries kIsRecord, which QH_RECORD adds. It selects the ValueTraits
// specialisation that converts field by field.
template <class T>
concept Record = requires {
  { T::kIsRecord } -> std::convertible_to<bool>;
};

// Left undefined on purpose of lookup: describing a member whose type has no specialisation fails
// to compile instead of failing at run time.
template <class T>
struct ValueTraits;

template <class T>
const TypeDesc& DescOf() {
  static const TypeDesc d = ValueTraits<T>::Desc();
  return d;
}

// Every From below brings the caller's value to the field's description through the one conversion
// (convert.h), then stores what it made, which is then exactly of the member's kind.
#define QH_PLAIN_TRAITS(Type, KindName)                         \
  template <>                                                   \
  struct ValueTraits<Type> {                                    \
    static TypeDesc Desc() { return {Kind::KindName}; }         \
    static Value To(const Type& x) { return Value(x); }         \
    static std::string From(const Value& v, Type& out) {        \
      Value typed;                                              \
      std::string err = ConformValue(DescOf<Type>(), v, typed); \
      if (err.empty()) out = typed.as<Type>();                  \
      return err;                                               \
    }                                                           \
  };
QH_PLAIN_TRAITS(bool, Bool)
QH_PLAIN_TRAITS(int, Int)
QH_PLAIN_TRAITS(float, Float)
QH_PLAIN_TRAITS(std::string, String)
QH_PLAIN_TRAITS(Vec2, Vec2)
QH_PLAIN_TRAITS(Vec3, Vec3)
QH_PLAIN_TRAITS(Vec4, Vec4)
QH_PLAIN_TRAITS(Color, Color)
#undef QH_PLAIN_TRAITS

// Kept as a list of four whole numbers 0..255 (r, g, b, a), so scripts write it as the designer does.
template <>
struct ValueTraits<Color32> {
  static TypeDesc Desc() { return {Kind::Color32}; }
  static Value To(const Color32& c) {
    return Value(ValueList{Value(c.r), Value(c.g), Value(c.b), Value(c.a)});
  }
  static std::string From(const Value& v, Color32& out) {
    Value typed;
    std::string err = ConformValue(DescOf<Color32>(), v, typed);
    if (!err.empty()) return err;
    const ValueList& c = typed.as<ValueList>();
    auto channel = [&](size_t i) { return static_cast<uint8_t>(c[i].as<int>()); };
    out = {channel(0), channel(1), channel(2), channel(3)};
    return {};
  }
};

template <class E>
requires std::is_enum_v<E>
struct ValueTraits<E> {
  static TypeDesc Desc() {
    TypeDesc d{Kind::Enum};
    d.enumInfo = TypeRegistry::Get().FindEnum(std::type_index(typeid(E)));
    return d;
  }
  static Value To(E x) { return Value(static_cast<int>(x)); }
  static std::string From(const Value& v, E& out) {
    Value typed;
    std::string err = ConformValue(DescOf<E>(), v, typed);
    if (err.empty()) out = static_cast<E>(typed.as<int>());
    return err;
  }
};

template <class T>
struct ValueTraits<Ref<T>> {
  static TypeDesc Desc() {
    TypeDesc d{Kind::Ref};
    d.refType = &T::StaticType();
    return d;
  }
  static Value To(const Ref<T>& r) { return r ? Value(RefValue{r.id()}) : Value(RefValue{}); }
  static std::string From(const Value& v, Ref<T>& out) {
    Value typed;
    std::string err = ConformValue(DescOf<Ref<T>>(), v, typed);
    if (err.empty()) out = Ref<T>(static_cast<T*>(Object::Find(typed.as<RefValue>().id)));
    return err;
  }
};

template <class E>
struct ValueTraits<std::vector<E>> {
  static TypeDesc Desc() {
    TypeDesc d{Kind::List};
    d.element = &DescOf<E>();
    return d;
  }
  static Value To(const std::vector<E>& list) {
    ValueList out;
    out.reserve(list.size());
    for (const E& e : list)
      out.push_back(ValueTraits<E>::To(e));
    return Value(std::move(out));
  }
  static std::string From(const Value& v, std::vector<E>& out) {
    Value typed;
    if (std::string err = ConformValue(DescOf<std::vector<E>>(), v, typed); !err.empty()) return err;
    const ValueList& list = typed.as<ValueList>();
    std::vector<E> result(list.size());
    for (size_t i = 0; i < list.size(); ++i)
      if (std::string err = ValueTraits<E>::From(list[i], result[i]); !err.empty())
        return "element " + std::to_string(i) + ": " + err;
    out = std::move(result);
    return {};
  }
};

template <>
struct ValueTraits<Event> {
  static TypeDesc Desc() { return {Kind::Event}; }
  static Value To(const Event& e);
  static std::string From(const Value& v, Event& out);
};

template <>
struct ValueTraits<AnimationCurve> {
  static TypeDesc Desc() { return {Kind::Curve}; }
  static Value To(const AnimationCurve& c) { return CurveToValue(c); }
  static std::string From(const Value& v, AnimationCurve& out) {
    Value typed;
    std::string err = ConformValue(DescOf<AnimationCurve>(), v, typed);
    return err.empty() ? CurveFromValue(typed, out) : err;
  }
};

template <Record R>
struct ValueTraits<R> {
  static TypeDesc Desc() {
    TypeDesc d{Kind::Record};
    d.refType = &R::StaticType();
    return d;
  }
  static Value To(const R& r) {
    ValueRecord out;
    for (const FieldInfo* f : R::StaticType().AllFields())
      out.emplace_back(f->name, f->get(&r));
    return Value(std::move(out));
  }
  static std::string From(const Value& v, R& out) {
    Value typed;
    if (std::string err = ConformValue(DescOf<R>(), v, typed); !err.empty()) return err;
    for (auto& [name, val] : typed.as<ValueRecord>())
      if (std::string err = R::StaticType().FindField(name)->set(&out, val); !err.empty())
        return "\"" + name + "\": " + err;
    return {};
  }
};

// A noted field converts as its value does; a write by name goes through its assignment, so it is noted.
template <class T, class Owner>
struct ValueTraits<Noted<T, Owner>> {
  static TypeDesc Desc() { return ValueTraits<T>::Desc(); }
  static Value To(const Noted<T, Owner>& x) { return ValueTraits<T>::To(x.get()); }
  static std::string From(const Value& v, Noted<T, Owner>& out) {
    T value = out.get();
    std::string err = ValueTraits<T>::From(v, value);
    if (err.empty()) out = value;
    return err;
  }
};

// Tells AddOperation and Invoke that a method returns a Routine, which travels in
// CallResult::routine and not as a Value.
template <class T>
struct IsRoutine : std::false_type {};
template <>
struct IsRoutine<Routine> : std::true_type {};

template <class T>
class TypeBuilder {
 public:
  using Class = T;
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M, class C>
  TypeBuilder& Field(std::string name, M C::*member) {
    // The member may be declared in a base of T; a pointer into an unrelated class is stopped
    // here.
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f{std::move(name), DescOf<M>()};
    f.get = [member](const void* self) { return ValueTraits<M>::To(Self(self)->*member); };
    f.set = [member](void* self, const Value& v) { return ValueTraits<M>::From(v, Self(self)->*member); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A process-wide field; a fresh launch of the app resets it to the value it has now.
  template <class M>
  TypeBuilder& StaticField(std::string name, M* ptr) {
    FieldInfo f{std::move(name), DescOf<M>()};
    f.isStatic = true;
    f.get = [ptr](const void*) { return ValueTraits<M>::To(*ptr); };
    f.set = [ptr](void*, const Value& v) { return ValueTraits<M>::From(v, *ptr); };
    info_.fields.push_back(std::move(f));
    // The initial value is copied while the class is being described, so registration has to run
    // before anything changes the variable.
    TypeRegistry::Get().AddStaticReset([ptr, initial = *ptr] { *ptr = initial; });
    return *this;
  }

  // A process-wide value read and written through the class's own static accessors; a fresh launch of the
  // app puts back the value it has now.
  template <class G, class S>
  TypeBuilder& StaticProperty(std::string name, G getter, S setter) {
    using M = std::decay_t<decltype(getter())>;
    FieldInfo f{std::move(name), DescOf<M>()};
    f.isStatic = true;
    f.get = [getter](const void*) { return ValueTraits<M>::To(getter()); };
    f.set = [setter](void*, const Value& v) {
      M m{};
      std::string err = ValueTraits<M>::From(v, m);
      if (err.empty()) setter(m);
      return err;
    };
    info_.fields.push_back(std::move(f));
    TypeRegistry::Get().AddStaticReset([setter, initial = getter()] { setter(initial); });
    return *this;
  }

  // The last field declared keeps its own copy of what it refers to: writes into the referenced object's
  // fields through it go to `own(self)` (made on first use), never to the shared original.
  template <class C, class O>
  TypeBuilder& WritesThrough(O* (C::*own)()) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields.back().writeThrough = [own](void* self) -> Object* { return (Self(self)->*own)(); };
    return *this;
  }

  // A field read and written through the class's own accessors.
  template <class G, class S>
  TypeBuilder& Property(std::string name, G getter, S setter) {
    using M = std::decay_t<decltype((std::declval<const T&>().*getter)())>;
    FieldInfo f{std::move(name), DescOf<M>()};
    f.get = [getter](const void* self) { return ValueTraits<M>::To((Self(self)->*getter)()); };
    f.set = [setter](void* self, const Value& v) {
      // Converted into a temporary first, so the setter runs only with a value that converted; on
      // error the object is not touched. M is the getter's return type without reference or const,
      // and must be default-constructible.
      M m{};
      std::string err = ValueTraits<M>::From(v, m);
      if (err.empty()) (Self(self)->*setter)(m);
      return err;
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class G>
  TypeBuilder& ReadOnly(std::string name, G getter) {
    using M = std::decay_t<decltype((std::declval<const T&>().*getter)())>;
    FieldInfo f{std::move(name), DescOf<M>()};
    f.readOnly = true;
    f.get = [getter](const void* self) { return ValueTraits<M>::To((Self(self)->*getter)()); };
    // Setting still has a function to call, which reports the refusal as an error text. The name
    // is copied into it before f is moved into the table.
    f.set = [n = f.name](void*, const Value&) { return "\"" + n + "\" is read-only"; };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class C, class... A>
  TypeBuilder& Operation(std::string name, R (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<C, T>);
    AddOperation<R, A...>(std::move(name), [fn](T& self, auto&&... args) { return (self.*fn)(args...); });
    return *this;
  }
  // A const method has a different pointer type, hence this second overload; both wrap the call in
  // the same form of closure.
  template <class R, class C, class... A>
  TypeBuilder& Operation(std::string name, R (C::*fn)(A...) const) {
    static_assert(std::is_base_of_v<C, T>);
    AddOperation<R, A...>(std::move(name), [fn](T& self, auto&&... args) { return (self.*fn)(args...); });
    return *this;
  }

  // An operation of the class itself, called by name without an object (`call static:Type NAME`).
  template <class R, class... A>
  TypeBuilder& StaticOperation(std::string name, R (*fn)(A...)) {
    static_assert(!IsRoutine<R>::value, "a routine needs an object to run on");
    OpInfo op{std::move(name)};
    (op.params.push_back(DescOf<std::decay_t<A>>()), ...);
    if constexpr (!std::is_void_v<R>) op.result = DescOf<std::decay_t<R>>();
    op.isStatic = true;
    op.invokeStatic = [fn, opName = op.name](std::span<const Value> args) -> CallResult {
      if (args.size() != sizeof...(A))
        return {opName + " takes " + std::to_string(sizeof...(A)) + " argument(s), given " +
                std::to_string(args.size())};
      return InvokeFree<R, A...>(fn, args, std::index_sequence_for<A...>{});
    };
    // Called through an object of the class too, as a static method can be.
    op.invoke = [call = op.invokeStatic](Object&, std::span<const Value> args) { return call(args); };
    info_.operations.push_back(std::move(op));
    return *this;
  }

  // Lower runs its creation call earlier within one scene load.
  TypeBuilder& ExecutionOrder(int order) {
    info_.executionOrder = order;
    return *this;
  }

 private:
  // A void pointer has to be cast back to the type it was made from. For classes derived from
  // Object that is Object*, so get and set must be given an Object pointer there, and a pointer to
  // the struct itself for a record.
  static T* Self(void* p) {
    if constexpr (std::is_base_of_v<Object, T>)
      return static_cast<T*>(static_cast<Object*>(p));
    else
      return static_cast<T*>(p);
  }
  static const T* Self(const void* p) { return Self(const_cast<void*>(p)); }

  template <class R, class... A, class F>
  void AddOperation(std::string name, F call) {
    OpInfo op{std::move(name)};
    (op.params.push_back(DescOf<std::decay_t<A>>()), ...);
    // Void and Routine operations leave result at its default, as neither produces a Value.
    if constexpr (!std::is_void_v<R> && !IsRoutine<R>::value) op.result = DescOf<std::decay_t<R>>();
    op.invoke = [call, opName = op.name](Object& self, std::span<const Value> args) -> CallResult {
      // The count must match exactly, since default arguments are not visible through a method
      // pointer. An operation with two parameters given one value answers "... takes 2
      // argument(s), given 1".
      if (args.size() != sizeof...(A))
        return {opName + " takes " + std::to_string(sizeof...(A)) + " argument(s), given " +
                std::to_string(args.size())};
      return Invoke<R, A...>(call, static_cast<T&>(self), args, std::index_sequence_for<A...>{});
    };
    info_.operations.push_back(std::move(op));
  }

  template <class R, class... A, class F, size_t... I>
  static CallResult InvokeFree(const F& fn, std::span<const Value> args, std::index_sequence<I...> seq) {
    // The same conversions as a call on an object; the object is never touched.
    return Invoke<R, A...>([fn](T*, auto&&... a) { return fn(a...); }, static_cast<T*>(nullptr), args, seq);
  }

  template <class R, class... A, class F, class Self_, size_t... I>
  static CallResult Invoke(const F& call, Self_&& self, [[maybe_unused]] std::span<const Value> args,
                           std::index_sequence<I...>) {
    std::tuple<std::decay_t<A>...> converted;
    if constexpr (sizeof...(A) > 0) {
      std::string err;
      ((err.empty() ? (err = ValueTraits<std::decay_t<A>>::From(args[I], std::get<I>(converted)),
                       err.empty() ? void() : void(err = "argument " + std::to_string(I + 1) + ": " + err))
                    : void()),
       ...);
      if (!err.empty()) return {err};
    }
    CallResult result;
    if constexpr (std::is_void_v<R>) {
      call(self, std::get<I>(converted)...);
    } else if constexpr (IsRoutine<R>::value) {
      result.routine = std::make_shared<Routine>(call(self, std::get<I>(converted)...));
    } else {
      result.value = ValueTraits<std::decay_t<R>>::To(call(self, std::get<I>(converted)...));
    }
    return result;
  }

  TypeInfo& info_;
};

// Registers a class once: its table, and a factory for concrete classes. Enumerations first, then classes.
template <class T>
void RegisterType() {
  TypeInfo& t = T::StaticType();
  // Describe appends to the table, so a second run would list its fields and operations twice.
  // Finding this very TypeInfo under its name makes a repeated call do nothing.
  if (TypeRegistry::Get().Find(t.name()) == &t) return;
  if constexpr (std::is_base_of_v<Object, T>) {
    // Abstract classes and those without a default constructor are still described, but get no
    // factory.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      t.create = [] { return std::unique_ptr<Object>(new T()); };
  }
  TypeBuilder<T> builder(t);
  T::Describe(builder);
  TypeRegistry::Get().Add(t);
}

template <class E>
void RegisterEnum(std::string name, std::vector<std::pair<std::string, int>> values) {
  auto info = std::make_unique<EnumInfo>();
  info->name = std::move(name);
  info->values = std::move(values);
  TypeRegistry::Get().AddEnum(std::type_index(typeid(E)), std::move(info));
}

// An enumeration declared with QH_ENUM, under its own names.
template <class E>
void RegisterEnum() {
  RegisterEnum<E>(QhEnumName(static_cast<E*>(nullptr)), EnumeratorsOf<E>());
}

// Declares a plain struct as a nested record of scene data.
#define QH_RECORD(Name)                      \
 public:                                     \
  static constexpr bool kIsRecord = true;    \
  static ::qh::TypeInfo& StaticType() {      \
    static ::qh::TypeInfo t(#Name, nullptr); \
    return t;                                \
  }

}  // namespace qh
