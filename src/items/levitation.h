#pragma once
// A figure that floats up and down between two markers (the Order's alien, the builder's hammer head), and
// that falls when the fourth of the events bound to it comes (the alien, when his four Jesuits are dead).
#include "platform/core/curve.h"
#include "platform/core/describe.h"

namespace qh {

class CharacterDamage;
class Rigidbody;

class Levitation : public Behaviour {
  QH_OBJECT(Levitation, Behaviour)

 public:
  static constexpr int kBlowAt = 4;          // the call of CounterDis that deals the blow
  static constexpr float kBlowDamage = 999;  // enough for any figure
  static constexpr float kArrived = 0.01f;   // height difference at which the figure turns back

  Ref<Transform> a;  // the marker it floats to first
  Ref<Transform> b;
  AnimationCurve curve;  // fraction of the way taken each frame, by phase
  float speed = 0;       // phase per second
  Ref<CharacterDamage> cd;
  Ref<Rigidbody> rb;  // passed along with the blow
  bool down = false;  // false while moving to a, true while moving to b
  float time = 0;     // phase of the current movement
  int counter = 0;    // calls of CounterDis so far

  // Bound in the scene to an event of another component, one call per event.
  void CounterDis();

  static void Describe(TypeBuilder<Levitation>& t);

 protected:
  void Update() override;
};

}  // namespace qh
