#pragma once
// A scene file's JSON as the untyped value the one conversion reads (platform/core/convert.h): strings stay
// strings, a reference among them is resolved only where a field wants one.
#include <vector>

#include "platform/core/convert.h"
#include "platform/scene/json_positions.h"

namespace qh {

UntypedValue UntypedFromJson(const JsonNode& n);
// Where a conversion's fault lies in the file: the node its path leads to, or its key.
JsonPos PositionOf(const JsonNode& n, const ConvertResult& r);

}  // namespace qh
