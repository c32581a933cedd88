#pragma once
// The noise of one floor and the flight triggers between floors. A flight trigger keeps the audio groups of
// the floor below and the floor above it, with the full volumes taken from the scene when it is created, and
// tells the soundscape when the player has crossed from one floor to the other.
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/describe.h"

namespace qh {

// One floor's audio: its own noise, and what of the floors next to it is heard from here. The volume lists
// are filled at creation by the flight trigger that owns the group, one entry per source, in list order.
struct VolumeAndAuido {
  QH_RECORD(VolumeAndAuido)
  std::vector<Ref<AudioSource>> audioSource;
  std::vector<Ref<AudioSource>> audioSourceDopHigh;  // heard when arriving from below, gone when leaving down
  std::vector<Ref<AudioSource>> audioSourceDopLow;   // heard when arriving from above, gone when leaving up
  std::vector<float> volumes;
  std::vector<float> volDopHigh;
  std::vector<float> volDopLow;

  static void Describe(TypeBuilder<VolumeAndAuido>& t);
};

// Which way a volume moves and where it stops. One step function serves every fade, so the limits read alike.
enum class FadeLimit { UpToTarget, DownToHalfTarget, DownToZero };
// Moves every set source of `sources` by `delta` and clamps it to its limit (`targets` is index-parallel);
// a volume never goes below 0.
void FadeSources(const std::vector<Ref<AudioSource>>& sources, const std::vector<float>& targets, float delta,
                 FadeLimit limit);
// Sets every set source to its target times `factor`.
void SetSources(const std::vector<Ref<AudioSource>>& sources, const std::vector<float>& targets,
                float factor = 1);

// The trigger volume on one flight of stairs. The lower floor lies on its low-x side.
class FloorAudio : public Behaviour {
  QH_OBJECT(FloorAudio, Behaviour)

 public:
  VolumeAndAuido lowFloor;
  VolumeAndAuido highFloor;
  bool inHigher = false;  // the player came in from the lower floor's side

  static void Describe(TypeBuilder<FloorAudio>& t);

 protected:
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace qh
