#include "platform/scene/json_positions.h"

#include <cctype>
#include <unordered_map>

#include "platform/core/brief_text.h"

namespace qh {

std::string JsonPos::Where() const {
  std::string f = file ? *file : std::string("?");
  // A line of 0 or less means the place is unknown, so only the file is named.
  if (line <= 0) return f;
  return f + ":" + std::to_string(line) + ":" + std::to_string(column);
}

// Anything but an object gives null, so callers may look up a member without checking the type
// first.
const JsonNode* JsonNode::Find(std::string_view member) const {
  if (type != Type::Object) return nullptr;
  for (auto& m : items)
    if (m.key == member) return &m;
  return nullptr;
}

JsonNode* JsonNode::Find(std::string_view member) {
  // Casting const away is allowed because `this` is not const here.
  return const_cast<JsonNode*>(static_cast<const JsonNode*>(this)->Find(member));
}

nlohmann::json JsonNode::ToJson() const {
  switch (type) {
    case Type::Null:
      return nullptr;
    case Type::Bool:
      return boolean;
    case Type::Int:
      return integer;
    case Type::Float:
      return number;
    case Type::String:
      return string;
    case Type::Array: {
      nlohmann::json a = nlohmann::json::array();
      for (auto& i : items)
        a.push_back(i.ToJson());
      return a;
    }
    case Type::Object: {
      nlohmann::json o = nlohmann::json::object();
      for (auto& i : items)
        o[i.key] = i.ToJson();
      return o;
    }
  }
  return nullptr;
}

JsonNode JsonNode::FromJson(const nlohmann::json& j) {
  JsonNode n;
  switch (j.type()) {
    case nlohmann::json::value_t::boolean:
      n.type = Type::Bool;
      n.boolean = j.get<bool>();
      break;
    case nlohmann::json::value_t::number_integer:
      n.type = Type::Int;
      n.integer = j.get<int64_t>();
      n.number = static_cast<double>(n.integer);
      break;
    case nlohmann::json::value_t::number_unsigned:
      // nlohmann keeps non-negative integers as unsigned, so the common case is still an Int. From
      // 9223372036854775808 on the value no longer fits int64_t and becomes a Float, just as the
      // builder's number_unsigned does.
      if (j.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX)) {
        n.type = Type::Int;
        n.integer = j.get<int64_t>();
      } else {
        n.type = Type::Float;
      }
      n.number = j.get<double>();
      break;
    case nlohmann::json::value_t::number_float:
      n.type = Type::Float;
      n.number = j.get<double>();
      break;
    case nlohmann::json::value_t::string:
      n.type = Type::String;
      n.string = j.get<std::string>();
      break;
    case nlohmann::json::value_t::array:
      n.type = Type::Array;
      for (auto& e : j)
        n.items.push_back(FromJson(e));
      break;
    case nlohmann::json::value_t::object:
      n.type = Type::Object;
      for (auto& [key, value] : j.items()) {
        n.items.push_back(FromJson(value));
        // The key is set after the recursive call, since FromJson sees only the value and returns
        // a node without a key.
        n.items.back().key = key;
      }
      break;
    default:
      break;
  }
  return n;
}

