/*
 * Walks the figure through its phases, at most one branch a frame; the flags record which phases
 * are over, so the order of the tests matters.
 */
#include "frontend/presentation.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace qh {

void Presentation::Update() {
  Transform& t = transform();
  const Vec3 step = Vec3{-1, 0, 0} * (speed * engine().time().deltaTime);
  const float x = t.position().x;
  if (left && x < static_cast<float>(maxX)) {
    t.Translate(step);
  } else if (!rotated) {
    // On the way back x is below maxX again; with left still set, the first branch would match and
    // the return test never be reached.
    left = false;
    t.Rotate({0, 180, 0}, /*worldSpace=*/true);
    rotated = true;
  } else if (x > 0) {
    t.Translate(step);
  } else if (!move) {
    t.Rotate({0, -90, 0}, /*worldSpace=*/true);
    move = true;
  }
}

void Presentation::Describe(TypeBuilder<Presentation>& t) {
  t.Field("left", &Presentation::left)
      .Field("rotated", &Presentation::rotated)
      .Field("move", &Presentation::move)
      .Field("speed", &Presentation::speed)
      .Field("maxX", &Presentation::maxX);
}

}  // namespace qh
