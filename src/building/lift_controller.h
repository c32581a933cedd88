#pragma once
// The building's one lift: a cabin that slides in a straight line, at a set speed, to the stop marker of the
// floor it is called to or sent to. It opens and closes the landing and cabin doors, moves the soundscape
// with the ride, reports the presses, and runs the puddle scene of the second call from outside.
#include <optional>
#include <vector>

#include "building/lift_doors.h"
#include "platform/audio/audio.h"
#include "platform/core/describe.h"

namespace qh {

class TriggerCheckPee;

// One floor the lift serves.
struct Lift {
  QH_RECORD(Lift)
  int floor = 0;
  std::vector<LiftDoor> door;  // the landing doors
  Ref<Transform> marker;       // where the cabin stops

  static void Describe(TypeBuilder<Lift>& t);
};

class LiftController : public Behaviour {
  QH_OBJECT(LiftController, Behaviour)

 public:
  Ref<GameObject> pee;       // the pisser of the puddle scene
  Ref<GameObject> pool;      // and his puddle
  Ref<TriggerCheckPee> tcp;  // the puddle's clean-up trigger
  int numOfPee = 2;          // the accepted call from outside that starts the puddle scene
  int counterPee = 0;
  Ref<AudioClip> doorClose;
  Ref<AudioClip> doorOpen;
  Ref<AudioClip> liftEnd;
  Ref<AudioClip> liftMove;
  Ref<AudioSource> liftFX;  // one source: each sound replaces the last
  std::vector<Lift> lift;
  Ref<Transform> cabin;
  std::vector<LiftDoor> door;  // the cabin's own doors
  float delayBeforeOpenPrimaryDoors = 0;
  float delayBeforeOpenSecondaryDoors = 0;
  bool used = false;  // busy from an accepted press until the cabin doors open after arrival
  bool pressInside = false;
  bool check = false;  // the puddle scene is armed for clearing and no longer starts
  float speed = 1;     // scene units per second
  bool cabinMoved = false;
  Vec3 startMarker;
  Vec3 endMarker;
  float startTime = 0;  // game time (scaled) when the travel began
  float journeyLength = 0;

  // A call from the button on floor `floor`.
  void CallCabin(int floor);
  // A ride to floor `floor` chosen with a cabin button.
  void GoCabin(int floor);
  // Makes the first entry for `floor` the current one and returns it; without one, keeps the current.
  Lift* FindCurrentLift(int floor);
  void NeedCheck() { check = true; }

  Routine CabineMove();
  Routine OpenDoorPrimary();
  Routine OpenDoorSecondary();

  // The entry of the last chosen target; null until the first accepted press.
  Lift* currentLift();
  // As a record for checks and scene tools; an empty record while unset.
  Lift CurrentLiftRecord() const;

  static void Describe(TypeBuilder<LiftController>& t);

 protected:
  void Update() override;

 private:
  void Play(const Ref<AudioClip>& clip);
  void Arrive();

  std::optional<size_t> currentLift_;
};

}  // namespace qh
