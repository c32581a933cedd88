#include "game/soundscape_rules.h"

#include <algorithm>
#include <cmath>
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
constexpr float kStorey = 3;  // floor n walks at 3(n - 1)

using Sources = std::set<const AudioSource*>;

Sources SetOf(const std::vector<Ref<AudioSource>>& list) {
  Sources out;
  for (const Ref<AudioSource>& s : list)
    if (s) out.insert(s.get());
  return out;
}

// The floor whose storey holds the source; what lies on the roof is heard with the top floor.
int FloorOf(const AudioSource& source) {
  const int floor = static_cast<int>(std::floor(source.transform().position().y / kStorey)) + 1;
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

// What makes the noise of each thing the game counts, with the yell rooms' own lists.
std::vector<const AudioSource*> NoiseSourceSounds(const Engine& engine) {
  std::vector<const AudioSource*> out;
  auto add = [&out](const AudioSource* s) {
    if (s) out.push_back(s);
  };
  for (TriggerForYelling* room : engine.FindObjectsOfType<TriggerForYelling>(true))
    for (const Ref<AudioSource>& s : room->sounds)
      add(s.get());
  // A noisy breakable keeps its loop on a child.
  for (NoiseSource* marker : engine.FindObjectsOfType<NoiseSource>(true))
    for (AudioSource* s : marker->GetComponentsInChildren<AudioSource>(true))
      add(s);
  for (RockSound* band : engine.FindObjectsOfType<RockSound>(true))
    add(band->GetComponent<AudioSource>());
  for (Dogs* dog : engine.FindObjectsOfType<Dogs>(true))
    add(dog->source.get());
  for (Valve* valve : engine.FindObjectsOfType<Valve>(true))
    add(valve->water.get());
  for (PhonePanel* phone : engine.FindObjectsOfType<PhonePanel>(true))
    if (phone->matrix) add(phone->source.get());
  std::vector<GameController*> controllers = engine.FindObjectsOfType<GameController>(true);
  if (!controllers.empty())
    for (CharacterDamage* character : engine.FindObjectsOfType<CharacterDamage>(true))
      if (DeathCounts(*character, *controllers[0])) add(character->GetComponent<AudioSource>());
  return out;
}

std::string PathOf(const Component& c) {
  return "#" + c.gameObject().Path();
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
                  "floor " + std::to_string(floor) + " lists other sources than in " + PathOf(*below.flight) +
                      ":" + below.field + "." + l.name +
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

  std::set<const AudioSource*> reported;
  for (const AudioSource* sound : NoiseSourceSounds(check.engine())) {
    if (!reported.insert(sound).second) continue;
    const int floor = FloorOf(*sound);
    for (const FloorRecord& r : records[floor])
      if (!SetOf(r.group->audioSource).count(sound)) {
        check.Error(&sound->gameObject(), "AudioSource",
                    "a noise source's sound on floor " + std::to_string(floor) + ", but not in " +
                        PathOf(*r.flight) + ":" + r.field + ".audioSource: it never fades with the floor");
        break;
      }
  }
}

}  // namespace qh
