/*
 * Turns look input into yaw and pitch and writes them to the body and the camera. Awake takes the
 * starting angles from the scene, Update adds each frame's turn, and LookAtPoint computes the
 * angles from a target. Both of the latter go through Apply, which limits the angles and sets the
 * rotations.
 */
#include "platform/kit/camera_control.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/kit/fps_player.h"

namespace qh {
namespace {
// Maps 350 to -10. Left at 350, a slight upward tilt would be clamped to maximumPitch in Apply.
float Signed(float degrees) {
  return degrees > 180 ? degrees - 360 : degrees;
}
}  // namespace

void CameraControl::Awake() {
  if (!playerObj.assigned()) {
    if (auto* player = GetComponentInParent<FPSPlayer>())
      playerObj = &player->gameObject();
    else if (GameObject* parent = gameObject().parent())
      playerObj = parent;
  }
  if (playerObj) yaw = playerObj->transform().eulerAngles().y;
  pitch = Signed(transform().localEulerAngles().x);
}

void CameraControl::Update() {
  Vec2 look = InputSystem::Of(engine()).look();
  rotating = look.x != 0 || look.y != 0;
  // Without look input no rotation is written, so a yaw or pitch changed from outside shows only
  // after the next turn or a call to Apply.
  if (!rotating) return;
  yaw += look.x * sensitivity;
  pitch -= look.y * sensitivity;  // the stick's up looks up
  Apply();
}

void CameraControl::Apply() {
  pitch = Clamp(pitch, minimumPitch, maximumPitch);
  yaw = std::fmod(yaw, 360.f);
  // With no separate body to carry the yaw, the camera takes both angles itself as a world
  // rotation.
  bool ownBody = playerObj && playerObj.get() != &gameObject();
  if (ownBody) {
    playerObj->transform().SetRotation(Quat::Euler({0, yaw, 0}));
    transform().SetLocalRotation(Quat::Euler(animationAngles) * Quat::Euler({pitch, 0, 0}));
  } else {
    transform().SetRotation(Quat::Euler({pitch, yaw, 0}) * Quat::Euler(animationAngles));
  }
}

void CameraControl::LookAtPoint(const Vec3& worldPoint) {
  // The camera may sit off the body's axis, so its position depends on the yaw: a few rounds settle it.
  for (int round = 0; round < 4; ++round) {
    Vec3 d = worldPoint - transform().position();
    float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat < 1e-5f && std::fabs(d.y) < 1e-5f) return;
    // Yaw is measured from +z towards +x, so an offset of (1, 0, 0) gives 90. Pitch is negated
    // because positive looks down.
    yaw = std::atan2(d.x, d.z) * kRad2Deg;
    pitch = -std::atan2(d.y, flat) * kRad2Deg;
    Apply();
  }
}

void CameraControl::Describe(TypeBuilder<CameraControl>& t) {
  t.Field("playerObj", &CameraControl::playerObj)
      .Field("gunObj", &CameraControl::gunObj)
      .Field("thirdPersonActive", &CameraControl::thirdPersonActive)
      .Field("rotating", &CameraControl::rotating)
      .Field("animationAngles", &CameraControl::animationAngles)
      .Field("sensitivity", &CameraControl::sensitivity)
      .Field("minimumPitch", &CameraControl::minimumPitch)
      .Field("maximumPitch", &CameraControl::maximumPitch)
      .Field("pitch", &CameraControl::pitch)
      .Field("yaw", &CameraControl::yaw)
      .Operation("LookAtPoint", &CameraControl::LookAtPoint);
}

}  // namespace qh
