// What the desktop's speakers get from the audio sources: generated sounds per clip, placed by distance and
// side, silent when paused or muted, muffled by the mixer's low-pass.
#include "platform/window/sound_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio.h"
#include "platform/core/test_support.h"
#include "platform/core/transform.h"
#include "platform/render/render_state.h"

namespace qh::test {
namespace {

// A scene with one clip, one mixer and a main camera at the origin that does the listening. The
// asset store owns the clip and the mixer; `beep` and `mixer` only point into it.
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
  // Makes a source that starts by itself when the scene loads, so it must be created before Load.
  // A blend of 1 places it in the world and 0 makes it flat.
  AudioSource& Source(const std::string& name, Vec3 at, float blend) {
    GameObject& o = Object(name);
    o.transform().SetPosition(at);
    AudioSource& s = o.AddComponent<AudioSource>();
    s.clip = beep;
    s.spatialBlend = blend;
    s.playOnAwake = true;
    return s;
  }
  // Finds the first voice of a source, or null if it is not heard. The id packs the generation
  // into the high 32 bits and the index into the low ones: generation 1 with index 5 is
  // 4294967301. The result points into `f`, which has to outlive it.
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
  // The checks below dereference these voices, so a missing one has to end the test here.
  ASSERT_TRUE(Heard(f, nearPlaced) && Heard(f, farPlaced) && Heard(f, farFlat) && Heard(f, right));
  // The root of the summed squares stays the same when a sound moves from side to side: about
  // 0.707 in each ear gives 1, as does 1 in a single ear.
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
  // The source starts playing on Load, so the pause has to come after it.
  paused.Pause();
  SoundFrame f = ListenTo(engine);
  ASSERT_TRUE(Heard(f, loud));
  EXPECT_NEAR(std::hypot(Heard(f, loud)->left, Heard(f, loud)->right), 0.5f, 1e-3f);
  EXPECT_EQ(Heard(f, loud)->pitch, 2);
  EXPECT_TRUE(Heard(f, loud)->loop);
  EXPECT_EQ(Heard(f, paused), nullptr);
  EXPECT_EQ(Heard(f, muted), nullptr);
  // The low-pass is read from the mixer at each ListenTo, so a change shows in the next sound
  // frame without a reload.
  mixer->SetFloat("LowpassSimple", 800);
  EXPECT_EQ(ListenTo(engine).lowpassHz, 800);
}

TEST(GeneratedClips, EachNameSoundsItsOwnAndAnEffectEndsWhereALoopGoesOn) {
  float differ = 0;
  // 400 samples at 44100 Hz are about 9 milliseconds. Absolute differences are summed so that
  // positive and negative ones cannot cancel out.
  for (int i = 0; i < 400; ++i)
    differ +=
        std::fabs(ClipSample("chomp", 1, false, i / 44100.f) - ClipSample("burp", 1, false, i / 44100.f));
  EXPECT_GT(differ, 1) << "two clips, two sounds";
  // At 0.9 seconds a clip of 0.8 seconds that does not loop is over, and its sample is exactly 0.
  // The loop below has the same length and still sounds at 10 seconds.
  EXPECT_EQ(ClipSample("chomp", 0.8f, false, 0.9f), 0);
  float music = 0;
  for (int i = 0; i < 400; ++i)
    music += std::fabs(ClipSample("music", 0.8f, true, 10 + i / 44100.f));
  EXPECT_GT(music, 1) << "a loop sounds past its length";
}

// Renders the given number of stereo frames, two floats to a frame, and returns their root mean
// square as one measure of loudness.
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
  // The empty file name makes the mixer use the generated sound, so this test needs no file on
  // disk.
  frame.voices.push_back({1, -1, "music", "", 0, true, 0, 1, 0.7f, 0.7f});
  // `open` gets the frame with its default low-pass, `muffled` gets it at 60 Hz, and `quiet` gets
  // no frame and must render exact zeros. The 4410 frames rendered from each are a tenth of a
  // second.
  SoundMixer open(44100), muffled(44100), quiet(44100);
  open.Set(frame);
  frame.lowpassHz = 60;
  muffled.Set(frame);
  float clear = Rms(open, 4410), dull = Rms(muffled, 4410);
  EXPECT_GT(clear, 0.01f);
  EXPECT_LT(dull, clear * 0.6f);
  EXPECT_EQ(Rms(quiet, 4410), 0);
}

// A WAV file of 16-bit mono samples, all of one value.
void WriteWav(const std::filesystem::path& path, int rate, int count, int16_t value) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<uint32_t>(count * 2);
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 is 36, plus the
  // samples. For 2205 samples that is 36 + 4410 = 4446.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  // The size of the format block, which holds the six fields that follow.
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(rate));
  // Bytes per second: two for each mono sample, so 44100 at a rate of 22050. The next two fields
  // are the bytes per sample frame and the bits per sample.
  u32(static_cast<uint32_t>(rate * 2));
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  for (int i = 0; i < count; ++i)
    f.write(reinterpret_cast<const char*>(&value), 2);
}

