#pragma once
// A sliding door (the lift's landing and cabin doors): slid along a straight line by the value tween, and
// closing by itself once it has stood open for its wait.
#include "building/o_tween.h"
#include "platform/core/describe.h"

namespace qh {

class Door : public Behaviour {
  QH_OBJECT(Door, Behaviour)

 public:
  float translateValue = 0;  // how far it slides
  float easeTime = 0;        // real seconds of one slide
  EaseType ease = EaseType::Linear;
  float waitTime = 0;       // scaled seconds it stands open
  Vec3 direction{0, 0, 1};  // the sliding axis in the door's own frame
  Vec3 StartlocalPos{};     // where it stands closed
  Vec3 endlocalPos{};       // where the last opening left it
  bool doorClosed = true;   // closed, or on its way there

  // Opening is not refused when already open: the lift asks only when it means it.
  void OpenDoor();
  // Cuts the wait short; a door that is closed or closing already is left alone.
  void CloseDoor();
  void UpdateOpenDoor(float f);
  void UpdateCloseDoor(float f);
  void EndOpen();
  Routine WaitToClose();

  static void Describe(TypeBuilder<Door>& t);

 protected:
  void Start() override;

 private:
  void StartClosing();
  void PlaySound();
  // The sliding axis as the door stands now in the world.
  Vec3 Axis() const;
};

}  // namespace qh
