/*
 * Moves an object back and forth between two markers, turning at each arrival, and separately
 * counts calls until one of them deals damage; the two halves share no state.
 */
#include "items/levitation.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/core/transform.h"
#include "platform/kit/character_damage.h"

namespace qh {

void Levitation::Update() {
  Transform* target = down ? b.get() : a.get();
  if (!target) return;
  Transform& self = transform();
  const Vec3 goal = target->position();
  // The blend starts from the current position, not from the last marker, so the steps compound:
  // with the curve at 0.5, a gap of 8 becomes 4, then 2.
  self.SetPosition(Lerp(self.position(), goal, Clamp01(curve.Evaluate(time))));
  if (std::fabs(self.position().y - goal.y) < kArrived) {
    time = 0;
    down = !down;
  }
  time += engine().time().deltaTime * speed;
}

void Levitation::CounterDis() {
  // Only the call that brings the counter to 4 passes; the fifth and later ones return here, so
  // the blow cannot repeat.
  if (++counter != kBlowAt) return;
  CharacterDamage* figure = Need(*this, cd, "cd");
  if (!figure) return;
  Transform& self = transform();
  figure->ApplyDamage(kBlowDamage, -self.forward(), self.position(), Ref<Transform>(&self), false, false, rb,
                      0);
}

void Levitation::Describe(TypeBuilder<Levitation>& t) {
  QH_FIELDS(t, a, b, curve, speed, cd, rb, down, time, counter)
      .Operation("CounterDis", &Levitation::CounterDis);
}

}  // namespace qh
