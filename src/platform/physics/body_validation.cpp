/*
 * Reduces a body description to an empty string or one message about the first bad value met.
 * CheckBodyDesc runs the smaller checks in a fixed order (kind, shape or parts, pose, mass, drags,
 * layer) and stops at the first failure. CheckParts reuses the shape and pose checks for each part
 * under a label of its own, and messages about a single number are built by Fail. No state is kept
 * between calls, so each check can also be used alone.
 */
#include "platform/physics/body_validation.h"

#include <cmath>
#include <sstream>

#include "platform/physics/layer_matrix.h"

namespace qh::physics {

namespace {

// Below this a scaled shape is degenerate for Bullet's collision algorithms.
constexpr float kMinDimension = 1e-4f;

std::string Fail(const std::string& name, const std::string& field, const std::string& rule, float got) {
  std::ostringstream out;
  out << BodyLabel(name) << ": " << field << " " << rule << " (got " << got << ")";
  return out.str();
}

std::string CheckDimension(const std::string& name, const std::string& field, float v) {
  // The finite test is needed because NaN compares false with everything and would pass the
  // minimum test. Negative sizes fail here, unlike negative scales.
  if (!std::isfinite(v) || v < kMinDimension) return Fail(name, field, "must be a positive finite size", v);
  return {};
}

std::string CheckScaleAxis(const std::string& name, const char* field, float v) {
  // The magnitude is tested, so a mirroring scale such as -1 passes while 0 or 0.00005 fails.
  if (!std::isfinite(v) || std::fabs(v) < kMinDimension) {
    return Fail(name, field, "must be finite and not zero", v);
  }
  return {};
}

}  // namespace

bool IsFinite(PVec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string BodyLabel(const std::string& name) {
  return name.empty() ? std::string("physics body (unnamed)") : "physics body '" + name + "'";
}

std::string CheckShape(const std::string& name, const ShapeDesc& shape, PVec3 scale) {
  std::string err;
  if (!(err = CheckScaleAxis(name, "scale.x", scale.x)).empty()) return err;
  if (!(err = CheckScaleAxis(name, "scale.y", scale.y)).empty()) return err;
  if (!(err = CheckScaleAxis(name, "scale.z", scale.z)).empty()) return err;
  if (!(err = CheckVector(name, "shape.centre", shape.centre)).empty()) return err;
  switch (shape.type) {
    case ShapeType::Box:
      if (!(err = CheckDimension(name, "shape.halfExtents.x", shape.halfExtents.x)).empty()) return err;
      if (!(err = CheckDimension(name, "shape.halfExtents.y", shape.halfExtents.y)).empty()) return err;
      return CheckDimension(name, "shape.halfExtents.z", shape.halfExtents.z);
    case ShapeType::Sphere:
      return CheckDimension(name, "shape.radius", shape.radius);
    case ShapeType::Capsule:
      if (!(err = CheckDimension(name, "shape.radius", shape.radius)).empty()) return err;
      return CheckDimension(name, "shape.height", shape.height);
  }
  // Every known type returns inside the switch, so this is reached only by a value outside the
  // enum, such as a bad cast.
  return BodyLabel(name) + ": shape.type is not a known shape";
}

std::string CheckPose(const std::string& name, const Pose& pose) {
  std::string err = CheckVector(name, "pose.position", pose.position);
  if (!err.empty()) return err;
  const PQuat q = pose.rotation;
  // One sum covers all four components: a NaN or infinity in any of them, or an overflow while
  // squaring, makes it non-finite.
  const float len2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  // The limit is on the squared length, so it means a length of about 0.001. Unit length is not
  // required: (0, 0, 0, 2) gives 4 and passes. The message reports the squared length too.
  if (!std::isfinite(len2) || len2 < 1e-6f)
    return Fail(name, "pose.rotation", "must be a non-zero quaternion", len2);
  return {};
}

std::string CheckMass(const std::string& name, float mass) {
  if (!std::isfinite(mass) || mass <= 0.0f) return Fail(name, "mass", "must be positive and finite", mass);
  return {};
}

std::string CheckDrag(const std::string& name, const char* field, float drag) {
  if (!std::isfinite(drag) || drag < 0.0f) return Fail(name, field, "must be zero or more and finite", drag);
  return {};
}

std::string CheckLayer(const std::string& name, uint32_t layer) {
  if (layer >= kLayerCount) {
    // The limit in this text is fixed, so it must be changed together with kLayerCount.
    return Fail(name, "layer", "must be below 32", static_cast<float>(layer));
  }
  return {};
}

std::string CheckVector(const std::string& name, const char* field, PVec3 v) {
  if (!IsFinite(v)) {
    std::ostringstream out;
    out << BodyLabel(name) << ": " << field << " must be finite (got " << v.x << ", " << v.y << ", " << v.z
        << ")";
    return out.str();
  }
  return {};
}

std::string CheckParts(const std::string& name, const std::vector<PartDesc>& parts, bool trigger) {
  if (parts.empty()) return BodyLabel(name) + ": parts is empty (a body of one shape is set with its shape)";
  if (trigger) return BodyLabel(name) + ": a body made of parts cannot be a trigger";
  for (size_t i = 0; i < parts.size(); ++i) {
    // With body "crate", an unnamed third part reads "crate, part 2" and one named "lid" reads
    // "lid (a part of crate)".
    const std::string label = parts[i].name.empty() ? name + ", part " + std::to_string(i)
                                                    : parts[i].name + " (a part of " + name + ")";
    std::string err = CheckShape(label, parts[i].shape, parts[i].scale);
    if (err.empty()) err = CheckPose(label, parts[i].local);
    if (!err.empty()) return err;
  }
  return {};
}

std::string CheckBodyDesc(const BodyDesc& desc) {
  const std::string& n = desc.name;
  std::string err;
  if (desc.kind != BodyKind::Static && desc.kind != BodyKind::Kinematic && desc.kind != BodyKind::Dynamic) {
    return BodyLabel(n) + ": kind is not a known body kind";
  }
  // With parts present, the body's own shape and scale are not checked.
  if (desc.parts.empty()) {
    if (!(err = CheckShape(n, desc.shape, desc.scale)).empty()) return err;
  } else if (!(err = CheckParts(n, desc.parts, desc.trigger)).empty()) {
    return err;
  }
  if (!(err = CheckPose(n, desc.pose)).empty()) return err;
  // Mass is checked for dynamic bodies only, so a static or kinematic one may carry 0.
  if (desc.kind == BodyKind::Dynamic && !(err = CheckMass(n, desc.mass)).empty()) return err;
  if (!(err = CheckDrag(n, "linearDrag", desc.linearDrag)).empty()) return err;
  if (!(err = CheckDrag(n, "angularDrag", desc.angularDrag)).empty()) return err;
  return CheckLayer(n, desc.layer);
}

}  // namespace qh::physics
