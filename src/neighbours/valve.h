#pragma once
// The water valve of the washing-machine flat: used once, its handwheel turns a quarter turn, and when it is
// closed the water stops, the machines and whatever else the valve lists switch off, and the flat's noise
// counts as gone (unless the yell in the flat counted it already).
#include <vector>

#include "items/usable_item.h"
#include "platform/audio/audio.h"
#include "platform/core/describe.h"

namespace qh {

class GameController;

class Valve : public UsableItem {
  QH_OBJECT(Valve, UsableItem)

 public:
  // The handwheel's x angle, in degrees, at which the valve is closed.
  static constexpr float kClosedAngle = 90;

  std::vector<Ref<GameObject>> disable;  // switched off once the valve is closed
  Ref<GameController> gameController;
  Ref<AudioSource> water;  // the running water
  Ref<Transform> valve;    // the handwheel
  Ref<AudioClip> valveClip;
  float speed = 1;     // degrees per second of the turn
  bool rot = false;    // the handwheel is turning
  bool click = false;  // used: the valve works once
  // True while closing the valve still counts a noise source; the yell in its flat clears it.
  bool noiseCount = true;

  void Use() override { RotateValve(); }
  void RotateValve();

  static void Describe(TypeBuilder<Valve>& t);

 protected:
  void Update() override;

 private:
  void Close();
};

}  // namespace qh
