// What the desktop's speakers get from the audio sources: generated sounds per clip, placed by distance and
// side, silent when paused or muted, muffled by the mixer's low-pass.
#include "platform/window/sound_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio.h"
#include "platform/core/test_support.h"
#include "platform/core/transform.h"
#include "platform/render/render_state.h"

namespace qh::test {
namespace {

struct Listening : BuiltSceneFixture {
  AudioClip* beep = nullptr;
  AudioMixer* mixer = nullptr;
  Listening() {
    auto clip = std::make_unique<AudioClip>();
    clip->name = "beep";
    clip->length = 2;
    beep = static_cast<AudioClip*>(&AssetStore::Of(engine).Add("clip", std::move(clip)));
    auto m = std::make_unique<AudioMixer>();
    m->name = "master";
    m->parameters["LowpassSimple"] = 22000;
    mixer = static_cast<AudioMixer*>(&AssetStore::Of(engine).Add("mixer", std::move(m)));
    GameObject& ears = Object("ears");
    ears.tag = "MainCamera";
    ears.AddComponent<Camera>();
  }
  AudioSource& Source(const std::string& name, Vec3 at, float blend) {
    GameObject& o = Object(name);
    o.transform().SetPosition(at);
    AudioSource& s = o.AddComponent<AudioSource>();
    s.clip = beep;
    s.spatialBlend = blend;
    s.playOnAwake = true;
    return s;
  }
  const Voice* Heard(const SoundFrame& f, const AudioSource& s) {
    for (const Voice& v : f.voices)
      if (v.source == (uint64_t{s.id().generation} << 32 | s.id().index)) return &v;
    return nullptr;
  }
};

TEST_F(Listening, DistanceQuietensPlacedSourcesOnlyAndASourceOnTheRightIsLouderThere) {
  AudioSource& nearPlaced = Source("near", {0, 0, 1}, 1);
  AudioSource& farPlaced = Source("far", {0, 0, 20}, 1);
  AudioSource& farFlat = Source("far-flat", {0, 0, 20}, 0);
  AudioSource& right = Source("right", {5, 0, 0}, 1);
  Load();
  SoundFrame f = ListenTo(engine);
  ASSERT_TRUE(Heard(f, nearPlaced) && Heard(f, farPlaced) && Heard(f, farFlat) && Heard(f, right));
  auto loudness = [](const Voice* v) { return std::hypot(v->left, v->right); };
  EXPECT_NEAR(loudness(Heard(f, nearPlaced)), 1, 1e-3f);
  EXPECT_LT(loudness(Heard(f, farPlaced)), 0.2f);
  EXPECT_NEAR(loudness(Heard(f, farFlat)), 1, 1e-3f) << "spatialBlend 0 is heard the same everywhere";
  EXPECT_GT(Heard(f, right)->right, 2 * Heard(f, right)->left);
  EXPECT_NEAR(Heard(f, nearPlaced)->left, Heard(f, nearPlaced)->right, 1e-3f);
}

TEST_F(Listening, VolumePitchAndLoopCarryOverAndPausedOrMutedSourcesAreSilent) {
  AudioSource& loud = Source("loud", {0, 0, 1}, 1);
  AudioSource& paused = Source("paused", {0, 0, 1}, 1);
  AudioSource& muted = Source("muted", {0, 0, 1}, 1);
  loud.volume = 0.5f;
  loud.pitch = 2;
  loud.loop = true;
  muted.mute = true;
  Load();
  paused.Pause();
  SoundFrame f = ListenTo(engine);
  ASSERT_TRUE(Heard(f, loud));
  EXPECT_NEAR(std::hypot(Heard(f, loud)->left, Heard(f, loud)->right), 0.5f, 1e-3f);
  EXPECT_EQ(Heard(f, loud)->pitch, 2);
  EXPECT_TRUE(Heard(f, loud)->loop);
  EXPECT_EQ(Heard(f, paused), nullptr);
  EXPECT_EQ(Heard(f, muted), nullptr);
  mixer->SetFloat("LowpassSimple", 800);
  EXPECT_EQ(ListenTo(engine).lowpassHz, 800);
}

TEST(GeneratedClips, EachNameSoundsItsOwnAndAnEffectEndsWhereALoopGoesOn) {
  float differ = 0;
  for (int i = 0; i < 400; ++i)
    differ +=
        std::fabs(ClipSample("chomp", 1, false, i / 44100.f) - ClipSample("burp", 1, false, i / 44100.f));
  EXPECT_GT(differ, 1) << "two clips, two sounds";
  EXPECT_EQ(ClipSample("chomp", 0.8f, false, 0.9f), 0);
  float music = 0;
  for (int i = 0; i < 400; ++i)
    music += std::fabs(ClipSample("music", 0.8f, true, 10 + i / 44100.f));
  EXPECT_GT(music, 1) << "a loop sounds past its length";
}

float Rms(SoundMixer& mixer, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  mixer.Render(out.data(), frames);
  double sum = 0;
  for (float s : out)
    sum += double(s) * s;
  return static_cast<float>(std::sqrt(sum / out.size()));
}

TEST(SoundMixerRender, ALowPassMufflesAndNothingPlayingIsSilence) {
  SoundFrame frame;
  frame.voices.push_back({1, "music", 0, true, 0, 1, 0.7f, 0.7f});
  SoundMixer open(44100), muffled(44100), quiet(44100);
  open.Set(frame);
  frame.lowpassHz = 60;
  muffled.Set(frame);
  float clear = Rms(open, 4410), dull = Rms(muffled, 4410);
  EXPECT_GT(clear, 0.01f);
  EXPECT_LT(dull, clear * 0.6f);
  EXPECT_EQ(Rms(quiet, 4410), 0);
}

}  // namespace
}  // namespace qh::test
