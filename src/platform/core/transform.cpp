/*
 * Stores position, rotation and scale relative to the parent and derives the world values by
 * walking up the parents. World position and rotation are cached and worked out again when the
 * newest change stamp in the chain differs. World setters convert to the parent's space and end in
 * a local setter, which calls Touch; a new write to a local field must do so too, or cached values
 * go stale.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/describe.h"
#include "platform/core/engine.h"

namespace qh {

// Stamps come from one counter shared by all transforms, so the latest change is the largest
// number in its chain. With separate counters a parent going from 2 to 3 would hide behind a child
// at 9.
void Transform::Touch() {
  static uint64_t stamps = 0;
  version_ = ++stamps;
  if (!changeNoted_) {
    changeNoted_ = true;
    gameObject().engine().NoteTransformChanged(*this);
  }
}

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  Touch();
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = q.Normalized();
  eulerValid_ = false;
  Touch();
}

Vec3 Transform::localEulerAngles() const {
  return eulerValid_ ? localEuler_ : localRotation_.ToEuler();
}

// The angles are kept as given because the quaternion cannot return them: 370 degrees reads back
// as 370 until a rotation is set directly.
void Transform::SetLocalEulerAngles(const Vec3& degrees) {
  localRotation_ = Quat::Euler(degrees);
  localEuler_ = degrees;
  eulerValid_ = true;
  Touch();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  Touch();
}

uint64_t Transform::ChainStamp() const {
  uint64_t stamp = version_;
  for (const GameObject* o = gameObject().parent(); o; o = o->parent())
    stamp = std::max(stamp, o->transform().version_);
  return stamp;
}

Vec3 Transform::position() const {
  const uint64_t chain = ChainStamp();
  if (chain != positionChain_) {
    Transform* p = parent();
    position_ = p ? p->TransformPoint(localPosition_) : localPosition_;
    positionChain_ = chain;
  }
  return position_;
}

void Transform::SetPosition(const Vec3& world) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
  const uint64_t chain = ChainStamp();
  if (chain != rotationChain_) {
    Transform* p = parent();
    rotation_ = p ? p->rotation() * localRotation_ : localRotation_;
    rotationChain_ = chain;
  }
  return rotation_;
}

void Transform::SetRotation(const Quat& world) {
  Transform* p = parent();
  SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

Vec3 Transform::eulerAngles() const {
  // With no parent the world angles are the local ones, so what was set reads back unchanged.
  return parent() ? rotation().ToEuler() : localEulerAngles();
}

void Transform::SetEulerAngles(const Vec3& degrees) {
  if (!parent()) {
    SetLocalEulerAngles(degrees);
    return;
  }
  SetRotation(Quat::Euler(degrees));
}

// Multiplies the scales axis by axis and leaves out rotation, so it is only approximate when a
// rotated child hangs below an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vec3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  Vec3 inParent = localRotation_ * Vec3::Scale(local, localScale_) + localPosition_;
  Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse: at position 5 with scale 2 and no rotation, 7 gives (7 - 5) /
// 2 = 1. An axis with scale 0 gives 0 instead of a division by zero.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  Transform* p = parent();
  Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  Vec3 v = localRotation_.Inverse() * (inParent - localPosition_);
  auto safe = [](float a, float s) { return s != 0 ? a / s : 0.f; };
  return {safe(v.x, localScale_.x), safe(v.y, localScale_.y), safe(v.z, localScale_.z)};
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vec3& degrees, bool worldSpace) {
  Quat q = Quat::Euler(degrees);
  // Multiplying on the left turns about the world axes, on the right about the transform's own.
  if (worldSpace)
    SetRotation(q * rotation());
  else
    SetLocalRotation(localRotation_ * q);
}

// Turns in place about an axis through the transform's own origin; the position stays.
void Transform::RotateAround(const Vec3& axis, float degrees, bool worldSpace) {
  Vec3 worldAxis = worldSpace ? axis : rotation() * axis;
  SetRotation(Quat::AngleAxis(degrees, worldAxis) * rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
  Vec3 dir = worldPoint - position();
  // Closer than 0.00001 units there is no usable direction, so the rotation stays.
  if (dir.SqrLength() < 1e-10f) return;
  SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::Describe(TypeBuilder<Transform>& t) {
  t.Property("position", &Transform::position, &Transform::SetPosition)
      .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
      .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
      .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
      .ReadOnly("forward", &Transform::forward);
}

}  // namespace qh
