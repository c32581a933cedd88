#pragma once
// Enumerations and reflected fields whose names are written once, in the code:
//
//   QH_ENUM(Reticle, None, Aim, Pickup)          defines enum class Reticle and keeps its names for
//                                                RegisterEnum<Reticle>()
//   QH_FIELDS(t, speed, water)                   in Describe: t.Field("speed", &T::speed).Field("water", ...)
//
// so a reflected name is always the member's or enumerator's own.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qh {

// "A, B = 4, C" as names and values, counting on from the last value given as the language does.
std::vector<std::pair<std::string, int>> ParseEnumerators(std::string_view declaration);

template <class E>
const std::vector<std::pair<std::string, int>>& EnumeratorsOf() {
  static const auto list = ParseEnumerators(QhEnumeratorText(static_cast<E*>(nullptr)));
  return list;
}

}  // namespace qh

#define QH_ENUM(Name, ...)                               \
  enum class Name { __VA_ARGS__ };                       \
  inline constexpr const char* QhEnumName(Name*) {       \
    return #Name;                                        \
  }                                                      \
  inline constexpr const char* QhEnumeratorText(Name*) { \
    return #__VA_ARGS__;                                 \
  }

// One macro call per argument, with a fixed first argument; up to 256 arguments.
#define QH_PARENS ()
#define QH_EXPAND(...) QH_EXPAND3(QH_EXPAND3(QH_EXPAND3(QH_EXPAND3(__VA_ARGS__))))
#define QH_EXPAND3(...) QH_EXPAND2(QH_EXPAND2(QH_EXPAND2(QH_EXPAND2(__VA_ARGS__))))
#define QH_EXPAND2(...) QH_EXPAND1(QH_EXPAND1(QH_EXPAND1(QH_EXPAND1(__VA_ARGS__))))
#define QH_EXPAND1(...) __VA_ARGS__
#define QH_FOR_EACH(macro, fixed, ...) __VA_OPT__(QH_EXPAND(QH_FOR_EACH_STEP(macro, fixed, __VA_ARGS__)))
#define QH_FOR_EACH_STEP(macro, fixed, first, ...) \
  macro(fixed, first) __VA_OPT__(QH_FOR_EACH_AGAIN QH_PARENS(macro, fixed, __VA_ARGS__))
#define QH_FOR_EACH_AGAIN() QH_FOR_EACH_STEP

#define QH_FIELD_NAMED(t, member) .Field(#member, &std::remove_reference_t<decltype(t)>::Class::member)
#define QH_FIELDS(t, ...) t QH_FOR_EACH(QH_FIELD_NAMED, t, __VA_ARGS__)
