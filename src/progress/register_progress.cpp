#include "progress/register_progress.h"

#include "platform/breakable/breakable_object.h"
#include "platform/kit/kit_hooks.h"
#include "progress/breakable_damage.h"
#include "progress/game_controller.h"
#include "progress/game_over.h"
#include "progress/score.h"
#include "progress/utils.h"
#include "progress/weapon_hit.h"

namespace qh {

void RegisterProgressTypes() {
  // What a hit on a breakable prop means, and the kit's two hooks into the game: what a weapon hit does to
  // the building, and the super-power kill.
  RegisterHooks("progress", [](EngineHooks& hooks) {
    hooks.breakableDamage = &DamageBreakable;
    hooks.weaponHit = [](const KitWeaponHit& hit) {
      if (hit.object) DispatchWeaponHit(*hit.object, hit.damage, hit.direction, hit.attacker);
    };
    hooks.deathImpulseMultiplier = &SpendSuperPowerOnDeathImpulse;
  });

  RegisterType<NoiseSource>();
  RegisterType<GameController>();
  RegisterType<ScoreFloating>();
  RegisterType<ScoreBreakable>();
  RegisterType<GameOver1>();
  RegisterType<GameOver>();
  RegisterType<Utils>();
}

}  // namespace qh
