/*
 * Animates a button and its highlight on unscaled time, and fires a test shake on a key. For
 * ButtomScale, Start resets the state and launches a coroutine that opens Update's gate at the end
 * of the frame; Update then runs Breathe and Sweep.
 */
#include "player/button_feedback.h"

#include <algorithm>

#include "platform/animation/camera_shaker.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/services/debug_log.h"

namespace qh {

void ButtomScale::Start() {
  rt = &transform();
  if (Transform* s = spark.get()) s->SetLocalPosition({-point, -point, 0});
  down = false;
  init = false;
  StartCoroutine(InitAfterFrame());
}

Routine ButtomScale::InitAfterFrame() {
  co_await EndOfFrame();
  init = true;
}

void ButtomScale::Update() {
  if (!init) return;
  const float realFrame = engine().time().unscaledDeltaTime;
  // Movement uses the capped step, but the pause between sweeps counts the real time: a 0.1 second
  // hitch moves things by 0.017 seconds' worth and still takes 0.1 off the wait.
  const float step = std::min(realFrame, kMaxStep);
  Breathe(step);
  Sweep(step, realFrame);
}

void ButtomScale::Breathe(float step) {
  Transform* button = rt.get();
  if (!button) return;
  const Vec3 scale = button->localScale();
  // The direction turns only once a limit has been passed, so the scale overshoots by up to a
  // step. Only x is tested, while the change is added to all three axes.
  if (scale.x < 1) down = false;
  if (scale.x > kLargest) down = true;
  const Vec3 change = Vec3::one() * (step * speedScale);
  button->SetLocalScale(down ? scale - change : scale + change);
}

void ButtomScale::Sweep(float step, float realFrame) {
  Transform* s = spark.get();
  if (!s) return;
  const Vec3 at = s->localPosition();
  // Only x decides when a sweep ends. With `point` at 50 it runs from -50 to 50, rests until `t`
  // reaches kSweepPause, then jumps back to the start.
  if (at.x < point) {
    s->SetLocalPosition(at + loc * (step * speedSpark));
  } else if (t < kSweepPause) {
    t += realFrame;
  } else {
    t = 0;
    s->SetLocalPosition({-point, -point, 0});
  }
}

void ButtomScale::Describe(TypeBuilder<ButtomScale>& b) {
  b.Field("rt", &ButtomScale::rt)
      .Field("spark", &ButtomScale::spark)
      .Field("speedScale", &ButtomScale::speedScale)
      .Field("speedSpark", &ButtomScale::speedSpark)
      .Field("point", &ButtomScale::point)
      .Field("down", &ButtomScale::down)
      .Field("init", &ButtomScale::init)
      .Field("t", &ButtomScale::t)
      .Field("loc", &ButtomScale::loc);
}

void ShakerTest::Update() {
  if (!InputSystem::Of(engine()).GetKeyDown("N")) return;
  engine().log().Log("1");
  if (auto* shaker = engine().FindObjectOfType<CameraShaker>())
    shaker->ShakeOnce(magn, rough, fadeIn, fadeOut);
  else
    ReportProblem(*this, "the scene has no camera shaker; nothing shakes");
}

void ShakerTest::Describe(TypeBuilder<ShakerTest>& t) {
  t.Field("magn", &ShakerTest::magn)
      .Field("rough", &ShakerTest::rough)
      .Field("fadeIn", &ShakerTest::fadeIn)
      .Field("fadeOut", &ShakerTest::fadeOut);
}

}  // namespace qh
