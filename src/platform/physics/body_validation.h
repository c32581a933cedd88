#pragma once

// Checks on values coming from scenes and scripts. Each returns an empty string when the value is usable,
// otherwise a message naming the body and the field.

#include <string>
#include <vector>

#include "platform/physics/physics_types.h"

namespace qh::physics {

std::string BodyLabel(const std::string& name);  // "physics body 'crate'" or "physics body (unnamed)"

std::string CheckShape(const std::string& name, const ShapeDesc& shape, PVec3 scale);
std::string CheckPose(const std::string& name, const Pose& pose);
std::string CheckMass(const std::string& name, float mass);
std::string CheckDrag(const std::string& name, const char* field, float drag);
std::string CheckLayer(const std::string& name, uint32_t layer);
std::string CheckVector(const std::string& name, const char* field, PVec3 v);
// Parts of one body: each shape, scale and placement, and never on a trigger.
std::string CheckParts(const std::string& name, const std::vector<PartDesc>& parts, bool trigger);
std::string CheckBodyDesc(const BodyDesc& desc);

bool IsFinite(PVec3 v);

}  // namespace qh::physics
