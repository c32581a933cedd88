#include "game/soundscape_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "building/floor_audio.h"
#include "building/sounds_on_floor.h"
#include "game/level_totals.h"
#include "items/phone_panel.h"
#include "neighbours/dogs.h"
#include "neighbours/rock_sound.h"
#include "neighbours/trigger_for_yelling.h"
#include "neighbours/valve.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/kit/character_damage.h"
#include "platform/scene/level_check.h"
#include "progress/game_controller.h"

namespace qh {
namespace {

constexpr int kFloors = 5;
// Nothing in the level says how high a storey is (the flights are told apart by x alone), so this is only a
// guess, good enough to point at a sound listed on a floor it does not seem to stand on.
constexpr float kGuessedStorey = 3;  // floor n walks at 3(n - 1)

using Sources = std::set<const AudioSource*>;

Sources SetOf(const std::vector<Ref<AudioSource>>& list) {
  Sources out;
  for (const Ref<AudioSource>& s : list)
    if (s) out.insert(s.get());
  return out;
}

// The floor whose guessed storey holds the source; what lies on the roof is heard with the top floor.
int GuessedFloorOf(const AudioSource& source) {
  const int floor = static_cast<int>(std::floor(source.transform().position().y / kGuessedStorey)) + 1;
  return std::clamp(floor, 1, kFloors);
}

struct FloorRecord {
  const FloorAudio* flight = nullptr;
  std::string field;  // "FloorAudio.lowFloor" or "FloorAudio.highFloor"
  const VolumeAndAuido* group = nullptr;
};

// Each floor's records: floor 1 only below flight 1, floor 5 only above flight 4, the others both.
std::vector<std::vector<FloorRecord>> RecordsByFloor(const SoundsOnFloor& soundscape) {
  std::vector<std::vector<FloorRecord>> records(kFloors + 1);
  for (size_t k = 0; k < soundscape.floors.size(); ++k) {
    const FloorAudio& flight = *soundscape.floors[k];
    records[k + 1].push_back({&flight, "FloorAudio.lowFloor", &flight.lowFloor});
    records[k + 2].push_back({&flight, "FloorAudio.highFloor", &flight.highFloor});
  }
  return records;
}

// What makes the noise of a counted thing. A noisy breakable keeps its loop on a child.
void AddSoundsOf(CountedKind kind, const Component& thing, std::vector<const AudioSource*>& out) {
  auto add = [&out](const AudioSource* s) {
    if (s) out.push_back(s);
  };
  switch (kind) {
    case CountedKind::Marker:
      for (AudioSource* s : thing.GetComponentsInChildren<AudioSource>(true))
        add(s);
      break;
    case CountedKind::Band:
    case CountedKind::Character:
      add(thing.GetComponent<AudioSource>());
      break;
    case CountedKind::Dog:
      add(static_cast<const Dogs&>(thing).source.get());
      break;
    case CountedKind::Valve:
      add(static_cast<const Valve&>(thing).water.get());
      break;
    case CountedKind::MatrixPhone:
      add(static_cast<const PhonePanel&>(thing).source.get());
      break;
  }
}

// What makes the noise of each thing the game counts, with the yell rooms' own lists.
std::vector<const AudioSource*> NoiseSourceSounds(const Engine& engine) {
  std::vector<const AudioSource*> out;
  for (TriggerForYelling* room : engine.FindObjectsOfType<TriggerForYelling>(true))
    for (const Ref<AudioSource>& s : room->sounds)
      if (s) out.push_back(s.get());
  std::vector<GameController*> controllers = engine.FindObjectsOfType<GameController>(true);
  ForEachCountedThing(engine, controllers.empty() ? nullptr : controllers[0],
                      [&out](CountedKind kind, const Component& thing) { AddSoundsOf(kind, thing, out); });
  return out;
}

void CheckRecordsAgree(LevelCheck& check, const std::vector<FloorRecord>& records, int floor) {
  if (records.size() < 2) return;
  const FloorRecord& below = records[0];
  const FloorRecord& above = records[1];
  struct List {
    const char* name;
    std::vector<Ref<AudioSource>> VolumeAndAuido::*list;
  };
  for (const List& l : {List{"audioSource", &VolumeAndAuido::audioSource},
                        List{"audioSourceDopHigh", &VolumeAndAuido::audioSourceDopHigh},
                        List{"audioSourceDopLow", &VolumeAndAuido::audioSourceDopLow}})
    if (SetOf(below.group->*l.list) != SetOf(above.group->*l.list))
      check.Error(&above.flight->gameObject(), above.field + "." + l.name,
                  "floor " + std::to_string(floor) + " lists other sources than in " +
                      check.NameOf(below.flight->gameObject()) + ":" + below.field + "." + l.name +
                      ": the floor sounds different by the way the player came");
}

// The floor next door is heard at half volume: its whole main list, once the fades are over.
void CheckNeighbourLists(LevelCheck& check, const std::vector<std::vector<FloorRecord>>& records, int floor) {
  for (const FloorRecord& r : records[floor]) {
    if (floor < kFloors && !records[floor + 1].empty() &&
        SetOf(r.group->audioSourceDopHigh) != SetOf(records[floor + 1][0].group->audioSource))
      check.Warning(&r.flight->gameObject(), r.field + ".audioSourceDopHigh",
                    "is not floor " + std::to_string(floor + 1) + "'s audioSource list: the floor above " +
                        "is not heard as it is");
    if (floor > 1 && !records[floor - 1].empty() &&
        SetOf(r.group->audioSourceDopLow) != SetOf(records[floor - 1][0].group->audioSource))
      check.Warning(&r.flight->gameObject(), r.field + ".audioSourceDopLow",
                    "is not floor " + std::to_string(floor - 1) + "'s audioSource list: the floor below " +
                        "is not heard as it is");
  }
}

std::string Metres(float y) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(y));
  return text;
}

