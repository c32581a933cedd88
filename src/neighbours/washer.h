#pragma once
// A washing machine that runs so hard it walks across its flat. Its animator cycles through resting and two
// half-walks; this moves the machine's body in step with them, and while it rests turns it to face the
// player.
#include <vector>

#include "platform/animation/animator_component.h"
#include "platform/core/describe.h"

namespace qh {

class Washer : public Behaviour {
  QH_OBJECT(Washer, Behaviour)

 public:
  Ref<Animator> anim;
  Ref<Transform> ch;                   // the machine body, moved and turned
  std::vector<Ref<Transform>> points;  // the two ends of the walk
  int hashStay = 0, hashWalk = 0, hashWalk1 = 0;
  bool point0 = false;  // the next walk goes from points[1] back to points[0]
  bool change = false;  // walked since the last rest
  Quat q;               // the facing wanted this frame
  Quat t;               // the smoothed facing applied this frame
  Vec3 tmpV3;           // the Euler angles given to the body; only the yaw ever changes

  static void Describe(TypeBuilder<Washer>& t);

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Turns the body towards `target` by `factor` of the way, about the vertical axis only.
  void TurnTowards(const Vec3& target, float factor);
  void Rest(float dt);
  void Walk(float fraction);
  bool reported_ = false;
};

}  // namespace qh
