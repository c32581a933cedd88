#pragma once
// Vectors and colours as scene files write them: arrays of numbers. Component fields, object keys and asset
// entries all read them here, so one rule holds for every place a file gives one.
#include <string>

#include "platform/core/reflection.h"
#include "platform/core/value.h"
#include "platform/scene/json_positions.h"

namespace qh {

// A Vec2, Vec3, Vec4 or Color (`kind`) by the one conversion's rule. Returns why not ("expected vector3 (3
// numbers), got [1, 2]"), or empty.
std::string ReadVector(const JsonNode& n, Kind kind, Value& out);

}  // namespace qh
