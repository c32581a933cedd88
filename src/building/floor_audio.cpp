#include "building/floor_audio.h"

#include <algorithm>

#include "building/sounds_on_floor.h"
#include "platform/core/by_class_name.h"
#include "platform/core/report.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"
#include "progress/game_controller.h"

namespace qh {
namespace {

// The neighbouring floors are heard at half their own volume.
constexpr float kNeighbourShare = 0.5f;

// Appends each source's volume as the scene set it (scaled), so the list stays index-parallel to the sources;
// an unset entry keeps its place with a target of 0.
void Capture(const std::vector<Ref<AudioSource>>& sources, std::vector<float>& targets, float factor) {
  // The scene leaves these lists empty; starting from empty keeps them parallel even where one did not.
  targets.clear();
  for (const Ref<AudioSource>& ref : sources) {
    AudioSource* source = ref.get();
    targets.push_back(source ? source->volume * factor : 0.f);
  }
}

void CaptureGroup(VolumeAndAuido& group) {
  Capture(group.audioSource, group.volumes, 1);
  Capture(group.audioSourceDopHigh, group.volDopHigh, kNeighbourShare);
  Capture(group.audioSourceDopLow, group.volDopLow, kNeighbourShare);
}

}  // namespace

void FadeSources(const std::vector<Ref<AudioSource>>& sources, const std::vector<float>& targets, float delta,
                 FadeLimit limit) {
  for (size_t i = 0; i < sources.size(); ++i) {
    AudioSource* source = sources[i].get();
    if (!source) continue;
    const float target = i < targets.size() ? targets[i] : 0.f;
    float volume = source->volume;
    switch (limit) {
      case FadeLimit::UpToTarget:
        volume = std::min(volume + delta, target);
        break;
      case FadeLimit::DownToHalfTarget:
        // Below half is lifted to half: a floor left by the stairs stays heard at half its noise.
        volume = std::max(volume - delta, target * kNeighbourShare);
        break;
      case FadeLimit::DownToZero:
        volume -= delta;
        break;
    }
    source->volume = std::max(volume, 0.f);
  }
}

void SetSources(const std::vector<Ref<AudioSource>>& sources, const std::vector<float>& targets,
                float factor) {
  for (size_t i = 0; i < sources.size(); ++i)
    if (AudioSource* source = sources[i].get())
      source->volume = (i < targets.size() ? targets[i] : 0.f) * factor;
}

void FloorAudio::Awake() {
  CaptureGroup(lowFloor);
  CaptureGroup(highFloor);
}

void FloorAudio::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  inHigher = other.transform().position().x < transform().position().x;
  // The rate prompt decides for itself whether now is the time; a scene without one has nothing to ask.
  if (Component* prompt = StaticInstanceOfClass("RateGameTime", "inst"))
    CallByName(*prompt, "StartRatePanel", {});
}

void FloorAudio::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("Player")) return;
  const float playerX = other.transform().position().x;
  const float selfX = transform().position().x;
  // Leaving on the side it came in from (or level with the trigger) is no crossing.
  bool up = inHigher && playerX > selfX;
  bool down = !inHigher && playerX < selfX;
  if (!up && !down) return;
  GameController* controller = SceneController(*this, "the floor's noise does not follow the stairs");
  if (!controller) return;
  if (SoundsOnFloor* soundscape = Need(*controller, controller->soundsOnFloor, "soundsOnFloor"))
    soundscape->StartChange(FloorGroup{this, up}, up);
}

void VolumeAndAuido::Describe(TypeBuilder<VolumeAndAuido>& t) {
  t.Field("audioSource", &VolumeAndAuido::audioSource)
      .Field("audioSourceDopHigh", &VolumeAndAuido::audioSourceDopHigh)
      .Field("audioSourceDopLow", &VolumeAndAuido::audioSourceDopLow)
      .Field("volumes", &VolumeAndAuido::volumes)
      .Field("volDopHigh", &VolumeAndAuido::volDopHigh)
      .Field("volDopLow", &VolumeAndAuido::volDopLow);
}

void FloorAudio::Describe(TypeBuilder<FloorAudio>& t) {
  t.Field("lowFloor", &FloorAudio::lowFloor)
      .Field("highFloor", &FloorAudio::highFloor)
      .Field("inHigher", &FloorAudio::inHigher);
}

}  // namespace qh
