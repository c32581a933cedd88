#pragma once
// Readable parameterised cases: a name for the test list, and what a case holds for GoogleTest's
// "GetParam() = ..." lines, instead of the bytes of the case struct.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace qh::test {

// GoogleTest takes only letters, digits and underscores in a case name: every other run of characters
// becomes one underscore ("0.25" -> "0_25").
inline std::string CaseIdentifier(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      out += c;
    else if (!out.empty() && out.back() != '_')
      out += '_';
  }
  while (!out.empty() && out.back() == '_')
    out.pop_back();
  return out;
}

// Names table cases after their `name` field.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return CaseIdentifier(info.param.name);
  }
};

}  // namespace qh::test
