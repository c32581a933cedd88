/*
 * Lays the running shakes over the transform in LateUpdate as an offset from a rest pose. The pose
 * last written is remembered, so a later difference shows that the game moved the object, and its
 * value becomes the new rest.
 */
#include "platform/animation/camera_shaker.h"

#include "platform/core/engine.h"

namespace qh {

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut) {
  if (auto* record = engine().FindSystem<ShakeRecord>())
    record->started.push_back({magnitude, roughness, fadeIn, fadeOut});
  shakes_.ShakeOnce(magnitude, roughness, fadeIn, fadeOut).SetInfluence(positionInfluence, rotationInfluence);
}

void CameraShaker::StopAll() {
  shakes_.Clear();
  Restore();
}

// Does nothing unless an offset is applied, so repeated calls are harmless.
void CameraShaker::Restore() {
  if (!offsetApplied_) return;
  offsetApplied_ = false;
  Transform& t = transform();
  // Only what the game has not moved since: its own move already replaced the shaken pose.
  if (t.localPosition() == writtenPosition_) t.SetLocalPosition(restPosition_);
  if (t.localEulerAngles() == writtenEuler_) t.SetLocalEulerAngles(restEuler_);
}

void CameraShaker::LateUpdate() {
  if (shakes_.Count() == 0 && !offsetApplied_) return;
  Transform& t = transform();
  // Whatever the game set during the frame is the new rest pose, channel by channel.
  if (!offsetApplied_ || t.localPosition() != writtenPosition_) restPosition_ = t.localPosition();
  if (!offsetApplied_ || t.localEulerAngles() != writtenEuler_) restEuler_ = t.localEulerAngles();
  offsetApplied_ = true;
  // Must match the current pose before Restore below, which only puts back channels that still
  // equal the written values.
  writtenPosition_ = t.localPosition();
  writtenEuler_ = t.localEulerAngles();

  shakes_.Update(engine().time().deltaTime);
  if (shakes_.Count() == 0) {
    Restore();
    return;
  }
  t.SetLocalPosition(restPosition_ + shakes_.PositionOffset());
  t.SetLocalEulerAngles(restEuler_ + shakes_.RotationOffset());
  // Read back from the transform because the next comparison is exact.
  writtenPosition_ = t.localPosition();
  writtenEuler_ = t.localEulerAngles();
}

void CameraShaker::Describe(TypeBuilder<CameraShaker>& t) {
  t.Field("positionInfluence", &CameraShaker::positionInfluence)
      .Field("rotationInfluence", &CameraShaker::rotationInfluence)
      .ReadOnly("shakeCount", &CameraShaker::shakeCount)
      .Operation("ShakeOnce", &CameraShaker::ShakeOnce)
      .Operation("StopAll", &CameraShaker::StopAll);
}

}  // namespace qh
