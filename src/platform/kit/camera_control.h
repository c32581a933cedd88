#pragma once
// Mouse (or look-stick) look for the main camera: yaw turns the player's body, pitch tilts the camera. Sits
// on the main camera, a child of the player object; switching it off freezes the view.
#include "platform/core/describe.h"

namespace qh {

class CameraControl : public Behaviour {
  QH_OBJECT(CameraControl, Behaviour)
 public:
  Ref<GameObject> playerObj;  // the body that yaws; the nearest parent with a player component if unset
  Ref<GameObject> gunObj;     // the weapon in hand, set by the inventory
  bool thirdPersonActive = false;
  bool rotating = false;   // the view turned this frame
  Vec3 animationAngles{};  // weapon-sway and bob angles added to the camera's own, degrees
  float sensitivity = 1;   // look input degrees per degree
  float minimumPitch = -85;
  float maximumPitch = 85;
  float pitch = 0;  // degrees, positive looks down
  float yaw = 0;    // degrees of the body about world up

  // Turns body and camera so that the camera's forward ray passes through the point.
  void LookAtPoint(const Vec3& worldPoint);
  // Applies yaw and pitch to the body and the camera now.
  void Apply();

  static void Describe(TypeBuilder<CameraControl>& t);

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace qh
