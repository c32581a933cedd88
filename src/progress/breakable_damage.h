#pragma once
// What a weapon hit on a breakable prop means to the game: it breaks, scores, loses its effect, and counts as
// a silenced noise source when it was one.
#include "platform/breakable/breakable_object.h"

namespace qh {

// The breakable package's damage hook (the engine's `breakableDamage`); installed at registration.
void DamageBreakable(BreakableObject& object, float damage, Vec3 direction, Ref<GameObject> attacker);

}  // namespace qh
