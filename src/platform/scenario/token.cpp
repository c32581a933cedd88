/*
 * Turns one line of scenario text into tokens, or into an error and no tokens. TokenizeLine clears
 * the error and checks the encoding, then the Lexer moves through the line with one index that
 * each step leaves just past what it read. The first character picks between string, list and bare
 * chunk; a bare chunk is cut out whole and then tried as reference, boolean, operator, number and
 * word, in that order. Lists recurse into the same step, and a failure fills the shared error and
 * unwinds through false returns.
 */
#include "platform/scenario/token.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace qh {

namespace {

// A carriage return counts as space, so a line cut from CRLF text does not gain a stray character
// in its last word.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Takes an unsigned char because std::isalpha is undefined for negative values. Bytes from 0x80 up
// belong to UTF-8 sequences and pass undecoded, so non-ASCII names work.
bool IsWordStart(unsigned char c) {
  return std::isalpha(c) || c == '_' || c >= 0x80;
}

bool IsWordChar(unsigned char c) {
  return std::isalnum(c) || c == '_' || c == '.' || c == '-' || c >= 0x80;
}

bool IsOperator(std::string_view s) {
  return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

// A number as a whole chunk: optional sign, digits with an optional fraction, optional exponent.
bool ParseNumber(const std::string& chunk, Token& t) {
  size_t i = 0;
  if (i < chunk.size() && (chunk[i] == '-' || chunk[i] == '+')) ++i;
  // Digits on both sides of the point share this count: "5." and ".5" pass, while "." and "-"
  // leave it at 0 and fail.
  size_t digits = 0;
  bool integer = true;
  while (i < chunk.size() && std::isdigit(static_cast<unsigned char>(chunk[i])))
    ++i, ++digits;
  if (i < chunk.size() && chunk[i] == '.') {
    integer = false;
    ++i;
    while (i < chunk.size() && std::isdigit(static_cast<unsigned char>(chunk[i])))
      ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < chunk.size() && (chunk[i] == 'e' || chunk[i] == 'E')) {
    integer = false;
    ++i;
    if (i < chunk.size() && (chunk[i] == '-' || chunk[i] == '+')) ++i;
    size_t exp = 0;
    while (i < chunk.size() && std::isdigit(static_cast<unsigned char>(chunk[i])))
      ++i, ++exp;
    if (exp == 0) return false;
  }
  // Leftover characters refuse the chunk: "3abc" stops at index 1 of 4. The token is written only
  // after this point.
  if (i != chunk.size()) return false;
  t.kind = TokenKind::Number;
  t.number = std::strtod(chunk.c_str(), nullptr);
  t.isInteger = integer;
  return true;
}

// Keeps a view of the line and a reference to the caller's error, so both must outlive it. One
// object serves one Run, as the index is not rewound.
class Lexer {
 public:
  Lexer(std::string_view line, std::string& error) : s_(line), error_(error) {}

  std::vector<Token> Run() {
    std::vector<Token> out;
    while (true) {
      SkipSpace();
      // The order matters: AtComment reads the current character, so the end must be ruled out
      // first. Only this loop asks about comments, so a '#' inside a list goes to Next and is read
      // as a reference.
      if (AtEnd() || AtComment()) break;
      Token t;
      if (!Next(t, 0)) return {};
      out.push_back(std::move(t));
    }
    return out;
  }

 private:
  bool AtEnd() const { return i_ >= s_.size(); }
  void SkipSpace() {
    while (!AtEnd() && IsSpace(s_[i_]))
      ++i_;
  }
  bool AtComment() const {
    if (s_[i_] != '#') return false;
    // With only spaces before it, "  #door" is a comment; in "expect #door" a word comes first and
    // 'd' follows the '#', so it is a reference.
    bool lineStart = true;
    for (size_t k = 0; k < i_; ++k)
      if (!IsSpace(s_[k])) lineStart = false;
    return lineStart || i_ + 1 >= s_.size() || IsSpace(s_[i_ + 1]);
  }
  bool Fail(std::string why) {
    error_ = std::move(why);
    return false;
  }

  // The index must stand on a non-space character inside the line. depth counts the open lists
  // around the token: 0 at the top level, 1 inside [ ], 2 inside [[ ]].
  bool Next(Token& t, int depth) {
    const bool inList = depth > 0;
    char c = s_[i_];
    if (c == '"') return String(t);
    if (c == '[') {
      // A list of lists is as deep as a value goes: a curve's keys.
      if (depth >= 2) return Fail("lists nest two deep at most ([[time, value], ...])");
      return List(t, depth + 1);
    }
    if (c == ']' || c == ',') return Fail(std::string("unexpected '") + c + "'");
    // A bare chunk runs to the next space (or, inside a list, to the next ',' or ']').
    size_t start = i_;
    // The first character is none of the stop characters by now, so the chunk has at least one
    // character and chunk[0] is valid. A ',' ends a chunk only inside a list; at the top level
    // "a,b" stays whole and is refused as a word.
    while (!AtEnd() && !IsSpace(s_[i_]) && s_[i_] != '"' && !(inList && (s_[i_] == ',' || s_[i_] == ']')))
      ++i_;
    std::string chunk(s_.substr(start, i_ - start));
    t.text = chunk;
    // References must be tried before words: "none" would pass as a plain word, and the ':' in
    // "static:" would be refused.
    if (chunk[0] == '#' || chunk.starts_with("*:") || chunk.starts_with("static:") || chunk == "none" ||
        IsAssetReference(chunk)) {
      std::string why;
      auto path = ParseRefPath(chunk, why);
      if (!path) return Fail(why);
      t.kind = TokenKind::Ref;
      t.ref = std::move(*path);
      return true;
    }
    if (chunk == "true" || chunk == "false") {
      t.kind = TokenKind::Bool;
      t.boolean = chunk == "true";
      return true;
    }
    if (IsOperator(chunk)) {
      t.kind = TokenKind::Operator;
      return true;
    }
    unsigned char first = static_cast<unsigned char>(chunk[0]);
    // A digit, sign or point commits the chunk to being a number, so "-x" is reported as a bad
    // number and not tried as a word.
    if (std::isdigit(first) || first == '-' || first == '+' || first == '.') {
      if (ParseNumber(chunk, t)) return true;
      return Fail("\"" + chunk + "\" is not a number");
    }
    if (!IsWordStart(first)) return Fail("unexpected \"" + chunk + "\"");
    // A field path indexes lists inside a word: floors[1].volume.
    for (char ch : chunk)
      if (!IsWordChar(static_cast<unsigned char>(ch)) && !(!inList && (ch == '[' || ch == ']')))
        return Fail("unexpected '" + std::string(1, ch) + "' in \"" + chunk + "\"");
    t.kind = TokenKind::Word;
    return true;
  }

  bool String(Token& t) {
    // start stays on the opening quote so that messages can show the string as written.
    size_t start = i_++;
    std::string text;
    while (true) {
      if (AtEnd()) return Fail("unterminated string " + std::string(s_.substr(start)));
      char c = s_[i_++];
      if (c == '"') break;
      if (c != '\\') {
        text += c;
        continue;
      }
      if (AtEnd()) return Fail("unterminated string " + std::string(s_.substr(start)));
      char e = s_[i_++];
      switch (e) {
        case 'n':
          text += '\n';
          break;
        case 't':
          text += '\t';
          break;
        case '"':
          text += '"';
          break;
        case '\\':
          text += '\\';
          break;
        default:
          return Fail(std::string("unknown escape \\") + e + " in a string (known: \\n \\t \\\" \\\\)");
      }
    }
    // Refuses "a"b. A ',' or ']' may follow because the string can be a list item; at the top
    // level the next call to Next refuses them.
    if (!AtEnd() && !IsSpace(s_[i_]) && s_[i_] != ',' && s_[i_] != ']')
      return Fail("a space must follow the string " + std::string(s_.substr(start, i_ - start)));
    t.kind = TokenKind::String;
    t.text = std::move(text);
    return true;
  }

  bool List(Token& t, int depth) {
    size_t start = i_++;
    t.kind = TokenKind::List;
    SkipSpace();
    // The empty list is settled here because the loop below expects an item first: "[]" passes,
    // while the ']' in "[1,]" stands where an item is due and fails.
    if (!AtEnd() && s_[i_] == ']') {
      ++i_;
      t.text = std::string(s_.substr(start, i_ - start));
      return true;
    }
    while (true) {
      SkipSpace();
      if (AtEnd()) return Fail("unclosed '[' (a ']' is missing)");
      Token item;
      if (!Next(item, depth)) return false;
      t.items.push_back(std::move(item));
      SkipSpace();
      if (AtEnd()) return Fail("unclosed '[' (a ']' is missing)");
      if (s_[i_] == ']') {
        ++i_;
        break;
      }
      if (s_[i_] != ',') return Fail("expected ',' or ']' in a list");
      ++i_;
    }
    // The text keeps the source spelling, brackets included, which is what Describe shows for a
    // list.
    t.text = std::string(s_.substr(start, i_ - start));
    return true;
  }

  std::string_view s_;
  std::string& error_;
  size_t i_ = 0;
};

}  // namespace

std::string Token::Describe() const {
  switch (kind) {
    case TokenKind::Number:
      return "number " + text;
    case TokenKind::Bool:
      return text;
    case TokenKind::String:
      return "string \"" + text + "\"";
    case TokenKind::Word:
      return "word " + text;
    case TokenKind::List:
      return "list " + text;
    case TokenKind::Ref:
      return "reference " + text;
    case TokenKind::Operator:
      return "operator " + text;
  }
  return text;
}

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t extra;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= s.size()) return false;  // cut short
    for (size_t k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC gives 2, then 130, then 8364, which is
      // U+20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    static const uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // kMin is indexed by the number of continuation bytes: C0 80 decodes to 0, below the 0x80 that
    // a two-byte form must reach.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

std::vector<Token> TokenizeLine(std::string_view line, std::string& error) {
  // A blank or comment line also yields no tokens, so an empty error is what tells it from a
  // failure.
  error.clear();
  if (!IsValidUtf8(line)) {
    error = "the line is not valid UTF-8";
    return {};
  }
  return Lexer(line, error).Run();
}

}  // namespace qh
