/*
 * Checks the easing curves as plain functions, then whole tweens on an object whose probe writes
 * down each message with its value and time. ValueTo enters a tween in the shared registry at
 * once; on a later frame, when its delay is over, it sends the begin message, then updates, then
 * the end message, and leaves both the registry and its object. Time advances in quarter-second
 * frames, which add up exactly in floating point, so some tests compare times for equality.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "building/building_fixture.h"

namespace qh::test {
namespace {

struct EaseCase {
  const char* name;
  float (*ease)(float, float, float, float);
  float t;
  float expected;
};

// The middle values can be worked by hand: CubicIn is 10 * 0.5^3 = 1.25 and CubicOut mirrors it to
// 8.75, just as BounceIn is 10 - 7.65625 = 2.34375. The elastic curves pass outside the range, to
// -0.15625 and 10.15625, so their results must not be clamped.
TEST(OTweenEasing, EachCurveFrom0To10Over2SecondsPassesItsKnownPoints) {
  const EaseCase cases[] = {
      {"Linear at 0", &OTween::Linear, 0, 0},
      {"Linear at 1", &OTween::Linear, 1, 5},
      {"Linear at 2", &OTween::Linear, 2, 10},
      {"CubicIn at 1", &OTween::CubicIn, 1, 1.25f},
      {"CubicIn at 2", &OTween::CubicIn, 2, 10},
      {"CubicOut at 1", &OTween::CubicOut, 1, 8.75f},
      {"CubicOut at 2", &OTween::CubicOut, 2, 10},
      {"BounceOut at 0.5", &OTween::BounceOut, 0.5f, 4.7265625f},
      {"BounceOut at 1", &OTween::BounceOut, 1, 7.65625f},
      {"BounceOut at 1.6", &OTween::BounceOut, 1.6f, 9.4f},
      {"BounceOut at 2", &OTween::BounceOut, 2, 10},
      {"BounceIn at 0", &OTween::BounceIn, 0, 0},
      {"BounceIn at 1", &OTween::BounceIn, 1, 2.34375f},
      {"BounceIn at 2", &OTween::BounceIn, 2, 10},
      {"ElasticIn at 0", &OTween::ElasticIn, 0, 0},
      {"ElasticIn at 1", &OTween::ElasticIn, 1, -0.15625f},
      {"ElasticIn at 2", &OTween::ElasticIn, 2, 10},
      {"ElasticOut at 0", &OTween::ElasticOut, 0, 0},
      {"ElasticOut at 0.5", &OTween::ElasticOut, 0.5f, 9.116116f},
      {"ElasticOut at 1", &OTween::ElasticOut, 1, 10.15625f},
      {"ElasticOut at 2", &OTween::ElasticOut, 2, 10},
  };
  for (const EaseCase& c : cases)
    EXPECT_NEAR(c.ease(c.t, 0, 10, 2), c.expected, 1e-4f) << c.name;
}

TEST(OTweenEasing, ElasticEndsLandExactlyWithoutTheOscillation) {
  // Start and end are returned as they are, not as the sum of an oscillation that happens to vanish.
  EXPECT_EQ(OTween::ElasticOut(0, 3.3f, 7.7f, 0.7f), 3.3f);
  // The end is expected as start plus change, written out so that both sides round alike. The
  // bounce curves below are held only to nearly equal.
  EXPECT_EQ(OTween::ElasticOut(0.7f, 3.3f, 7.7f, 0.7f), 3.3f + (7.7f - 3.3f));
  EXPECT_EQ(OTween::ElasticIn(0, 3.3f, 7.7f, 0.7f), 3.3f);
  EXPECT_EQ(OTween::ElasticIn(0.7f, 3.3f, 7.7f, 0.7f), 3.3f + (7.7f - 3.3f));
  EXPECT_FLOAT_EQ(OTween::BounceOut(0.7f, 3.3f, 7.7f, 0.7f), 7.7f);
  EXPECT_FLOAT_EQ(OTween::BounceIn(0, 3.3f, 7.7f, 0.7f), 3.3f);
}

struct OTweenTest : BuildingFixture {
  TweenProbe* probe = nullptr;
  GameObject* target = nullptr;
  OTweenTest() {
    target = &Object("target");
    probe = &target->AddComponent<TweenProbe>();
    Load();
  }
  std::string Float(float from, float to, float duration, EaseType ease = EaseType::Linear, float delay = 0) {
    return OTween::ValueTo(*target, ease, from, to, duration, delay, "Began", "Moved", "Ended");
  }
  // Gives -1 when no begin message was heard, which is why the linear test first asserts that
  // there was one.
  double Began() const {
    const TweenProbe::Heard* began = probe->Last("Began");
    return began ? began->at : -1;
  }
};

TEST_F(OTweenTest, LinearFrom0To10Over2SecondsIsHalfWayAtOneSecondAndEndsOnExactly10) {
  Float(0, 10, 2);
  Wait(3);
  ASSERT_EQ(probe->Count("Began"), 1u);
  // Without this flag the loop would also pass if no update fell exactly one second after the
  // start.
  bool sawMiddle = false;
  for (const TweenProbe::Heard& h : probe->heard)
    if (h.message == "Moved" && h.at - Began() == 1.0) {
      sawMiddle = true;
      EXPECT_FLOAT_EQ(h.value.as<float>(), 5);
    }
  EXPECT_TRUE(sawMiddle);
  // The last value is the end value itself, sent on the first frame at or after the two seconds, and the end
  // message follows it on that frame.
  std::vector<std::string> messages = probe->Messages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages.back(), "Ended");
  // The end message is the last thing heard, so the final update sits one place before it.
  const TweenProbe::Heard& final = probe->heard[probe->heard.size() - 2];
  EXPECT_EQ(final.message, "Moved");
  EXPECT_EQ(final.value.as<float>(), 10.f);
  EXPECT_EQ(final.at - Began(), 2.0);
  EXPECT_EQ(probe->Last("Ended")->at, final.at);
  EXPECT_TRUE(OTween::tweens.empty());
  EXPECT_EQ(target->GetComponent<OTween>(), nullptr) << "the tween leaves its object when it ends";
}

TEST_F(OTweenTest, AZeroDelayStillStartsOnTheNextFrameNotAtOnce) {
  Float(0, 1, 1);
  EXPECT_EQ(probe->Count("Began"), 0u);
  ASSERT_EQ(OTween::tweens.size(), 1u);
  // The tween is registered but has sent nothing yet, so code that starts one cannot count on the
  // begin message before the next frame.
  EXPECT_FALSE(OTween::tweens[0]->isStart);
  Frames(1);
  EXPECT_EQ(probe->Count("Began"), 1u);
  EXPECT_TRUE(OTween::tweens[0]->isStart);
}

TEST_F(OTweenTest, TheDelayWaitsOnGameTimeAndTheRunOnRealTime) {
  Float(0, 10, 1, EaseType::Linear, 0.5f);
  engine.SetTimeScale(0);
  // Ten times the delay passes in real time, and none of it counts while the time scale is 0.
  Wait(5);
  EXPECT_EQ(probe->Count("Began"), 0u) << "a stopped clock holds the delay";
  engine.SetTimeScale(1);
  Wait(0.5);
  ASSERT_EQ(probe->Count("Began"), 1u);
  engine.SetTimeScale(0);
  Wait(0.5);
  // Half of the one-second run has gone by in real time with the game clock stopped, so 0 to 10
  // has reached 5.
  EXPECT_NEAR(probe->Last("Moved")->value.as<float>(), 5, 1e-4);
  Wait(0.5);
  EXPECT_EQ(probe->Count("Ended"), 1u) << "the run keeps real time's pace however the game clock stands";
}

TEST_F(OTweenTest, ANewEndValuePartWayKeepsTheStartTimeAndLandsOnTheNewEnd) {
  std::string id = Float(0, 10, 2);
  Wait(1);  // started after the first frame, a quarter second in
  float before = probe->Last("Moved")->value.as<float>();
  OTween::UpdateEndValue(id, 20.f);
  Frames(1);
  // At 0.75 s the value was 3.75. One frame later half the run is over, so it is half of 20 and
  // not the old 5, a jump of 6.25.
  float after = probe->Last("Moved")->value.as<float>();
  EXPECT_NEAR(after, 20 * static_cast<float>(probe->Last("Moved")->at - Began()) / 2, 1e-4);
  EXPECT_GT(after - before, 2.5f) << "heads for the new end from the same start time";
  // An id that matches no tween changes nothing, and the running one still ends on 20.
  OTween::UpdateEndValue("no such tween", 99.f);
  Wait(2);
  EXPECT_EQ(probe->heard[probe->heard.size() - 2].value.as<float>(), 20.f);
}

TEST_F(OTweenTest, StoppingPartWaySendsNothingMoreAndEmptiesTheRegistry) {
  GameObject& other = Object("other");
  TweenProbe& otherProbe = other.AddComponent<TweenProbe>();
  Float(0, 10, 2);
  Float(5, 0, 2);
  OTween::ValueTo(other, EaseType::Linear, 0.f, 1.f, 2, 0, "Began", "Moved", "Ended");
  Wait(1);
  size_t heard = probe->heard.size();
  // The stop takes an object and not an id, so it ends both of the target's tweens and leaves the
  // other object's alone.
  OTween::StopTween(*target);
  Wait(3);
  EXPECT_EQ(probe->heard.size(), heard) << "no update and no end message after a stop";
  EXPECT_EQ(probe->Count("Ended"), 0u);
  EXPECT_EQ(target->GetComponent<OTween>(), nullptr);
  EXPECT_EQ(otherProbe.Count("Ended"), 1u) << "another object's tween runs to its end";
  EXPECT_TRUE(OTween::tweens.empty());
  OTween::StopTween(*target);  // nothing left to stop
}

TEST_F(OTweenTest, TheRegistryListsRunningTweensInStartOrderAndForgetsOnesWhoseObjectWent) {
  GameObject& doomed = Object("doomed");
  std::string first = Float(0, 1, 5);
  std::string second = OTween::ValueTo(doomed, EaseType::CubicIn, 0.f, 1.f, 5, 0, "", "", "");
  std::string third = Float(1, 0, 5);
  ASSERT_EQ(OTween::tweens.size(), 3u);
  EXPECT_EQ(OTween::tweens[0]->id, first);
  EXPECT_EQ(OTween::tweens[1]->id, second);
  EXPECT_EQ(OTween::tweens[2]->id, third);
  engine.Destroy(&doomed);
  Frames(1);
  ASSERT_EQ(OTween::tweens.size(), 2u);
  // The third tween moves up a place, so an index into the registry does not last, while the id
  // still finds the same tween.
  EXPECT_EQ(OTween::tweens[1]->id, third);
}

TEST_F(OTweenTest, IdsAreGuidTextsThatASeedRepeats) {
  // The fixed 4 and the 8, 9, a or b are the version and variant digits of a random UUID.
  std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  random.Seed(7);
  std::string a = Float(0, 1, 1);
  std::string b = Float(0, 1, 1);
  EXPECT_TRUE(std::regex_match(a, guid)) << a;
  EXPECT_NE(a, b);
  // The first id after each seeding has to repeat, so another draw from the generator between the
  // seeding and the tween would change it.
  random.Seed(7);
  EXPECT_EQ(Float(0, 1, 1), a);
}

TEST_F(OTweenTest, TwoAndThreeNumbersTweenEachComponentAndSendTheirVector) {
  OTween::ValueTo(*target, EaseType::Linear, Vec2{0, 10}, Vec2{10, 0}, 2, 0, "", "Moved2", "");
  OTween::ValueTo(*target, EaseType::Linear, Vec3{0, 0, 0}, Vec3{2, 4, 6}, 2, 0, "", "Moved3", "");
  ASSERT_EQ(OTween::tweens.size(), 2u);
  EXPECT_EQ(OTween::tweens[0]->variableType, VariableType::V2);
  EXPECT_EQ(OTween::tweens[1]->variableType, VariableType::V3);
  Frames(1);
  // These tweens have no begin message to take a time from, so the start is read from the tween
  // itself, after the frame on which it starts.
  double start = OTween::tweens[0]->startTime;
  Wait(1);
  const TweenProbe::Heard* two = probe->Last("Moved2");
  const TweenProbe::Heard* three = probe->Last("Moved3");
  ASSERT_TRUE(two && three);
  ASSERT_EQ(two->at - start, 1.0);
  // Half way through, 0 to 10 and 10 to 0 meet at 5, while 4 and 6 have got to 2 and 3.
  EXPECT_FLOAT_EQ(two->value.as<Vec2>().x, 5);
  EXPECT_FLOAT_EQ(two->value.as<Vec2>().y, 5);
  EXPECT_FLOAT_EQ(three->value.as<Vec3>().y, 2);
  EXPECT_FLOAT_EQ(three->value.as<Vec3>().z, 3);
  Wait(2);
  EXPECT_TRUE(OTween::tweens.empty()) << "a tween without an end message ends all the same";
}

TEST_F(OTweenTest, MessagesNobodyAnswersAreDroppedQuietly) {
  // The probe sits on this same object, so its empty record shows that names without a handler
  // reach nobody, and the tween still runs to its end and leaves the registry.
  OTween::ValueTo(*target, EaseType::BounceOut, 0.f, 1.f, 0.5f, 0, "Nobody", "Listens", "Here");
  Wait(1);
  EXPECT_TRUE(probe->heard.empty());
  EXPECT_TRUE(OTween::tweens.empty());
  EXPECT_EQ(log.ErrorCount(), 0u);
}

}  // namespace
}  // namespace qh::test
