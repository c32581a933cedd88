#pragma once
// A non-player character that hunts the player. `huntPlayer` is its wait flag: while false it stands idle and
// ignores the player; while true it walks towards the player and strikes when within reach. Moves its
// capsule like the player's walker when it has one, else its transform.
#include "platform/core/describe.h"

namespace qh {

class NpcController : public Behaviour {
  QH_OBJECT(NpcController, Behaviour)
 public:
  bool huntPlayer = false;
  Ref<Transform> target;  // the player's object if unset
  float walkSpeed = 1.5f;
  float attackRange = 1.4f;
  float attackDamage = 10;
  float attackInterval = 1.5f;  // seconds between blows
  bool attacking = false;       // within reach of the target this step
  int attacks = 0;              // blows struck

  static void Describe(TypeBuilder<NpcController>& t);

 protected:
  void FixedUpdate() override;

 private:
  double lastAttack_ = -1e9;
};

}  // namespace qh
