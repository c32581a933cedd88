#include "game/level_totals.h"

#include "items/phone_panel.h"
#include "neighbours/cat.h"
#include "neighbours/dogs.h"
#include "neighbours/rock_sound.h"
#include "neighbours/valve.h"
#include "platform/core/engine.h"
#include "platform/kit/character_damage.h"
#include "progress/game_controller.h"

namespace qh {
namespace {

template <class T>
int CountOf(const Engine& engine) {
  return static_cast<int>(engine.FindObjectsOfType<T>(true).size());
}

}  // namespace

bool DeathCounts(const CharacterDamage& character, const GameController& controller) {
  if (character.onDeath.size() == 0) return false;
  const EventListener& first = character.onDeath.listeners[0];
  return Object::Find(first.target) == &controller && first.operation == "CountEliminatedNoiseSources";
}

LevelTotals CountLevelTotals(const Engine& engine, const GameController& controller) {
  LevelTotals totals;
  totals.noiseSources = CountOf<NoiseSource>(engine) + CountOf<RockSound>(engine) + CountOf<Dogs>(engine) +
                        CountOf<Valve>(engine);
  for (CharacterDamage* character : engine.FindObjectsOfType<CharacterDamage>(true))
    if (DeathCounts(*character, controller)) ++totals.noiseSources;
  for (PhonePanel* phone : engine.FindObjectsOfType<PhonePanel>(true))
    if (phone->matrix) ++totals.noiseSources;
  totals.neighbours = CountOf<Dogs>(engine) + CountOf<Cat>(engine);
  return totals;
}

}  // namespace qh
