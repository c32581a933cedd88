#pragma once
// Shakes its object (a camera, or the rig it sits in) on top of wherever the game put it: each frame, after
// the scripts' own updates, the summed shake offsets are laid over the rest pose, and once the shakes end the
// rest pose is back exactly.
#include <vector>

#include "platform/core/describe.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/tween/camera_shake.h"

namespace qh {

// Every one-off shake started, for a test script's `expect shake`. Kept only by an engine that has one added
// (the scenario runner adds it).
class ShakeRecord : public EngineSystem {
 public:
  struct Shake {
    float magnitude, roughness, fadeIn, fadeOut;
  };
  std::vector<Shake> started;
};

class CameraShaker : public Behaviour {
  QH_OBJECT(CameraShaker, Behaviour)
 public:
  // Per-axis weights on a shake's magnitude: metres of sway per unit are much less than degrees of turn.
  Vec3 positionInfluence{0.15f, 0.15f, 0.15f};
  Vec3 rotationInfluence{1, 1, 1};

  // One shake: rises over fadeIn seconds, dies over fadeOut; several at once add up.
  void ShakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut);
  // Ends every shake now and puts the rest pose back.
  void StopAll();
  int shakeCount() const { return static_cast<int>(shakes_.Count()); }

  static void Describe(TypeBuilder<CameraShaker>& t);

 protected:
  void LateUpdate() override;
  void OnDisable() override { StopAll(); }

 private:
  void Restore();

  anim::ShakeSet shakes_;
  bool offsetApplied_ = false;
  // Euler angles, so a script reading its own angles back after the shake gets exactly what it set.
  Vec3 restPosition_{}, restEuler_{};
  Vec3 writtenPosition_{}, writtenEuler_{};  // what the shaker last wrote: anything else is the game's move
};

}  // namespace qh
