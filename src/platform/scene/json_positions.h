#pragma once
// JSON read with the line and column of every value and key, so a scene file's problems can be pointed at.
// Keys keep their file order, and a key given twice in one object is refused rather than silently dropped.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace qh {

struct JsonPos {
  std::shared_ptr<const std::string> file;
  int line = 0;  // 1-based; 0 when unknown
  int column = 0;
  // "FILE:LINE:COLUMN", or just "FILE" when the place is unknown.
  std::string Where() const;
};

struct JsonNode {
  enum class Type { Null, Bool, Int, Float, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  int64_t integer = 0;  // Type::Int
  double number = 0;    // Type::Int and Type::Float
  std::string string;
  // The elements of an array, or the members of an object (each with its `key`), in file order.
  std::vector<JsonNode> items;
  std::string key;
  JsonPos pos, keyPos;

  bool isNumber() const { return type == Type::Int || type == Type::Float; }
  bool isObject() const { return type == Type::Object; }
  bool isArray() const { return type == Type::Array; }
  bool isString() const { return type == Type::String; }
  const JsonNode* Find(std::string_view member) const;
  JsonNode* Find(std::string_view member);
  // The value as compact JSON, cut short when long, for messages.
  std::string Brief() const;
  nlohmann::json ToJson() const;
  // The node of a value held as nlohmann's JSON (an asset's entry), without positions.
  static JsonNode FromJson(const nlohmann::json& j);
};

// Parses `text`; on failure returns false with "FILE:LINE:COLUMN: malformed JSON: why" in `error`.
bool ParseJsonWithPositions(std::string_view text, std::shared_ptr<const std::string> file, JsonNode& out,
                            std::string& error);

}  // namespace qh
