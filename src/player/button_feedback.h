#pragma once
// The feedback of the on-screen controls: `ButtomScale` makes a button breathe between 100 % and 115 % of
// its size and sweeps a highlight across it, on real time so it goes on while the game is paused;
// `ShakerTest` shakes the camera once on the keyboard's N, for trying shakes out; `CommonOnScreenControl`
// marks an on-screen control and does nothing else.
#include "platform/core/describe.h"

namespace qh {

class ButtomScale : public Behaviour {
  QH_OBJECT(ButtomScale, Behaviour)

 public:
  // A hitch or a resume from pause moves things no further than a frame at about 60 per second.
  static constexpr float kMaxStep = 0.017f;
  static constexpr float kLargest = 1.15f;
  static constexpr float kSweepPause = 2;  // real seconds between sweeps

  Ref<Transform> rt;
  Ref<Transform> spark;
  float speedScale = 0;
  float speedSpark = 0;
  float point = 50;
  bool down = false;
  bool init = false;
  float t = 0;
  Vec3 loc{1, 1, 0};

  static void Describe(TypeBuilder<ButtomScale>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  Routine InitAfterFrame();
  void Breathe(float step);
  void Sweep(float step, float realFrame);
};

class ShakerTest : public Behaviour {
  QH_OBJECT(ShakerTest, Behaviour)

 public:
  float magn = 1;
  float rough = 1;
  float fadeIn = 0;
  float fadeOut = 0.6f;

  static void Describe(TypeBuilder<ShakerTest>& t);

 protected:
  void Update() override;
};

class CommonOnScreenControl : public Behaviour {
  QH_OBJECT(CommonOnScreenControl, Behaviour)

 public:
  static void Describe(TypeBuilder<CommonOnScreenControl>&) {}
};

}  // namespace qh
