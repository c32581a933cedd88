/*
 * Rings a neighbour's bell and follows what comes of it over simulated time: the flat switched on,
 * the ad request, the door opening after its delay, and the bell made ready again or kept used.
 * The fixtures link bell, door and flat, and a second one adds a doorstep that calls the answer
 * off. Tests change the settings, call Load, then ring with Use and count quarter-second frames,
 * so the expected times are multiples of 0.25. Cases in a loop each run on a fixture of their own.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "building/building_fixture.h"
#include "building/door_bell.h"
#include "items/room_reactions.h"
#include "items/rooms_fixture.h"
#include "platform/animation/animator_component.h"
#include "platform/animation/animator_controller.h"

namespace qh::test {
namespace {

// The player's home and a neighbour's flat whose front door waits for its bell: the neighbour opens it.
struct DoorBellTest : BuildingFixture {
  // The home starts with its contents on and the neighbour's flat with them off, so a flat coming
  // on can only be the bell's doing.
  Flat home, flat;
  DoorBell* bell = nullptr;

  DoorBellTest() {
    AddPlayer();
    home = AddFlat("home", {0, 0, 0}, true);
    flat = AddFlat("senior", {10, 0, 0});
    flat.front.door->openByTrigger = false;  // the neighbour opens it, the player walking off shuts it
    GameObject& b = Object("bell");
    b.transform().SetPosition({11, 1.2f, 0});
    AudioSource& sound = b.AddComponent<AudioSource>();
    sound.playOnAwake = false;
    sound.clip = &Clip("ring", 0.5f);
    bell = &b.AddComponent<DoorBell>();
    bell->doorNeighbor = flat.front.door;
    bell->neighbor = "Senior";
    bell->delayBeforeOpen = 3;
    bell->again = true;
    // The link runs both ways: the bell opens the door, and the door tells the bell to stop when
    // the player leaves its volume.
    flat.front.door->doorbell = bell;
  }

  RotateDoor& Door() const { return *flat.front.door; }
  // Quarter-second frames until the door starts to open; the seconds that took, or -1 if it did not by
  // `limit`.
  double OpensAfter(double limit = 8) {
    // The time counts from this call, not from the ring, so a caller that has already run frames
    // adds them itself. A door that is already opening is reported after the first frame, so let
    // it settle before measuring again.
    for (double t = 0.25; t <= limit + 1e-9; t += 0.25) {
      Frames(1);
      if (Door().opening) return t;
    }
    return -1;
  }
  int Rings() const { return static_cast<int>(analytics.Count("Ring To Senior")); }
  // The fixture has no ad manager, so this log line is the trace an ad request leaves.
  size_t NoAdLines() const {
    return log.Count("DoorBell on \"scene/bell\": no ad manager; the interstitial is skipped");
  }
};

TEST_F(DoorBellTest, TheNeighbourOpensAfterTheBellsDelayWithTheFlatOnAndTheAdAskedForOnTheWay) {
  struct Case {
    float delayBeforeOpen;
    double opensAfter;  // seconds from the ring, in quarter-second frames
  };
  // A delay of a second or less leaves nothing to wait after the first second: the door opens a frame later.
  for (Case c : {Case{3, 3}, Case{4, 4}, Case{1, 1.25}, Case{0.5f, 1.25}}) {
    SCOPED_TRACE("delayBeforeOpen " + std::to_string(c.delayBeforeOpen));
    Fresh<DoorBellTest> t;
    t.Load();
    t.bell->delayBeforeOpen = c.delayBeforeOpen;
    t.bell->Use();
    EXPECT_TRUE(t.bell->alreadyRing);
    EXPECT_TRUE(t.flat.contents->activeSelf()) << "the flat comes on with the ring";
    EXPECT_EQ(EnableObjects::enObjNow.get(), t.flat.room);
    // Three frames make 0.75 s, just short of the second; the fourth reaches it.
    t.Frames(3);
    EXPECT_EQ(t.NoAdLines(), 0u) << "the interstitial is asked for after a second";
    t.Frames(1);
    EXPECT_EQ(t.NoAdLines(), 1u) << "without an ad manager the request is skipped and said";
    // Four frames have already passed, hence the added 1: with a delay of 3 OpensAfter gives 2,
    // and with a delay of 1 it gives 0.25.
    EXPECT_DOUBLE_EQ(t.OpensAfter() + 1, c.opensAfter);
    EXPECT_FALSE(t.bell->alreadyRing) << "a per-visit bell is ready again once the door opens";
  }
}

TEST_F(DoorBellTest, RingingTwiceQuicklyRingsTwiceAndOpensOnce) {
  Load();
  bell->Use();
  Frames(2);
  bell->Use();
  EXPECT_EQ(Played("ring"), 2);
  EXPECT_EQ(Rings(), 2);
  int openings = 0;
  bool wasOpening = false;
  // Forty frames are 10 s, well past the delay of 3 s counted from either ring.
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    // Only the change from not opening to opening counts, because the flag stays set while the
    // leaf turns.
    openings += Door().opening && !wasOpening;
    wasOpening = Door().opening;
  }
  EXPECT_EQ(openings, 1);
}

TEST_F(DoorBellTest, APerVisitBellOpensOnEveryRingAndAForGoodBellOpensOnceAndThenOnlyRings) {
  struct Case {
    bool again;
    bool secondRingOpens;
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.again ? "per visit" : "for good");
    Fresh<DoorBellTest> t;
    t.bell->again = c.again;
    t.Load();
    t.bell->Use();
    ASSERT_DOUBLE_EQ(t.OpensAfter(), 3);
    t.Settle(t.Door());
    EXPECT_EQ(t.Door().openByTrigger, !c.again) << "for good, the door follows the player from now on";
    EXPECT_EQ(t.Door().closeByTrigger, true);
    EXPECT_EQ(t.bell->alreadyRing, !c.again);
    // The door is shut and settled first, so that an opening seen after the second ring belongs to
    // that ring.
    t.Door().Close();
    t.Settle(t.Door());
    t.bell->Use();
    EXPECT_EQ(t.Rings(), 2) << "every ring is reported";
    EXPECT_EQ(t.OpensAfter(), c.secondRingOpens ? 3 : -1);
  }
}

TEST_F(DoorBellTest, ABellWithoutADoorOrWithTheNeighbourOutOnlyRings) {
  struct Case {
    const char* name;
    bool door;
    bool itsWork;
  };
  for (Case c : {Case{"no door", false, true}, Case{"neighbour out", true, false}}) {
    SCOPED_TRACE(c.name);
    Fresh<DoorBellTest> t;
    if (!c.door) t.bell->doorNeighbor = nullptr;
    t.bell->itsWork = c.itsWork;
    t.Load();
    t.bell->Use();
    EXPECT_EQ(t.Played("ring"), 1);
    EXPECT_EQ(t.Rings(), 1);
    EXPECT_FALSE(t.bell->alreadyRing);
    EXPECT_FALSE(t.flat.contents->activeSelf());
    // The wait is 8 s against a delay of 3 s, so -1 means no opening at all, not a late one.
    EXPECT_EQ(t.OpensAfter(), -1);
    EXPECT_EQ(t.NoAdLines(), 0u);
  }
}

TEST_F(DoorBellTest, TheZombieGroansTwoSecondsAfterTheFirstRingOnly) {
  ZombieSound& zombie = bell->gameObject().AddComponent<ZombieSound>();
  zombie.clip = &Clip("groan", 2);
  bell->doorNeighbor = nullptr;  // the zombie's door is the code panel's, not the bell's
  Load();
  bell->Use();
  // Seven frames are 1.75 s and the next makes the full 2 s.
  Frames(7);
  EXPECT_EQ(Played("groan"), 0);
  Frames(1);
  EXPECT_EQ(Played("groan"), 1);
  bell->Use();
  // Longer than the 2 s delay, so a second groan would have been heard by now.
  Wait(5);
  EXPECT_EQ(Played("groan"), 1);
  EXPECT_EQ(Played("ring"), 2);
}

// The senior's doorstep: a volume before his door that sends him back in when the player walks off, and the
// building's mixer whose low-pass the door puts back.
struct DoorNeighborTest : DoorBellTest {
  DoorNeighbor* neighbour = nullptr;
  Animator* peephole = nullptr;
  AudioMixer* mixer = nullptr;

  // The doorstep volume covers z from 4 to 6 and the door's own volume z from -1.5 to 1.5. They do
  // not touch, so the player can leave one without setting off the other.
  DoorNeighborTest() {
    GameObject& step = Object("doorstep");
    step.transform().SetPosition({10, 0, 5});
    BoxCollider& volume = step.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {2, 2, 2};
    neighbour = &step.AddComponent<DoorNeighbor>();
    neighbour->doorBell = bell;
    GameObject& eye = Object("peephole");
    peephole = &eye.AddComponent<Animator>();
    peephole->controller = Controller();
    neighbour->animator = peephole;
    auto master = std::make_unique<AudioMixer>();
    master->name = "master";
    // Starts away from the 1500 expected after Load, so that check shows the value was really
    // written.
    master->parameters["LowpassSimple"] = 22000;
    mixer = &static_cast<AudioMixer&>(AssetStore::Of(engine).Add("mixer", std::move(master)));
    neighbour->masterMixer = mixer;
  }
  // The controller is parsed from JSON by the registered asset kind. The asset store takes
  // ownership, so the returned pointer is only borrowed.
  AnimatorControllerAsset* Controller() {
    const char* kPeephole = R"({ "parameters": { "open": "bool" },
      "layers": [ { "name": "Base", "default": "Shut", "states": { "Shut": 1, "Open": 1 } } ] })";
    std::string error;
    auto parsed =
        AssetKinds::Get().ByBlockKey("animators")->parse("peephole", nlohmann::json::parse(kPeephole), error);
    EXPECT_TRUE(parsed) << error;
    return dynamic_cast<AnimatorControllerAsset*>(&AssetStore::Of(engine).Add("animator", std::move(parsed)));
  }
  float Lowpass() const {
    float hz = 0;
    EXPECT_TRUE(mixer->GetFloat("LowpassSimple", hz));
    return hz;
  }
};

TEST_F(DoorNeighborTest, WalkingOffTheDoorstepCallsOffTheAnswerAndPutsTheLowpassBackASecondLater) {
  Load();
  EXPECT_FLOAT_EQ(Lowpass(), 1500) << "set at start";
  // A value unlike both 22000 and 1500 makes the later return to 1500 visible.
  mixer->SetFloat("LowpassSimple", 300);
  peephole->SetBool("open", true);
  WalkTo({10, 0, 5});
  bell->Use();
  Frames(4);
  WalkTo(Away());  // 1.04 s after the ring, during the delay
  EXPECT_FALSE(peephole->GetBool("open"));
  EXPECT_TRUE(bell->alreadyRing) << "called off, not made ready";
  // Three frames after walking off are 0.75 s, too early for the low-pass; the fourth completes
  // the second.
  Frames(3);
  EXPECT_FLOAT_EQ(Lowpass(), 300);
  Frames(1);
  EXPECT_FLOAT_EQ(Lowpass(), 1500);
  EXPECT_EQ(OpensAfter(6), -1) << "the neighbour does not come";
  // alreadyRing is still set from the first ring, so this one is heard and reported but starts no
  // new answer.
  bell->Use();
  EXPECT_EQ(OpensAfter(6), -1) << "the bell rings but nobody answers";
  EXPECT_EQ(Rings(), 2);
}

TEST_F(DoorNeighborTest, LeavingTheDoorsOwnVolumeReadiesAPerVisitBellButNotAForGoodOne) {
  struct Case {
    bool again;
    bool answeredAfter;
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.again ? "per visit" : "for good");
    Fresh<DoorNeighborTest> t;
    t.bell->again = c.again;
    t.Load();
    t.WalkTo({10, 0, 5});
    t.bell->Use();
    t.WalkTo(t.Away());  // the doorstep calls the answer off
    ASSERT_TRUE(t.bell->alreadyRing);
    // Going in does not open the door, since openByTrigger is off; the visit is needed only so
    // that the player can leave this volume.
    t.WalkTo(t.Door().transform().position());
    t.WalkTo(t.Away());  // out of the door's own volume: it closes by trigger and asks the bell to stop
    EXPECT_EQ(t.bell->alreadyRing, !c.answeredAfter);
    t.bell->Use();
    EXPECT_EQ(t.OpensAfter(), c.answeredAfter ? 3 : -1);
  }
}

}  // namespace
}  // namespace qh::test
