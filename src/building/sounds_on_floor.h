#pragma once
// The building's soundscape: the player hears the floor they are on at full volume, the floors next to it at
// half, and the rest not at all. It follows the stairs through the flight triggers and the lift through its
// two calls at departure and arrival. Every fade steps in real time, so pausing the game does not freeze one.
#include <functional>
#include <vector>

#include "building/floor_audio.h"
#include "platform/core/describe.h"

namespace qh {

// A floor's audio group where it lives: one of the two records of a flight trigger (each floor has two, one
// on the flight below it and one on the flight above, with the same sources).
struct FloorGroup {
  Ref<FloorAudio> flight;
  bool high = false;
  VolumeAndAuido* get() const;
};

class SoundsOnFloor : public Behaviour {
  QH_OBJECT(SoundsOnFloor, Behaviour)

 public:
  // The flights in building order: floors[k] joins floor k+1 (its lowFloor) and floor k+2 (its highFloor).
  std::vector<Ref<FloorAudio>> floors;
  FloorGroup currentFloor;  // the floor the player is on: what fades in
  FloorGroup lastFloor;     // the floor left last: what fades out
  bool lastHigher = false;  // the last stair change went up
  // The last stair fades started. Kept after they end, so every later stair change settles both.
  RoutineHandle soundUp;
  RoutineHandle soundDown;

  // The player has crossed a flight onto `audioNew`'s floor, upwards when `isHigher`.
  void StartChange(FloorGroup audioNew, bool isHigher);
  // The lift leaves floor `floor` (1 to 5): that floor's whole group fades out. Other numbers do nothing.
  void SoundOff(int floor);
  // The lift has arrived at floor `floor`: that floor's whole group fades in.
  void SoundOn(int floor);
  // The stair fades on the current groups, without the settling of StartChange; for scene bindings.
  void SoundUp(bool isHigher);
  void SoundDown(bool isHigher);

  Routine IESoundUp(bool isHigher);
  Routine IESoundDown(bool isHigher);
  Routine SoundOnLift();
  Routine SoundOffLift();

  // The group the lift's calls use for a floor number; unset for a number outside 1 to 5.
  FloorGroup GroupOfFloor(int floor) const;
  // The two groups as records, for checks and the scene tools (empty when unset).
  VolumeAndAuido CurrentFloorRecord() const;
  VolumeAndAuido LastFloorRecord() const;

  static void Describe(TypeBuilder<SoundsOnFloor>& t);

 protected:
  void Start() override;

 private:
  // The shape every fade shares: the step size is the frame time when it starts, a step changes the
  // volumes by it and waits it in real time, until the progress runs from 0 to 1 (in) or 1 to 0 (out).
  Routine Fade(bool in, std::function<void(float step)> changeVolumes);
};

}  // namespace qh
