#pragma once
// The puddles: a neighbour who relieves himself in the corridor once the night has worn on (and the trigger
// by the fire door that mops it up), and the clean-up of the lift pisser's puddle once the lift has stood a
// while with nobody in it.
#include "platform/core/describe.h"

namespace qh {

class LiftController;

class Pee1 : public Behaviour {
  QH_OBJECT(Pee1, Behaviour)

 public:
  Ref<GameObject> piss;  // the stream
  Ref<GameObject> pool;  // the puddle; may be unset
  float timer = 180;     // scaled seconds of being active before the puddle may appear
  bool deact = false;    // this trigger clears the puddle instead of showing it

  static void Describe(TypeBuilder<Pee1>& t);

 protected:
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};

class TriggerCheckPee : public Behaviour {
  QH_OBJECT(TriggerCheckPee, Behaviour)

 public:
  Ref<LiftController> lf;  // whose pisser and puddle are cleared
  float waitTime = 45;     // scaled seconds without the player in the cabin before the clean-up

  // Calls off a pending clean-up.
  void StopCor();
  // Starts the count to the clean-up.
  void StartDeact();
  Routine Deact();
  // Whether a clean-up is counting down.
  bool cleanUpPending() const;

  static void Describe(TypeBuilder<TriggerCheckPee>& t);

 protected:
  void OnTriggerStay(Collider& other) override;

 private:
  RoutineHandle deact_;
};

}  // namespace qh