// The floors whose main list, in either record, holds the source.
std::vector<int> FloorsListing(const std::vector<std::vector<FloorRecord>>& records,
                               const AudioSource& sound) {
  std::vector<int> floors;
  for (int floor = 1; floor <= kFloors; ++floor)
    for (const FloorRecord& r : records[static_cast<size_t>(floor)])
      if (SetOf(r.group->audioSource).count(&sound)) {
        floors.push_back(floor);
        break;
      }
  return floors;
}

// A noise on no floor's main list is never faded: it plays at its scene volume on every floor. Which floor it
// belongs to only its height could tell, and the level does not give storey heights; that part is a warning.
void CheckNoisesAreOnTheirFloors(LevelCheck& check, const std::vector<std::vector<FloorRecord>>& records) {
  std::set<const AudioSource*> reported;
  for (const AudioSource* sound : NoiseSourceSounds(check.engine())) {
    if (!reported.insert(sound).second) continue;
    const std::vector<int> listed = FloorsListing(records, *sound);
    if (listed.empty()) {
      check.Error(&sound->gameObject(), "AudioSource",
                  "a noise source's sound in no floor's audioSource list: it never fades with the floors and "
                  "plays at its scene volume wherever the player is");
      continue;
    }
    const int guessed = GuessedFloorOf(*sound);
    if (std::find(listed.begin(), listed.end(), guessed) != listed.end()) continue;
    check.Warning(&sound->gameObject(), "AudioSource",
                  "listed on floor " + std::to_string(listed[0]) + ", but its height " +
                      Metres(sound->transform().position().y) + " is floor " + std::to_string(guessed) +
                      " if storeys are " + Metres(kGuessedStorey) +
                      " m from 0: it may fade with the wrong floor");
  }
}

}  // namespace

void CheckFloorSoundscape(LevelCheck& check) {
  std::vector<SoundsOnFloor*> soundscapes = check.engine().FindObjectsOfType<SoundsOnFloor>(true);
  if (soundscapes.empty()) return;
  const SoundsOnFloor& soundscape = *soundscapes[0];
  if (soundscape.floors.size() != kFloors - 1) {
    check.Error(&soundscape.gameObject(), "SoundsOnFloor.floors",
                std::to_string(soundscape.floors.size()) + " flights, but the building has " +
                    std::to_string(kFloors - 1) + " between its " + std::to_string(kFloors) + " floors");
    return;
  }
  for (size_t k = 0; k < soundscape.floors.size(); ++k)
    if (!soundscape.floors[k]) {
      check.Error(&soundscape.gameObject(), "SoundsOnFloor.floors[" + std::to_string(k) + "]",
                  "not set: no FloorAudio");
      return;
    }
  const std::vector<std::vector<FloorRecord>> records = RecordsByFloor(soundscape);
  for (int floor = 1; floor <= kFloors; ++floor) {
    CheckRecordsAgree(check, records[floor], floor);
    CheckNeighbourLists(check, records, floor);
  }

  CheckNoisesAreOnTheirFloors(check, records);
}

}  // namespace qh
