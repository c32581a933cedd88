#pragma once
// The ladder up through the roof hatch. With the key it takes the player's controls for a short scripted
// climb: to the foot, a look up, the climb with its steps, and off at the top with the view turned back to
// where it was. The climb opens the hatch's lock on the way. Without the key it does nothing, and the
// crosshair says so.
#include <vector>

#include "items/usable_item.h"
#include "platform/core/curve.h"
#include "platform/core/describe.h"

namespace qh {

class AudioClip;
class AudioSource;
class CameraControl;
class UnlockDoor;

QH_ENUM(LadderStage, InPoint, LookUp, TransUp, LookAgain)

class LadderUp : public UsableItem {
  QH_OBJECT(LadderUp, UsableItem)

 public:
  // A drag that holds the player's body still while the climb moves it.
  static constexpr float kClimbDrag = 100;

  LadderStage stage = LadderStage::InPoint;
  Ref<CameraControl> cam;  // the player's mouse look; its object is the camera
  Ref<GameObject> player;  // carries the player's body
  float speedCam = 1;      // the look up takes 1 / speedCam seconds
  float speedLadder = 1;   // the climb takes 1 / speedLadder seconds
  // Climb progress to the blend from the foot to the top; straight unless the scene draws its own.
  AnimationCurve ladCurve{{{0, 0}, {1, 1}}};
  Quat camA;           // the view when the climb began, given back at the top
  Ref<Transform> plA;  // the foot
  Ref<Transform> plB;  // the top of the climb, and the look up
  Ref<Transform> plC;  // where the player is set down
  Ref<AudioSource> source;
  std::vector<Ref<AudioClip>> step;
  Ref<UnlockDoor> unDoor;  // the hatch's lock
  bool start = false;      // a climb is running
  float t = 0;             // seconds into the current stage
  int stepCount = 0;       // steps heard in the climb

  void Use() override;
  void PlayStep();
  Reticle ReticleShown() const override;

  static void Describe(TypeBuilder<LadderUp>& t);

 protected:
  void Update() override;

 private:
  void SetDrag(float drag);
  void StepSounds(float progress);
};

}  // namespace qh
