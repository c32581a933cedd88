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

#include "platform/core/curve.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/routine.h"

namespace qh {

// Resolves a reference to the class a field wants: a component where an object is given is that object's
// first component of the class; an object where a component is given is the component's object. Null if
// neither fits.
Object* CoerceRef(Object* target, const TypeInfo& want);

template <class T>
concept Record = requires {
  { T::kIsRecord } -> std::convertible_to<bool>;
};

template <class T>
struct ValueTraits;

template <class T>
const TypeDesc& DescOf() {
  static const TypeDesc d = ValueTraits<T>::Desc();
  return d;
}

#define QH_PLAIN_TRAITS(Type, KindName)                                     \
  template <>                                                               \
  struct ValueTraits<Type> {                                                \
    static TypeDesc Desc() { return {Kind::KindName}; }                     \
    static Value To(const Type& x) { return Value(x); }                     \
    static std::string From(const Value& v, Type& out) {                    \
      if (auto p = v.tryAs<Type>()) return out = *p, std::string();         \
      return "expected " + DescOf<Type>().Name() + ", got " + v.kindName(); \
    }                                                                       \
  };
QH_PLAIN_TRAITS(bool, Bool)
QH_PLAIN_TRAITS(std::string, String)
QH_PLAIN_TRAITS(Vec2, Vec2)
QH_PLAIN_TRAITS(Vec3, Vec3)
QH_PLAIN_TRAITS(Vec4, Vec4)
QH_PLAIN_TRAITS(Color, Color)
#undef QH_PLAIN_TRAITS

template <>
struct ValueTraits<int> {
  static TypeDesc Desc() { return {Kind::Int}; }
  static Value To(int x) { return Value(x); }
  static std::string From(const Value& v, int& out) {
    return v.toInt(out) ? std::string() : "expected int, got " + v.ToString();
  }
};

template <>
struct ValueTraits<float> {
  static TypeDesc Desc() { return {Kind::Float}; }
  static Value To(float x) { return Value(x); }
  static std::string From(const Value& v, float& out) {
    return v.toFloat(out) ? std::string() : "expected float, got " + v.kindName();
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
    int i = 0;
    if (v.toInt(i)) return out = static_cast<E>(i), std::string();
    if (auto s = v.tryAs<std::string>()) {
      if (auto* info = DescOf<E>().enumInfo)
        if (auto n = info->Parse(*s)) return out = static_cast<E>(*n), std::string();
      return "no enumerator \"" + *s + "\" in " + DescOf<E>().Name();
    }
    return "expected " + DescOf<E>().Name() + ", got " + v.kindName();
  }
};

std::string RefFromValue(const Value& v, const TypeInfo& want, ObjectId& out);

template <class T>
struct ValueTraits<Ref<T>> {
  static TypeDesc Desc() {
    TypeDesc d{Kind::Ref};
    d.refType = &T::StaticType();
    return d;
  }
  static Value To(const Ref<T>& r) { return r ? Value(RefValue{r.id()}) : Value(RefValue{}); }
  static std::string From(const Value& v, Ref<T>& out) {
    ObjectId id;
    std::string err = RefFromValue(v, T::StaticType(), id);
    if (err.empty()) out = Ref<T>(static_cast<T*>(Object::Find(id)));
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
    auto* list = v.tryAs<ValueList>();
    if (!list) return "expected a list, got " + v.kindName();
    std::vector<E> result(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
      std::string err = ValueTraits<E>::From((*list)[i], result[i]);
      if (!err.empty()) return "element " + std::to_string(i) + ": " + err;
    }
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
  static std::string From(const Value& v, AnimationCurve& out) { return CurveFromValue(v, out); }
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
    auto* rec = v.tryAs<ValueRecord>();
    if (!rec) return "expected a record, got " + v.kindName();
    for (auto& [name, val] : *rec) {
      const FieldInfo* f = R::StaticType().FindField(name);
      if (!f) return "unknown field \"" + name + "\" of " + R::StaticType().name();
      std::string err = f->set(&out, val);
      if (!err.empty()) return name + ": " + err;
    }
    return {};
  }
};

template <class T>
struct IsRoutine : std::false_type {};
template <>
struct IsRoutine<Routine> : std::true_type {};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M, class C>
  TypeBuilder& Field(std::string name, M C::*member) {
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
    TypeRegistry::Get().AddStaticReset([ptr, initial = *ptr] { *ptr = initial; });
    return *this;
  }

  // A field read and written through the class's own accessors.
  template <class G, class S>
  TypeBuilder& Property(std::string name, G getter, S setter) {
    using M = std::decay_t<decltype((std::declval<const T&>().*getter)())>;
    FieldInfo f{std::move(name), DescOf<M>()};
    f.get = [getter](const void* self) { return ValueTraits<M>::To((Self(self)->*getter)()); };
    f.set = [setter](void* self, const Value& v) {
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
  template <class R, class C, class... A>
  TypeBuilder& Operation(std::string name, R (C::*fn)(A...) const) {
    static_assert(std::is_base_of_v<C, T>);
    AddOperation<R, A...>(std::move(name), [fn](T& self, auto&&... args) { return (self.*fn)(args...); });
    return *this;
  }

  // Lower runs its creation call earlier within one scene load.
  TypeBuilder& ExecutionOrder(int order) {
    info_.executionOrder = order;
    return *this;
  }

 private:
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
    if constexpr (!std::is_void_v<R> && !IsRoutine<R>::value) op.result = DescOf<std::decay_t<R>>();
    op.invoke = [call, opName = op.name](Object& self, std::span<const Value> args) -> CallResult {
      if (args.size() != sizeof...(A))
        return {opName + " takes " + std::to_string(sizeof...(A)) + " argument(s), given " +
                std::to_string(args.size())};
      return Invoke<R, A...>(call, static_cast<T&>(self), args, std::index_sequence_for<A...>{});
    };
    info_.operations.push_back(std::move(op));
  }

  template <class R, class... A, class F, size_t... I>
  static CallResult Invoke(const F& call, T& self, [[maybe_unused]] std::span<const Value> args,
                           std::index_sequence<I...>) {
    std::tuple<std::decay_t<A>...> converted;
    std::string err;
    ((err.empty() ? (err = ValueTraits<std::decay_t<A>>::From(args[I], std::get<I>(converted)),
                     err.empty() ? void() : void(err = "argument " + std::to_string(I + 1) + ": " + err))
                  : void()),
     ...);
    if (!err.empty()) return {err};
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
  if (TypeRegistry::Get().Find(t.name()) == &t) return;
  if constexpr (std::is_base_of_v<Object, T>) {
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

// Declares a plain struct as a nested record of scene data.
#define QH_RECORD(Name)                      \
 public:                                     \
  static constexpr bool kIsRecord = true;    \
  static ::qh::TypeInfo& StaticType() {      \
    static ::qh::TypeInfo t(#Name, nullptr); \
    return t;                                \
  }

}  // namespace qh
