#pragma once
// The words of one scenario line: numbers, true/false, "quoted strings", bare words (commands, field names,
// enumerator names, buttons), lists and vectors in brackets, references and comparison operators.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/reference_path.h"

namespace qh {

enum class TokenKind { Number, Bool, String, Word, List, Ref, Operator };

struct Token {
  TokenKind kind = TokenKind::Word;
  std::string text;  // as written; for a String the decoded text
  double number = 0;
  bool isInteger = false;  // a Number written without '.' or exponent
  bool boolean = false;
  std::vector<Token> items;  // List
  RefPath ref;               // Ref

  // What the token is, for messages: "number 3", "word Dogs", "reference #door"...
  std::string Describe() const;
};

// Splits one line into tokens. A comment starts at a '#' that begins the line or is followed by a space or
// the end of the line; any other '#' begins a reference. On failure returns nothing and says why in `error`.
std::vector<Token> TokenizeLine(std::string_view line, std::string& error);

// Whether the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace qh
