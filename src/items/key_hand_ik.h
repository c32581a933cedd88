#pragma once
// The senior neighbour's key hand. Once ten noise sources are gone he falls silent and holds the key: each
// time his front door opens the hand goes out through it with the key, and each time it closes the hand comes
// back. When the key has been taken and the hand is back at rest, the key hand switches itself off for good.
#include "platform/core/curve.h"
#include "platform/core/describe.h"

namespace qh {

class Animator;

class KeyHandIK : public Behaviour {
  QH_OBJECT(KeyHandIK, Behaviour)

 public:
  Ref<Animator> anim;   // taken from the neighbour's own object when the scene leaves it unset
  Ref<Transform> left;  // what the left hand follows
  bool dis = true;      // switched off: no movement, no hand goal
  Ref<Transform> a;     // the hand at rest
  Ref<Transform> b;     // the hand held out through the door
  // Phase to blend factor; straight from 0 to 1 over the first second unless the scene draws its own.
  AnimationCurve curve{{{0, 0}, {1, 1}}};
  float speed = 1;       // phase per second
  Ref<GameObject> key1;  // the key on its hook
  Ref<GameObject> key2;  // the key in his hand, the one the player takes
  Ref<GameObject> sprite;
  bool giveKey = false;  // the hand is on its way out (or holds the key out)
  bool change = false;   // a one-shot request to turn the hand round on the next frame
  bool silent = false;
  float t = 0;  // phase of the current movement, from 0 at each reversal

  // The tenth noise source is gone: he falls silent and takes the key in his hand.
  void EnableKeyHand();
  // Turns the hand round: out if it was coming back, back if it was going out.
  void ChangeGiving();

  static void Describe(TypeBuilder<KeyHandIK>& t);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnAnimatorIK(int layer) override;

 private:
  void Reverse();
};

}  // namespace qh
