#pragma once
// `matches` in checks: a regular expression (ECMAScript syntax) that must match the whole text.
#include <string>

namespace qh {

// Why the pattern is not a regular expression, or empty.
std::string PatternError(const std::string& pattern);
// Whether the pattern matches the whole text; a pattern that is not one matches nothing.
bool MatchesWhole(const std::string& text, const std::string& pattern);

}  // namespace qh
