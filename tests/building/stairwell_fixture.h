#pragma once
// A five-floor stairwell for the soundscape and lift tests: one noise per floor, a flight trigger between
// each two floors (the lower floor on its low-x side), the soundscape over them, a game controller that finds
// it, and a player that walks through the triggers in the real physics world.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "building/floor_audio.h"
#include "building/sounds_on_floor.h"
#include "platform/audio/audio.h"
#include "platform/core/test_support.h"
#include "platform/physics/colliders.h"
#include "platform/scene/assets.h"
#include "progress/progress_fixture.h"

namespace qh::test {

// Each floor's noise at the volume the scene gives it; chosen so halves and quarter steps are exact.
inline constexpr std::array<float, 5> kSceneVolume{0.5f, 0.75f, 1.0f, 0.5f, 0.25f};
// The flights stand 10 m apart along x, one per floor change.
inline float FlightX(int flight) {
  return 10.f * static_cast<float>(flight + 1);
}

struct StairwellFixture : BuiltSceneFixture {
  std::array<AudioSource*, 5> noise{};  // noise[n - 1] is floor n's
  std::array<FloorAudio*, 4> flight{};  // flight[k] joins floors k + 1 and k + 2
  SoundsOnFloor* soundscape = nullptr;
  GameController* controller = nullptr;
  Transform* player = nullptr;

  StairwellFixture() {
    controller = BuildController(engine, &scene, 100).controller;
    for (int n = 1; n <= 5; ++n) {
      AudioSource& s = Object("noise-" + std::to_string(n)).AddComponent<AudioSource>();
      s.clip = &Clip("noise-" + std::to_string(n), 60);
      s.loop = true;
      s.volume = kSceneVolume[n - 1];
      noise[n - 1] = &s;
    }
    for (int k = 0; k < 4; ++k) {
      GameObject& o = Object("flight-" + std::to_string(k + 1));
      o.transform().SetPosition({FlightX(k), 0, 0});
      BoxCollider& box = o.AddComponent<BoxCollider>();
      box.isTrigger = true;
      box.size = {1, 3, 3};
      FloorAudio& f = o.AddComponent<FloorAudio>();
      f.lowFloor = Group(k + 1);
      f.highFloor = Group(k + 2);
      flight[k] = &f;
    }
    soundscape = &Object("soundscape").AddComponent<SoundsOnFloor>();
    for (FloorAudio* f : flight)
      soundscape->floors.emplace_back(f);

    GameObject& p = Object("player");
    p.tag = "Player";
    p.AddComponent<SphereCollider>().radius = 0.2f;
    p.AddComponent<Rigidbody>().isKinematic = true;
    player = &p.transform();
    player->SetPosition({FlightX(2) - 3, 0, 0});  // on floor 3, beside the flight up to 4
  }

  // Floor n's group as the scene writes it: its own noise, the floor above as DopHigh, below as DopLow.
  VolumeAndAuido Group(int n) {
    VolumeAndAuido g;
    g.audioSource = {noise[n - 1]};
    if (n < 5) g.audioSourceDopHigh = {noise[n]};
    if (n > 1) g.audioSourceDopLow = {noise[n - 2]};
    return g;
  }

  AudioClip& Clip(const std::string& name, float length) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = name;
    clip->length = length;
    return static_cast<AudioClip&>(AssetStore::Of(engine).Add("clip", std::move(clip)));
  }

  // Whether some log line contains `text`.
  bool Logged(const std::string& text) const {
    for (const LogLine& l : log.Lines())
      if (l.text.find(text) != std::string::npos) return true;
    return false;
  }

  float Volume(int floor) const { return noise[floor - 1]->volume; }

  // Steps the player to x, in physics-step frames so the trigger sees it come or go.
  void StepTo(float x) {
    player->SetPosition({x, 0, 0});
    Frames(2, 0.02);
  }
  // Through flight k from its low side to its high side (up) or back (down).
  void Cross(int k, bool up) {
    StepTo(FlightX(k) + (up ? -3.f : 3.f));
    StepTo(FlightX(k) + (up ? -0.2f : 0.2f));
    StepTo(FlightX(k) + (up ? 3.f : -3.f));
  }
  // What every floor sounds like once the fades are over: its share of the scene volume (1 full, 0.5 a
  // neighbour, 0 nothing).
  void ExpectHeard(std::array<float, 5> share) const {
    for (int n = 1; n <= 5; ++n)
      EXPECT_FLOAT_EQ(Volume(n), kSceneVolume[n - 1] * share[n - 1]) << "floor " << n;
  }
  void ExpectHeardOnStart() const { ExpectHeard({0, 0.5f, 1, 0.5f, 0}); }

  // Long enough in real time for any fade to end.
  void Settle() { Wait(2.5, 0.02); }
};

}  // namespace qh::test
