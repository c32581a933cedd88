/*
 * Steps an engine in quarter-second frames and checks where a source stands in its clip, when it
 * falls silent and how often a clip was played. The fixture puts clips in the engine's asset store
 * and wakes sources that hold them. Time moves only through Frames, so the expected results are
 * exact frame counts.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/core/test_support.h"

namespace qh::test {
namespace {

// A quarter has an exact binary form, so four frames add up to exactly 1 s and no rounding shifts
// the frame in which a clip ends.
constexpr double kDt = 0.25;

struct AudioTest : EngineFixture {
  // The store takes over the clip, so the reference handed out relies on the engine's store. The
  // cast back is sound because the asset just added is an AudioClip.
  AudioClip& Clip(const std::string& name, float length) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = name;
    clip->length = length;
    return static_cast<AudioClip&>(AssetStore::Of(engine).Add("clip", std::move(clip)));
  }
  // A source woken like a scene object, so playOnAwake starts it.
  AudioSource& Source(AudioClip& clip, float pitch = 1, bool loop = false) {
    GameObject& o = engine.CreateObject("speaker");
    // Switched off while the source is set up: playOnAwake acts on waking, and by then clip, pitch
    // and loop must be in place.
    o.SetActive(false);
    AudioSource& s = o.AddComponent<AudioSource>();
    s.clip = &clip;
    s.pitch = pitch;
    s.loop = loop;
    o.SetActive(true);
    return s;
  }
  // Frames until the source falls silent, or -1 if it plays on past `limit`.
  int FramesUntilSilent(AudioSource& s, int limit = 40) {
    // A frame runs before each look, so the result is the number of the frame in which the sound
    // ended, and a source silent from the start gives 1.
    for (int i = 1; i <= limit; ++i) {
      Frames(1, kDt);
      if (!s.isPlaying()) return i;
    }
    return -1;
  }
};

TEST_F(AudioTest, AClipEndsAfterItsLengthHeardAtItsPitch) {
  struct Case {
    float pitch;
    int frames;  // of 0.25 s, for a 1 s clip
  };
  // At pitch 2 a frame covers 0.5 s of the clip, so 1 s takes 2 frames. Pitch -2 takes as long:
  // only the size of the pitch sets the duration.
  for (Case c : {Case{1, 4}, Case{2, 2}, Case{0.5f, 8}, Case{-2, 2}}) {
    SCOPED_TRACE("pitch " + std::to_string(c.pitch));
    AudioSource& s = Source(Clip("door", 1), c.pitch);
    EXPECT_TRUE(s.isPlaying()) << "played on waking";
    EXPECT_EQ(FramesUntilSilent(s), c.frames);
  }
}

TEST_F(AudioTest, ThePausedGameDoesNotStopTheSound) {
  // Sound runs on real time: a menu over a paused game still hears its music end.
  AudioSource& s = Source(Clip("sting", 1));
  engine.SetTimeScale(0);
  EXPECT_EQ(FramesUntilSilent(s), 4);
}

TEST_F(AudioTest, ASourcePitchedToThePausedTimeScaleHoldsItsPlace) {
  // What a game does to slow its sound with time: the pitch follows the time scale, down to the pause's.
  AudioSource& s = Source(Clip("stereo", 2), 1, true);
  Frames(1, kDt);
  s.pitch = FrameTime::kFrozenTimeScale;
  // These 400 frames are 100 s, far beyond the 2 s clip, yet the place must not move from the 0.25
  // s of the first frame.
  Frames(400, kDt);
  EXPECT_FLOAT_EQ(s.time(), 0.25f);
  EXPECT_TRUE(s.isPlaying()) << "still playing, only unheard";
  s.pitch = 0.5f;
  // Two frames at half pitch add 2 * 0.25 * 0.5 = 0.25 s to the held 0.25 s.
  Frames(2, kDt);
  EXPECT_FLOAT_EQ(s.time(), 0.5f);
}

TEST_F(AudioTest, ALoopKeepsPlaying) {
  AudioSource& s = Source(Clip("hum", 1), 1, true);
  EXPECT_EQ(FramesUntilSilent(s, 20), -1);
  EXPECT_FLOAT_EQ(s.time(), 0) << "20 quarter seconds is five whole loops";
}

TEST_F(AudioTest, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
  AudioSource& s = Source(Clip("radio", 1));
  Frames(2, kDt);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  Frames(10, kDt);
  EXPECT_FLOAT_EQ(s.time(), 0.5f);
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(FramesUntilSilent(s), 2) << "the other half second";
}

TEST_F(AudioTest, PausedBeforeItsFirstFrameStillRunsOutAfterUnPause) {
  AudioSource& s = Source(Clip("bell", 1));
  // No frame has run yet, so the place is still 0 and all four frames remain after UnPause.
  s.Pause();
  Frames(2, kDt);
  EXPECT_FALSE(s.isPlaying());
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(FramesUntilSilent(s), 4);
}

TEST_F(AudioTest, ASourceThatPlaysOnWakingStartsAgainWhenSwitchedBackOn) {
  AudioSource& s = Source(Clip("party", 10), 1, true);
  Frames(4, kDt);
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  s.gameObject().SetActive(true);
  EXPECT_TRUE(s.isPlaying());
  // Four frames had taken it to 1 s; waking plays from the beginning and counts as a second play.
  EXPECT_FLOAT_EQ(s.time(), 0);
  EXPECT_EQ(AudioSystem::Of(engine).PlayCount("party"), 2);
}

TEST_F(AudioTest, StopAndSwitchingOffSilence) {
  AudioSource& a = Source(Clip("a", 1));
  AudioSource& b = Source(Clip("b", 1));
  a.Stop();
  // This switches off the component alone; its object stays active.
  b.SetEnabled(false);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_FALSE(b.isPlaying());
  EXPECT_FLOAT_EQ(a.time(), 0);
}

TEST_F(AudioTest, OneShotsAreCountedAndSoundForTheirOwnLength) {
  AudioClip& step = Clip("step", 0.5f);
  AudioClip& ambience = Clip("ambience", 10);
  GameObject& o = engine.CreateObject("player");
  AudioSource& s = o.AddComponent<AudioSource>();  // no clip of its own
  EXPECT_FALSE(s.isPlaying());
  s.PlayOneShot(&step);
  s.PlayOneShot(&step);
  s.PlayOneShotClip(&step);
  AudioSource& bed = Source(ambience);
  AudioSystem& audio = AudioSystem::Of(engine);
  // Plays are counted by clip name, whichever of the two one-shot calls started them.
  EXPECT_EQ(audio.PlayCount("step"), 3);
  EXPECT_EQ(audio.PlayCount("ambience"), 1);
  EXPECT_EQ(audio.PlayCount("never"), 0);
  EXPECT_TRUE(s.isPlaying());
  // All three began before any frame ran, so they end together after 0.5 / 0.25 = 2 frames.
  EXPECT_EQ(FramesUntilSilent(s), 2) << "overlapping one-shots end with the longest";
  EXPECT_TRUE(bed.isPlaying());
  s.PlayOneShot(nullptr);
  EXPECT_EQ(audio.PlayCount("step"), 3) << "nothing to play is not a play";
}

}  // namespace
}  // namespace qh::test
