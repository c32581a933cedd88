#pragma once
// What a loaded scene can count towards its game controller's hand-set totals. The win trigger opens when the
// eliminated count reaches allNoiseSourcesCount, so the total must be what the scene can count: one above and
// the level is unwinnable, one below and the way to bed opens with noise still going.
#include <functional>

namespace qh {

class CharacterDamage;
class Component;
class Engine;
class GameController;

// Each kind of thing that calls CountEliminatedNoiseSources once.
enum class CountedKind {
  Marker,       // NoiseSource
  Band,         // RockSound
  Dog,          // Dogs
  Valve,        // Valve
  MatrixPhone,  // PhonePanel with matrix set
  Character,    // CharacterDamage whose death counts
};

struct LevelTotals {
  int noiseSources = 0;  // everything ForEachCountedThing visits
  int neighbours = 0;    // the dogs and the cats: the only callers of CountCalmedNeighbor
};

// Hands every counted thing among every object (inactive too) to `visit` with its kind; the component is of
// the class the kind names. Without a controller no character's death can count, so none is visited.
void ForEachCountedThing(const Engine& engine, const GameController* controller,
                         const std::function<void(CountedKind, const Component&)>& visit);

LevelTotals CountLevelTotals(const Engine& engine, const GameController& controller);

// A character counts when its first death listener is the count: that is the one a yell switches off.
bool DeathCounts(const CharacterDamage& character, const GameController& controller);

}  // namespace qh
