/*
 * Checks two things in the laundry: a machine whose place follows the progress of its animator's
 * states, and a valve that turns for a set time and then shuts off the water and the objects tied
 * to it. For the machine, the state lengths in the fixture decide where it stands at each moment
 * after Load(). For the valve, the angle and speed decide when the turn ends, and the sound, the
 * active flags, the noise count and the log show what its end set off.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "neighbours/neighbours_fixture.h"
#include "neighbours/valve.h"
#include "neighbours/washer.h"

namespace qh::test {
namespace {

// A machine whose animator rests one second, then walks two seconds for each half of the way.
struct WasherTest : NeighboursFixture {
  Washer* washer = nullptr;
  Transform* body = nullptr;
  Transform *a = nullptr, *b = nullptr;

  WasherTest() {
    // An exit time of 1 means that a state is left after its full length, so Stay runs from 0 to 1
    // s, Walk to 3 s, Walk 1 to 5 s, and then Stay again. Broken leads back to itself, so once
    // entered it is not left.
    const char* kMachine = R"({
      "parameters": { "Break": "trigger" },
      "layers": [ { "name": "Base", "default": "Stay",
                    "states": { "Stay": 1, "Walk": 2, "Walk 1": 2, "Broken": 1 },
                    "transitions": [ { "from": "Stay", "to": "Walk", "exitTime": 1 },
                                     { "from": "Walk", "to": "Walk 1", "exitTime": 1 },
                                     { "from": "Walk 1", "to": "Stay", "exitTime": 1 },
                                     { "from": "any", "to": "Broken", "conditions": [ ["Break", "trigger"] ] },
                                     { "from": "Broken", "to": "Broken", "exitTime": 1 } ] } ] })";
    std::string error;
    auto parsed =
        AssetKinds::Get().ByBlockKey("animators")->parse("machine", nlohmann::json::parse(kMachine), error);
    EXPECT_TRUE(parsed) << error;
    auto* asset =
        dynamic_cast<AnimatorControllerAsset*>(&AssetStore::Of(engine).Add("animator", std::move(parsed)));
    GameObject& drive = Object("drive");
    // The animator sits on a child of the object that carries the washer, so the washer has to
    // look for it below itself.
    Animator& anim = Object("rig", &drive).AddComponent<Animator>();
    anim.controller = asset;
    body = &Object("machine").transform();
    a = &Object("a").transform();
    b = &Object("b").transform();
    b->SetPosition({4, 0, 0});
    washer = &drive.AddComponent<Washer>();
    washer->ch = body;
    washer->points = {a, b};
    player->SetPosition({2, 1.6f, 10});
  }
  Vec3 At() const { return body->position(); }
};

TEST_F(WasherTest, EachHalfOfTheWalkFollowsItsStatesTimeAndTheRestTurnsTheMachineLevelToThePlayer) {
  Load();
  EXPECT_EQ(washer->anim->stateName(), "Stay") << "found among the drive's children";
  EXPECT_EQ(washer->hashWalk1, Animator::StringToHash("Walk 1"));
  // The machine follows the state as the frame found it: scripts run before the frame's animation pass, so
  // it stands where the state was a quarter-second frame earlier.
  struct Probe {
    double at;  // seconds since load
    const char* state;
    float x;  // along the way from a (0) to b (4)
  };
  // For the first probe the state seen is that of 2.0 s: Walk began at 1 s and is half done, which
  // is a quarter of the 4 units, so x is 1. For the second it is that of 2.75 s: 1.75 of 2 s are
  // 0.875 of the half way, so x is 1.75.
  const Probe probes[] = {
      {2.25, "Walk", 1},      // "Walk" half done: a quarter of the way
      {3.0, "Walk 1", 1.75},  // "Walk" seen near its end
      {3.25, "Walk 1", 2},    // "Walk 1" from its start: halfway
      {4.25, "Walk 1", 3},    // "Walk 1" half done: three quarters
  };
  double now = 0;
  for (const Probe& p : probes) {
    // The probe times count from loading, so just the difference from the last one is waited.
    Wait(p.at - now);
    now = p.at;
    SCOPED_TRACE(p.at);
    EXPECT_EQ(washer->anim->stateName(), p.state);
    EXPECT_NEAR(At().x, p.x, 1e-3);
    EXPECT_NEAR(body->eulerAngles().y, 90, 1) << "facing where it walks";
  }
  Wait(1);  // resting at b
  EXPECT_EQ(washer->anim->stateName(), "Stay");
  EXPECT_TRUE(washer->point0) << "the next walk starts at the end just reached";
  EXPECT_NEAR(At().x, 4, 1e-3);
  Wait(0.5);
  const Vec3 e = body->eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
  // From b the player lies at -2 in x and 10 in z, a yaw of about -11 degrees. The machine is
  // sampled partway through the turn; past 0 the angle could read as nearly 360 and fail this
  // check.
  EXPECT_LT(e.y, 90) << "turning from +x towards the player at +z";
  // Now 7 s after loading: the rest ended at 6 s and Walk is half done.
  Wait(1.25);  // into the walk back
  EXPECT_EQ(washer->anim->stateName(), "Walk");
  EXPECT_LT(At().x, 4);
}

TEST_F(WasherTest, AMachineInNoneOfItsStatesStaysWhereItIs) {
  Load();
  washer->anim->SetTrigger("Break");
  Frames(1);
  ASSERT_EQ(washer->anim->stateName(), "Broken");
  // A spot off the line between the two points, so a single placement along the walk would show.
  body->SetPosition({1, 0, 1});
  Wait(3);
  EXPECT_TRUE(NearlyEqual(At(), Vec3{1, 0, 1}));
}

struct ValveTest : NeighboursFixture {
  Valve* valve = nullptr;
  Transform* wheel = nullptr;
  AudioSource* water = nullptr;
  GameObject *drive = nullptr, *foam = nullptr;

  ValveTest() {
    GameObject& o = Object("valve");
    valve = &o.AddComponent<Valve>();
    wheel = &Object("wheel", &o).transform();
    water = &Music(Object("water"), "water loop");
    drive = &Object("drive");
    foam = &Object("foam");
    valve->valve = wheel;
    valve->water = water;
    valve->valveClip = &Clip("squeak", 0.5f);
    valve->gameController = controller;
    valve->disable = {drive, foam};
  }
  // True only when the water and both objects are off, so a false result says no more than that at
  // least one of them is still on.
  bool Closed() const { return !water->isPlaying() && !drive->activeSelf() && !foam->activeSelf(); }
  // With no achievements in the scene, the request shows itself as this message, so the tests
  // count it to see whether and how often the valve asked.
  static constexpr const char* kSkipped =
      "Valve on \"scene/valve\": no achievements in the scene; achievement 6 is not requested";
};

// The speed is in degrees per second: 90 degrees take 90 s at 1 and 2 s at 45.
TEST_F(ValveTest, TheQuarterTurnTakesNinetyDegreesAtItsSpeedAndOnlyItsEndClosesCountsAndAsks) {
  struct Case {
    float speed;
    double seconds;
  };
  for (Case c : {Case{1, 90}, Case{45, 2}}) {
    SCOPED_TRACE(c.speed);
    controller->eliminatedNoiseSourcesCount = 0;
    log.Clear();
    wheel->SetLocalEulerAngles({0, 30, 0});
    drive->SetActive(true);
    foam->SetActive(true);
    water->Play();
    // Lets the valve be used again, since both cases turn the same one.
    valve->click = false;
    valve->speed = c.speed;
    Load();
    valve->Use();
    EXPECT_TRUE(valve->rot);
    EXPECT_TRUE(water->isPlaying());
    Wait(c.seconds - 0.25);
    EXPECT_FALSE(Closed());
    EXPECT_EQ(Counted(), 0);
    EXPECT_EQ(log.Count(kSkipped), 0u);
    // A quarter second before the end the angle is short by a quarter of the speed: 89.75 at 1 and
    // 78.75 at 45.
    EXPECT_NEAR(wheel->localEulerAngles().x, 90 - c.speed * 0.25f, 1e-3);
    Wait(0.25);
    EXPECT_TRUE(Closed());
    EXPECT_FALSE(valve->rot);
    // Compared without a tolerance, so the turn must finish on 90 itself and not on a sum of steps
    // close to it.
    EXPECT_EQ(wheel->localEulerAngles().x, 90);
    EXPECT_NEAR(wheel->localEulerAngles().y, 30, 1e-4) << "only the x angle turns";
    EXPECT_EQ(Counted(), 1);
    EXPECT_EQ(log.Count(kSkipped), 1u);
    EXPECT_EQ(log.ErrorCount(), 0u) << "an achievement not asked for is no fault of the scene";
    scene.SetActive(false);
  }
}

TEST_F(ValveTest, UsingTheValveAgainWhileItTurnsOrOnceClosedDoesNothing) {
  valve->speed = 45;
  Load();
  valve->Use();
  Wait(1);
  // Halfway through the 2 s turn; had this call begun it anew, the valve would still be open after
  // the next second.
  valve->Use();
  EXPECT_EQ(AudioSystem::Of(engine).PlayCount("squeak"), 1);
  Wait(1);
  EXPECT_TRUE(Closed());
  valve->Use();
  // Called directly, past Use(), and a closed valve must still not start to turn.
  valve->RotateValve();
  Wait(3);
  EXPECT_FALSE(valve->rot);
  EXPECT_EQ(AudioSystem::Of(engine).PlayCount("squeak"), 1);
  EXPECT_EQ(Counted(), 1);
  EXPECT_EQ(log.Count(kSkipped), 1u);
}

TEST_F(ValveTest, TheYellInTheFlatAndTheValveCountItBetweenThemAsTheOrderSays) {
  struct Case {
    const char* name;
    bool yellFirst;
    int countedAtTheEnd;
  };
  // Yelled first: the valve still closes everything and asks, but counts nothing itself. Closed first: the
  // yell counts it again.
  for (Case c : {Case{"yell, then valve", true, 1}, Case{"valve, then yell", false, 2}}) {
    SCOPED_TRACE(c.name);
    controller->eliminatedNoiseSourcesCount = 0;
    log.Clear();
    valve->click = false;
    // The yell case takes this over from the valve, so it is set again for each case.
    valve->noiseCount = true;
    valve->speed = 90;
    wheel->SetLocalEulerAngles({});
    drive->SetActive(true);
    foam->SetActive(true);
    water->Play();
    // Each case gets a room of its own name, far from where the player waits, so the yell
    // registers on entering it.
    TriggerForYelling& room = YellRoom(std::string("laundry ") + c.name, {30, 0, 0});
    room.valve = valve;
    Load();
    if (c.yellFirst) YellIn(room);
    valve->Use();
    // The turn takes 1 s at this speed, so the valve has closed before the later yell.
    Wait(1.5);
    if (!c.yellFirst) YellIn(room);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Counted(), c.countedAtTheEnd);
    // The yell counts a noise source but does not ask for the achievement; in either order the one
    // request comes from the valve.
    EXPECT_EQ(log.Count(kSkipped), 1u);
    scene.SetActive(false);
  }
}

TEST_F(ValveTest, AValveWithoutItsHandwheelSaysSoAndClosesAtOnce) {
  valve->valve = nullptr;
  Load();
  valve->Use();
  // One frame is enough, as there is no wheel whose turn would have to be waited for; the count is
  // still made.
  Frames(1);
  EXPECT_TRUE(Closed());
  EXPECT_EQ(Counted(), 1);
  EXPECT_EQ(log.Count("Valve on \"scene/valve\": valve is not set"), 1u);
}

}  // namespace
}  // namespace qh::test
