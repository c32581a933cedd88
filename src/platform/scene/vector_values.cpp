/*
 * Converts one JSON node without a resolver and returns only the message, empty on success.
 */
#include "platform/scene/vector_values.h"

#include "platform/scene/json_untyped.h"

namespace qh {

std::string ReadVector(const JsonNode& n, Kind kind, Value& out) {
  return ConvertValue(TypeDesc{kind}, UntypedFromJson(n), out).message;
}

}  // namespace qh
