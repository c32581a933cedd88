/*
 * Checks the clip player component on a small door object: which clip plays on waking, how time
 * runs over frames, and what stops or replaces a clip. MakeDoor builds the object, frames of a
 * fixed length advance it, and the tests read time and playing state back. Two tests also go
 * through the by-name operations and the reflected "clip" field, as scene data and scripts do.
 */
#include <gtest/gtest.h>

#include "platform/animation/animation_component.h"
#include "platform/core/by_name.h"
#include "platform/core/test_support.h"
#include "platform/services/debug_log.h"

namespace qh::test {
namespace {

// An eighth of a second is exact in binary, so four frames add up to exactly the 0.5 s of "Open".
constexpr double kDt = 0.125;

struct AnimationTest : EngineFixture {
  // A door with a half-second "Open" and a looping "Idle", woken like a scene object.
  Animation& MakeDoor(bool playAutomatically = true) {
    GameObject& o = engine.CreateObject("door");
    // The clips and the play flag are set while the object is inactive, because waking is the
    // moment at which the default clip is started.
    o.SetActive(false);
    Animation& a = o.AddComponent<Animation>();
    a.clips = {{"Open", 0.5f, false}, {"Idle", 1, true}};
    a.playAutomatically = playAutomatically;
    o.SetActive(true);
    return a;
  }
};

TEST_F(AnimationTest, TheDefaultClipPlaysOnWakingAndAOnceClipRunsOutOverFrames) {
  Animation& a = MakeDoor();
  EXPECT_TRUE(a.IsPlaying("Open")) << "the first clip is the default";
  // 3 * 0.125 s = 0.375 s, which is 0.75 of the 0.5 s clip; the fourth frame reaches its end.
  Frames(3, kDt);
  EXPECT_TRUE(a.isPlaying());
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.75f);
  Frames(1, kDt);
  EXPECT_FALSE(a.isPlaying()) << "0.5 s have passed";
  EXPECT_FALSE(a.IsPlaying("Open"));
  EXPECT_FLOAT_EQ(a.time(), 0.5f) << "it rests on its last frame";
}

TEST_F(AnimationTest, PlayReplacesWhatPlaysAndStartsFromTheTop) {
  Animation& a = MakeDoor(false);
  EXPECT_FALSE(a.isPlaying()) << "not told to play by itself";
  Value open[] = {"Open"};
  ASSERT_TRUE(CallOperation(a, "Play", open).ok());
  Frames(2, kDt);
  EXPECT_TRUE(a.Play("Idle"));
  EXPECT_FALSE(a.IsPlaying("Open"));
  EXPECT_TRUE(a.IsPlaying("Idle"));
  EXPECT_FLOAT_EQ(a.time(), 0);
  Frames(20, kDt);
  EXPECT_TRUE(a.IsPlaying("Idle")) << "a looping clip keeps going";
  EXPECT_FLOAT_EQ(a.time(), 0.5f) << "2.5 s into a 1 s loop";
  ASSERT_TRUE(CallOperation(a, "Play", {}).ok()) << "the default clip, by name with no argument";
  EXPECT_TRUE(a.IsPlaying("Open"));
  a.Stop();
  EXPECT_FALSE(a.isPlaying());
}

TEST_F(AnimationTest, AnUnknownClipIsRefusedAndTheCurrentOneGoesOn) {
  Animation& a = MakeDoor();
  EXPECT_FALSE(a.Play("Opne"));
  EXPECT_TRUE(a.IsPlaying("Open"));
  ASSERT_EQ(log.ErrorCount(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "animation on \"door\" has no clip \"Opne\"");
}

TEST_F(AnimationTest, AnInactivePlayerStandsStill) {
  Animation& a = MakeDoor();
  Frames(1, kDt);
  a.gameObject().SetActive(false);
  Frames(10, kDt);
  // Waking again neither restarts the clip, although playAutomatically is true, nor catches up on
  // the ten frames missed: the time is still that of the single first frame.
  a.gameObject().SetActive(true);
  EXPECT_TRUE(a.IsPlaying("Open"));
  EXPECT_FLOAT_EQ(a.time(), 0.125f);
}

TEST_F(AnimationTest, ScriptsReadClipAsTheClipPlayingAndScenesWriteItAsTheDefault) {
  Animation& a = MakeDoor(false);
  const FieldInfo* clip = a.type().FindField("clip");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->get(&a).ToString(), Value("").ToString()) << "nothing plays yet";
  // The setter returns an error text, empty on success. It writes the default clip while the
  // getter reads the playing one, so a value written here is not read back until Play.
  ASSERT_TRUE(clip->set(&a, Value("Idle")).empty());
  EXPECT_EQ(a.defaultClip, "Idle");
  a.Play();
  EXPECT_EQ(clip->get(&a).ToString(), Value("Idle").ToString());
  a.Play("Open");
  Frames(4, kDt);
  EXPECT_EQ(clip->get(&a).ToString(), Value("").ToString()) << "a once clip that has run out plays nothing";
  // currentClip still names the clip that ran out, unlike the "clip" field, which goes empty.
  EXPECT_EQ(a.currentClip(), "Open");
}

}  // namespace
}  // namespace qh::test
