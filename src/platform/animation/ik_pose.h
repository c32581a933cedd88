#pragma once
// How an animator lays its IK goals and look-at over the pose: a goal's end bone (hand or foot) is moved
// towards the goal by the goal's weights, and the head is turned towards the look-at point. Only the end bone
// moves; the limb between is not solved. The pose under it is kept, so a weight back at 0 leaves the bone
// exactly where the animation, or the game, last put it.
#include <array>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace qh {

class Transform;

class IKPose {
 public:
  static constexpr int kSlots = 5;  // four goals and the head

  struct Target {
    Vec3 position{};
    Quat rotation{};
    float positionWeight = 0, rotationWeight = 0;
  };
  // Lays `target` over `bone` (which may be missing); `slot` tells the goals apart.
  void Apply(int slot, Transform* bone, const Target& target);
  // Whether some bone still carries a goal laid over it.
  bool Holding() const {
    for (const Held& h : held_)
      if (h.applied) return true;
    return false;
  }

 private:
  struct Held {
    Ref<Transform> bone;
    Vec3 restPosition{}, writtenPosition{};
    Quat restRotation{}, writtenRotation{};
    bool applied = false;
  };
  std::array<Held, kSlots> held_{};
};

}  // namespace qh
