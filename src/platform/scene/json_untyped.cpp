/*
 * Turns a parsed JSON tree into the untyped value that conversions read, and maps a failed
 * conversion's index path back to a place in the file.
 */
#include "platform/scene/json_untyped.h"

namespace qh {

UntypedValue UntypedFromJson(const JsonNode& n) {
  switch (n.type) {
    case JsonNode::Type::Null:
      return UntypedValue::Null();
    case JsonNode::Type::Bool:
      return UntypedValue::Bool(n.boolean);
    case JsonNode::Type::Int:
    case JsonNode::Type::Float:
      return UntypedValue::Number(n.number, n.type == JsonNode::Type::Int, n.Brief());
    case JsonNode::Type::String:
      return UntypedValue::String(n.string);
    case JsonNode::Type::Array:
    case JsonNode::Type::Object: {
      std::vector<UntypedValue> items;
      items.reserve(n.items.size());
      for (auto& item : n.items)
        items.push_back(UntypedFromJson(item));
      UntypedValue u = UntypedValue::List(std::move(items));
      if (n.isObject()) {
        // A record is a list with names beside it: keys are pushed in item order, so the key at
        // index i names the value at index i.
        u.type = UntypedValue::Type::Record;
        for (auto& m : n.items)
          u.keys.push_back(m.key);
      }
      return u;
    }
  }
  return UntypedValue::Null();
}

JsonPos PositionOf(const JsonNode& n, const ConvertResult& r) {
  const JsonNode* node = &n;
  for (size_t i : r.at) {
    // An index past the end stops the walk, giving the position of the deepest node reached.
    if (i >= node->items.size()) break;
    node = &node->items[i];
  }
  // The starting node falls back to its value's position.
  return r.atKey && node != &n ? node->keyPos : node->pos;
}

}  // namespace qh