std::string JsonNode::Brief() const {
  return BriefText(ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

namespace {

// Why the text is malformed: nlohmann's reason and the start of the token it stopped at.
constexpr std::size_t kMaxWhyLength = 160;

// Finds where each token starts. nlohmann's SAX events carry no position, but they come one per token in
// text order (commas and colons give none), so walking the already-validated text token by token in step
// with the events gives each event its place.
class TokenCursor {
 public:
  explicit TokenCursor(std::string_view text) : text_(text) {
    // nlohmann skips a byte order mark too. Jumping over it without Step leaves the first
    // character at column 1.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
  }

  // The position of the next token, then steps over it.
  void Next(int& line, int& column) {
    // Commas and colons are skipped like white space because they raise no event.
    while (at_ < text_.size()) {
      char c = text_[at_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ':')
        Step();
      else
        break;
    }
    line = line_;
    column = column_;
    if (at_ >= text_.size()) return;
    char c = text_[at_];
    if (c == '"') {
      Step();
      while (at_ < text_.size() && text_[at_] != '"') {
        // Steps over the backslash and then the character after it, so the escaped quote in "a\"b"
        // does not end the string.
        if (text_[at_] == '\\') Step();
        Step();
      }
      Step();
    } else if (c == '{' || c == '}' || c == '[' || c == ']') {
      Step();
    } else {
      // Covers numbers and the words true, false and null: -1.5e+3 is taken whole, and the walk
      // stops at the comma or bracket after it.
      while (at_ < text_.size()) {
        unsigned char d = static_cast<unsigned char>(text_[at_]);
        if (!(std::isalnum(d) || d == '+' || d == '-' || d == '.')) break;
        Step();
      }
    }
  }

  // Line and column of a byte offset, for syntax errors.
  static void LineColumnOf(std::string_view text, size_t offset, int& line, int& column) {
    TokenCursor c(text);
    c.at_ = 0;
    while (c.at_ < offset && c.at_ < text.size())
      c.Step();
    line = c.line_;
    column = c.column_;
  }

 private:
  // Moves one byte and does nothing at the end of the text, so callers may step without checking.
  void Step() {
    if (at_ >= text_.size()) return;
    unsigned char c = static_cast<unsigned char>(text_[at_++]);
    if (c == '\n') {
      ++line_;
      column_ = 1;
    } else if ((c & 0xC0) != 0x80) {  // count characters, not the bytes of one UTF-8 sequence
      ++column_;
    }
  }

  std::string_view text_;
  size_t at_ = 0;
  int line_ = 1, column_ = 1;
};

class PositionedBuilder : public nlohmann::json::json_sax_t {
 public:
  // Deeper than any scene needs; keeps the loader's own recursion far from the stack's end.
  static constexpr size_t kMaxDepth = 128;

  PositionedBuilder(std::string_view text, std::shared_ptr<const std::string> file, JsonNode& root)
      : text_(text), file_(std::move(file)), cursor_(text), root_(root) {}

  bool null() override { return Value(JsonNode::Type::Null); }
  bool boolean(bool val) override {
    JsonNode* n = Value(JsonNode::Type::Bool);
    if (n) n->boolean = val;
    return n;
  }
  bool number_integer(number_integer_t val) override {
    JsonNode* n = Value(JsonNode::Type::Int);
    if (n) n->integer = val, n->number = static_cast<double>(val);
    return n;
  }
  bool number_unsigned(number_unsigned_t val) override {
    if (val > static_cast<number_unsigned_t>(INT64_MAX)) {
      JsonNode* n = Value(JsonNode::Type::Float);
      if (n) n->number = static_cast<double>(val);
      return n;
    }
    return number_integer(static_cast<number_integer_t>(val));
  }
  bool number_float(number_float_t val, const string_t&) override {
    JsonNode* n = Value(JsonNode::Type::Float);
    if (n) n->number = val;
    return n;
  }
  bool string(string_t& val) override {
    JsonNode* n = Value(JsonNode::Type::String);
    if (n) n->string = std::move(val);
    return n;
  }
  bool binary(binary_t&) override { return Fail(Here(), "binary data is not JSON text"); }
  bool start_object(std::size_t) override { return Open(JsonNode::Type::Object); }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(JsonNode::Type::Array); }
  bool end_array() override { return Close(); }
  bool key(string_t& val) override {
    JsonPos at = Here();
    if (const JsonNode* first = stack_.back().MemberNamed(val))
      return Fail(at,
                  "key \"" + val + "\" given twice in one object (first at " + first->keyPos.Where() + ")");
    pendingKey_ = std::move(val);
    pendingKeyPos_ = at;
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    JsonPos at;
    at.file = file_;
    TokenCursor::LineColumnOf(text_, position > 0 ? position - 1 : 0, at.line, at.column);
    // nlohmann's message repeats its own idea of the place; keep only the why.
    std::string why = ex.what();
    if (auto p = why.find("column "); p != std::string::npos)
      if (auto c = why.find(": ", p); c != std::string::npos) why = why.substr(c + 2);
    // nlohmann quotes the token it read, which can be a megabyte of one number.
    return Fail(at, BriefText(why, kMaxWhyLength));
  }

  std::string error;

 private:
  JsonPos Here() {
    JsonPos p;
    p.file = file_;
    cursor_.Next(p.line, p.column);
    return p;
  }
  bool Fail(const JsonPos& at, const std::string& why) {
    if (error.empty()) error = at.Where() + ": malformed JSON: " + why;
    return false;
  }
  // Places a new node where the next value goes.
  JsonNode* Place(JsonNode::Type type) {
    JsonPos at = Here();
    JsonNode* n;
    if (stack_.empty()) {
      if (rootPlaced_) return Fail(at, "more than one value"), nullptr;
      rootPlaced_ = true;
      n = &root_;
    } else {
      JsonNode* parent = stack_.back().node;
      parent->items.emplace_back();
      n = &parent->items.back();
      if (parent->type == JsonNode::Type::Object) {
        n->key = std::move(pendingKey_);
        n->keyPos = pendingKeyPos_;
      }
    }
    n->type = type;
    n->pos = at;
    return n;
  }
  JsonNode* Value(JsonNode::Type type) { return Place(type); }
  bool Open(JsonNode::Type type) {
    if (stack_.size() >= kMaxDepth) return Fail(Here(), "nested deeper than " + std::to_string(kMaxDepth));
    JsonNode* n = Place(type);
    if (!n) return false;
    // Only the innermost open container grows, so pointers to the ones below it stay valid.
    stack_.emplace_back(n);
    return true;
  }
  bool Close() {
    Here();
    stack_.pop_back();
    return true;
  }

  // A container being filled. An object's members are looked up by key for the duplicate check: by scanning
  // while it is small, through an index of its keys once it is large, so an object of many members (an
  // asset block, a hostile file) is still read in linear time.
  struct OpenContainer {
    static constexpr size_t kIndexFrom = 16;
    JsonNode* node;
    std::unordered_map<std::string, size_t> keyIndex;  // key -> member, for the first `indexed` members
    size_t indexed = 0;

    explicit OpenContainer(JsonNode* n) : node(n) {}
    const JsonNode* MemberNamed(const std::string& key) {
      std::vector<JsonNode>& members = node->items;
      if (members.size() < kIndexFrom) {
        for (auto& m : members)
          if (m.key == key) return &m;
        return nullptr;
      }
      for (; indexed < members.size(); ++indexed)
        keyIndex.emplace(members[indexed].key, indexed);
      auto it = keyIndex.find(key);
      return it == keyIndex.end() ? nullptr : &members[it->second];
    }
  };

  std::string_view text_;
  std::shared_ptr<const std::string> file_;
  TokenCursor cursor_;
  JsonNode& root_;
  std::vector<OpenContainer> stack_;
  bool rootPlaced_ = false;
  std::string pendingKey_;
  JsonPos pendingKeyPos_;
};

}  // namespace

bool ParseJsonWithPositions(std::string_view text, std::shared_ptr<const std::string> file, JsonNode& out,
                            std::string& error) {
  out = JsonNode{};
  PositionedBuilder builder(text, std::move(file), out);
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(text, &builder);
  } catch (const std::exception& e) {
    if (builder.error.empty()) builder.error = "malformed JSON: " + BriefText(e.what(), kMaxWhyLength);
  }
  if (ok && builder.error.empty()) return true;
  error = builder.error.empty() ? "malformed JSON" : builder.error;
  out = JsonNode{};
  return false;
}

}  // namespace qh
