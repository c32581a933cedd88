/*
 * Splits the text of an enumerator list at its commas and pairs each trimmed name with its value,
 * given or counted.
 */
#include "platform/core/enum_names.h"

#include <cctype>
#include <cstdlib>

namespace qh {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
    s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
    s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<std::pair<std::string, int>> ParseEnumerators(std::string_view declaration) {
  std::vector<std::pair<std::string, int>> out;
  int next = 0;
  while (!declaration.empty()) {
    size_t comma = declaration.find(',');
    std::string_view entry = Trim(declaration.substr(0, comma));
    declaration = comma == std::string_view::npos ? std::string_view() : declaration.substr(comma + 1);
    if (entry.empty()) continue;  // a trailing comma
    if (size_t eq = entry.find('='); eq != std::string_view::npos) {
      // A given value must be a plain decimal integer, since atoi reads it. It also resets the
      // count: "A, B = 4, C" gives A 0, B 4 and C 5.
      next = std::atoi(std::string(Trim(entry.substr(eq + 1))).c_str());
      entry = Trim(entry.substr(0, eq));
    }
    out.emplace_back(std::string(entry), next++);
  }
  return out;
}

}  // namespace qh
