#pragma once
// Position, rotation and scale of a scene object, local to its parent. Euler angles read back exactly what
// was last set, as level designers and scripts expect.
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace qh {

class Transform : public Component {
  QH_OBJECT(Transform, Component)

 public:
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p);
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q);
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s);

  Vec3 position() const;
  void SetPosition(const Vec3& world);
  Quat rotation() const;
  void SetRotation(const Quat& world);
  Vec3 eulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  void Translate(const Vec3& delta, bool worldSpace = false);
  // Rotates by Euler degrees about the object's own axes, or about the world's.
  void Rotate(const Vec3& degrees, bool worldSpace = false);
  void RotateAround(const Vec3& axis, float degrees, bool worldSpace = false);
  void LookAt(const Vec3& worldPoint, const Vec3& worldUp = Vec3::up());

  Transform* parent() const;
  // A stamp from one process-wide counter, taken on every change of this transform (and when it moves to
  // another parent): the largest stamp along a parent chain changes whenever any world pose in it may have.
  uint64_t version() const { return version_; }
  // The largest of those along the parent chain: unchanged exactly while this world pose cannot have.
  uint64_t ChainStamp() const;

  static void Describe(TypeBuilder<Transform>& t);

 private:
  friend class Engine;
  friend class GameObject;
  void Touch();

  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::one();
  Vec3 localEuler_{};
  bool eulerValid_ = true;  // localEuler_ is what was last set, so read it back as is
  uint64_t version_ = 0;
  bool changeNoted_ = false;  // on the engine's list of transforms changed since the physics step took it
  // The world position and rotation as last worked out, and the chain stamp then: scripts, physics and the
  // camera ask for them many times a frame, and they change only when something in the chain does.
  mutable uint64_t positionChain_ = ~0ull;
  mutable Vec3 position_{};
  mutable uint64_t rotationChain_ = ~0ull;
  mutable Quat rotation_{};
};

}  // namespace qh
