/*
 * Compiles the pattern anew on each call and turns the exception std::regex throws for a malformed
 * one into a plain result: a message or a failed match.
 */
#include "platform/scenario/text_match.h"

#include <regex>

namespace qh {

std::string PatternError(const std::string& pattern) {
  try {
    std::regex(pattern, std::regex::ECMAScript);
    return {};
  } catch (const std::regex_error& e) {
    return e.what();
  }
}

bool MatchesWhole(const std::string& text, const std::string& pattern) {
  try {
    return std::regex_match(text, std::regex(pattern, std::regex::ECMAScript));
  } catch (const std::regex_error&) {
    return false;
  }
}

}  // namespace qh
