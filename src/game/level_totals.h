#pragma once
// What a loaded scene can count towards its game controller's hand-set totals. The win trigger opens when the
// eliminated count reaches allNoiseSourcesCount, so the total must be what the scene can count: one above and
// the level is unwinnable, one below and the way to bed opens with noise still going.
namespace qh {

class CharacterDamage;
class Engine;
class GameController;

struct LevelTotals {
  int noiseSources = 0;  // markers, bands, dogs, valves, counted characters and matrix phones
  int neighbours = 0;    // the dogs and the cats: the only callers of CountCalmedNeighbor
};

// Each kind of thing that calls CountEliminatedNoiseSources once, found among every object (inactive too).
LevelTotals CountLevelTotals(const Engine& engine, const GameController& controller);

// A character counts when its first death listener is the count: that is the one a yell switches off.
bool DeathCounts(const CharacterDamage& character, const GameController& controller);

}  // namespace qh
