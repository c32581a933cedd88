/*
 * Walks the scene's components kind by kind and tallies them into the totals a game controller
 * should carry. The same walk serves any caller that needs the things themselves, so counting and
 * listing cannot drift apart. DeathCounts decides which characters take part.
 */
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
void VisitAll(const Engine& engine, CountedKind kind,
              const std::function<void(CountedKind, const Component&)>& visit) {
  for (T* thing : engine.FindObjectsOfType<T>(true))
    visit(kind, *thing);
}

}  // namespace

bool DeathCounts(const CharacterDamage& character, const GameController& controller) {
  // An empty list has no listener 0 to read below.
  if (character.onDeath.size() == 0) return false;
  const EventListener& first = character.onDeath.listeners[0];
  // The target is compared by identity, so a listener aimed at another GameController does not
  // count.
  return Object::Find(first.target) == &controller && first.operation == "CountEliminatedNoiseSources";
}

// Nothing is deduplicated by object: one carrying both a NoiseSource and Dogs is visited twice,
// once per kind.
void ForEachCountedThing(const Engine& engine, const GameController* controller,
                         const std::function<void(CountedKind, const Component&)>& visit) {
  VisitAll<NoiseSource>(engine, CountedKind::Marker, visit);
  VisitAll<RockSound>(engine, CountedKind::Band, visit);
  VisitAll<Dogs>(engine, CountedKind::Dog, visit);
  VisitAll<Valve>(engine, CountedKind::Valve, visit);
  for (PhonePanel* phone : engine.FindObjectsOfType<PhonePanel>(true))
    if (phone->matrix) visit(CountedKind::MatrixPhone, *phone);
  if (controller)
    for (CharacterDamage* character : engine.FindObjectsOfType<CharacterDamage>(true))
      if (DeathCounts(*character, *controller)) visit(CountedKind::Character, *character);
}

LevelTotals CountLevelTotals(const Engine& engine, const GameController& controller) {
  LevelTotals totals;
  ForEachCountedThing(engine, &controller, [&totals](CountedKind kind, const Component&) {
    ++totals.noiseSources;
    if (kind == CountedKind::Dog) ++totals.neighbours;
  });
  // Cats add to neighbours alone: 2 markers, 1 dog and 3 cats give noiseSources 3 and neighbours
  // 4.
  totals.neighbours += static_cast<int>(engine.FindObjectsOfType<Cat>(true).size());
  return totals;
}

}  // namespace qh