struct SoundFileMix : ::testing::Test {
  // The name joins the run's seed and the test's name, so tests of this fixture do not share
  // files. The destructor removes the folder with everything in it.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("qh-sound-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  SoundFileMix() { std::filesystem::create_directories(dir); }
  ~SoundFileMix() override { std::filesystem::remove_all(dir); }
  static SoundFrame Frame(const std::string& file) {
    SoundFrame frame;
    frame.voices.push_back({1, -1, "bark", file, 0.5f, false, 0, 1, 1, 1});
    return frame;
  }
  // Samples are interleaved, so the left channel of frame i is at out[2 * i], which is how the
  // tests below index it.
  static std::vector<float> Out(SoundMixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    mixer.Render(out.data(), frames);
    return out;
  }
};

TEST_F(SoundFileMix, AClipWithAWavFilePlaysItsSamplesConvertedToTheDevicesRate) {
  // Half of full scale for a tenth of a second at 22050 Hz: the mix at 44100 Hz holds that level as long.
  WriteWav(dir / "bark.wav", 22050, 2205, 16384);
  SoundMixer mixer(44100);
  EXPECT_TRUE(mixer.Set(Frame((dir / "bark.wav").string())).empty());
  std::vector<float> out = Out(mixer, 6000);
  const float level = out[2 * 2000];  // settled after the low-pass
  // 0.5 from the file times a gain of 0.25 gives 0.125.
  EXPECT_NEAR(level, 0.5f * 0.25f, 0.01f) << "the file's level times the master gain";
  // Frames 200 to 4300 stay clear of both ends of the 4410, where the low-pass is still rising or
  // falling.
  for (int i = 200; i < 4300; i += 97)
    EXPECT_NEAR(out[2 * i], level, 0.01f) << "sample " << i;
  EXPECT_NEAR(out[2 * 5500], 0, 0.01f) << "past the file's end: silence, not the generated sound";
}

TEST_F(SoundFileMix, AMissingOrBrokenFileIsSaidOnceNamingFileAndClipAndTheGeneratedSoundPlays) {
  {
    std::ofstream broken(dir / "broken.wav", std::ios::binary);
    broken << "RIFF not really a wave file";
  }
  // The header is well formed but there are no samples, and that too must count as a file that
  // cannot be played.
  WriteWav(dir / "empty.wav", 22050, 0, 0);
  for (const char* name : {"missing.wav", "broken.wav", "empty.wav"}) {
    SCOPED_TRACE(name);
    const std::string file = (dir / name).string();
    // Both mixers are new for every name, because a mixer that has reported a file stays quiet
    // about it afterwards.
    SoundMixer withFile(44100), generated(44100);
    std::vector<std::string> problems = withFile.Set(Frame(file));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(file), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("clip \"bark\""), std::string::npos) << problems[0];
    EXPECT_TRUE(withFile.Set(Frame(file)).empty()) << "said once";
    generated.Set(Frame(""));
    // The outputs must match sample for sample, so a file that fails leaves no trace in the sound
    // that replaces it.
    EXPECT_EQ(Out(withFile, 2000), Out(generated, 2000));
  }
}

TEST_F(Listening, AOneShotIsHeardWithItsOwnClipBesideTheSourcesClip) {
  auto clip = std::make_unique<AudioClip>();
  clip->name = "yell";
  clip->length = 1;
  clip->file = "voice/yell.wav";
  auto* yell = static_cast<AudioClip*>(&AssetStore::Of(engine).Add("clip", std::move(clip)));
  AudioSource& music = Source("music", {0, 0, 1}, 0);
  AudioSource& quiet = Source("quiet", {0, 0, 1}, 0);
  // This source never starts its own clip, so the one-shot is the only voice it can have.
  quiet.playOnAwake = false;
  Load();
  music.PlayOneShot(yell, 0.5f);
  quiet.PlayOneShot(yell);
  SoundFrame f = ListenTo(engine);
  auto voices = [&](const AudioSource& s) {
    std::vector<std::string> clips;
    // Unlike Heard, this collects every voice of the source, since a one-shot shares the source's
    // id and differs by a `shot` of 0 or more. "beep " keeps its trailing space because that clip
    // has no file.
    for (const Voice& v : f.voices)
      if (v.source == (uint64_t{s.id().generation} << 32 | s.id().index))
        clips.push_back(v.clip + (v.shot >= 0 ? " shot" : "") + " " + v.file);
    return clips;
  };
  EXPECT_EQ(voices(music), (std::vector<std::string>{"beep ", "yell shot voice/yell.wav"}));
  EXPECT_EQ(voices(quiet), (std::vector<std::string>{"yell shot voice/yell.wav"}))
      << "a source whose own clip is not playing sounds the one-shot only";
  // A single step of 1.1 seconds passes the end of the one-second yell.
  engine.RunFrame(1.1);
  f = ListenTo(engine);
  EXPECT_EQ(voices(quiet), std::vector<std::string>{}) << "a one-shot ends with its clip";
}

}  // namespace
}  // namespace qh::test
