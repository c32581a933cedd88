#include "progress/register_progress.h"

#include "items/key_hand_ik.h"
#include "platform/breakable/breakable_object.h"
#include "progress/breakable_damage.h"
#include "progress/game_controller.h"
#include "progress/game_over.h"
#include "progress/score.h"

namespace qh {

void RegisterProgressTypes() {
  BreakableObject::SetDamageHook(&DamageBreakable);

  // The controller hands the key to the senior neighbour, whose class is only this far yet.
  RegisterType<KeyHandIK>();

  RegisterType<NoiseSource>();
  RegisterType<GameController>();
  RegisterType<ScoreFloating>();
  RegisterType<ScoreBreakable>();
  RegisterType<GameOver1>();
  RegisterType<GameOver>();
}

}  // namespace qh
