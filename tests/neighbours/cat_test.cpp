/*
 * Drives a cat through simulated time and checks where it stands, which clip it plays and what it
 * adds to the controller's counts. The fixture's constructor builds the flat and wires the cat's
 * fields, a test may still change them, and Load() then starts the scene. From there a test calls
 * the cat or hits its body, lets time pass, and reads the outcome from the body's transform, the
 * animation, the audio system and the log. Expected times follow from the distances, speeds and
 * clip lengths set in the constructor.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "neighbours/cat.h"
#include "neighbours/neighbours_fixture.h"
#include "platform/services/random.h"
#include "progress/weapon_hit.h"

namespace qh::test {
namespace {

// The cat's flat: the sofa (its resting place) at the origin, the window 3 units down +x, the escape path
// under the bed and behind the wardrobe, the player at the far wall.
struct CatTest : NeighboursFixture {
  Cat* cat = nullptr;
  GameObject* body = nullptr;
  GameObject *fish = nullptr, *fish1 = nullptr, *hint = nullptr, *notes = nullptr;
  Transform *sofa = nullptr, *window = nullptr, *bed = nullptr, *wardrobe = nullptr;

  Transform& Point(const std::string& name, Vec3 at) {
    GameObject& o = Object(name);
    o.transform().SetPosition(at);
    return o.transform();
  }
  GameObject& Hidden(const std::string& name) {
    GameObject& o = Object(name);
    o.SetActive(false);
    return o;
  }

  CatTest() {
    sofa = &Point("sofa", {0, 0, 0});
    window = &Point("window", {3, 0, 0});
    window->SetEulerAngles({0, 90, 0});
    bed = &Point("bed", {0, 0, -2});
    wardrobe = &Point("wardrobe", {-4, 0, -2});
    // The player's height of 1.6 against a cat at floor level means that a turn straight at the
    // player would pitch the cat; the fish test relies on this difference.
    player->SetPosition({1.5f, 1.6f, 6});
    GameObject& parent = Object("cat-flat");
    body = &Object("cat", &parent);
    Animation& anim = body->AddComponent<Animation>();
    anim.playAutomatically = false;
    anim.clips = {{"idle1", 1, false},
                  {"walk", 1, true},
                  {"happy", 1, true},
                  {"flighty", 1, true},
                  {"run", 0.5f, true}};
    body->AddComponent<AudioSource>().playOnAwake = false;
    body->AddComponent<SphereCollider>().radius = 0.2f;
    CatHit& hit = body->AddComponent<CatHit>();
    (void)hit;
    // The script sits on the parent and not on the body it moves, so it goes on running while the
    // body is switched off after an escape.
    cat = &parent.AddComponent<Cat>();
    cat->cat = body;
    cat->walkSpeed = 1;
    cat->runSpeed = 4;
    cat->gameController = controller;
    // Three units at a walk speed of 1 take 3 s; the four units between the points of way2 at a
    // run speed of 4 take 1 s.
    cat->way1 = {sofa, window};
    cat->way2 = {bed, wardrobe};
    cat->catSounds = {&Clip("meow", 1), &Clip("purr", 1)};
    cat->catScream = &Clip("scream", 0.5f);
    fish = &Hidden("fish");
    fish1 = &Hidden("fish1");
    hint = &Object("fish-hint");
    notes = &Object("notes");
    cat->fish = fish;
    cat->fish1 = fish1;
    cat->fishSprite = hint;
    cat->notes = notes;
  }
  Vec3 At() const { return body->transform().position(); }
  // This name hides the fixture's Clip(name, length), which the constructor needs for its sounds;
  // the using declaration below brings it back as an overload.
  std::string Clip() const { return cat->anim->currentClip(); }
  using NeighboursFixture::Clip;
  int Meows() {
    return AudioSystem::Of(engine).PlayCount("meow") + AudioSystem::Of(engine).PlayCount("purr");
  }
};

TEST_F(CatTest, TheCatRestsThenWalksToTheWindowAtItsSpeedOnePhysicsStepAtATime) {
  Load();
  EXPECT_TRUE(NearlyEqual(At(), sofa->position()));
  EXPECT_EQ(Clip(), "idle1");
  Wait(1.25);  // the one-second rest is over
  EXPECT_EQ(Clip(), "walk");
  const float x0 = At().x;
  Wait(1);  // fifty physics steps of 0.02 s at one unit per second
  // One physics step covers 0.02 units, so the tolerance lets the sample fall one step early or
  // late.
  EXPECT_NEAR(At().x - x0, 1, 0.021);
  EXPECT_GT(Dot(body->transform().forward(), Vec3{1, 0, 0}), 0.999f) << "facing where it goes";
  // This ends 4.75 s after loading. One second of rest and three of walking are over at about 4 s,
  // so the cat is found resting at the window.
  Wait(2.5);
  EXPECT_TRUE(NearlyEqual(At(), window->position())) << "placed exactly at the end";
  EXPECT_NEAR(body->transform().eulerAngles().y, 90, 1e-3) << "turned as the end point is";
  Wait(4);
  EXPECT_LT(At().x, 3) << "and back again";
}

TEST_F(CatTest, HoldingTheFishInSightFreezesTheWalkAndTurnsTheCatLevelToThePlayerUntilTheFishIsPutAway) {
  Load();
  Wait(2);
  ASSERT_EQ(Clip(), "walk");
  cat->SeePlayer(true);
  EXPECT_TRUE(cat->seeFish);
  EXPECT_EQ(Clip(), "happy");
  const Vec3 frozen = At();
  Wait(2);
  EXPECT_TRUE(NearlyEqual(At(), frozen)) << "the walk stands still";
  Vec3 toPlayer = player->position() - At();
  toPlayer.y = 0;
  EXPECT_GT(Dot(body->transform().forward(), toPlayer.Normalized()), 0.999f);
  EXPECT_NEAR(body->transform().eulerAngles().x, 0, 1e-3) << "level, though the player's eye is higher";
  // Sightings do not add up: after two calls with true, a single false ends the freeze.
  cat->SeePlayer(true);
  cat->SeePlayer(false);
  EXPECT_FALSE(cat->seeFish);
  Wait(0.5);
  EXPECT_GT(At().x, frozen.x) << "the walk goes on from where it stood";
}

TEST_F(CatTest, AFedCatIsOneCalmedNeighbourNoNoiseSourceAndGoesHomeToEatOnce) {
  Load();
  // The cat is about 2 units from the sofa by now, so the walk home at speed 1 fits well inside
  // the five seconds waited below.
  Wait(3);
  cat->GiveFish();
  cat->GiveFish();
  EXPECT_TRUE(cat->haveFish);
  EXPECT_EQ(controller->calmedNeighborsCount, 1);
  EXPECT_EQ(Counted(), 0);
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_FALSE(notes->activeSelf());
  EXPECT_TRUE(fish->activeSelf());
  EXPECT_EQ(Clip(), "walk");
  Wait(5);
  EXPECT_TRUE(NearlyEqual(At(), sofa->position()));
  EXPECT_FALSE(fish->activeSelf());
  EXPECT_TRUE(fish1->activeSelf());
  EXPECT_EQ(Clip(), "flighty");
  const int meows = Meows();
  // The longest gap between an unfed cat's meows is 5.5 s, so it would be heard at least three
  // times in these 20 s.
  Wait(20);
  EXPECT_EQ(Meows(), meows) << "a fed cat is silent";
  EXPECT_EQ(Clip(), "flighty") << "and settled";
  cat->SeePlayer(true);
  EXPECT_FALSE(cat->seeFish);
}

TEST_F(CatTest, AHitCatScreamsRunsThePathHidesAndIsBackOneHundredTwentySecondsAfterTheFirstHit) {
  Load();
  Wait(2);
  DispatchWeaponHit(*body);
  EXPECT_TRUE(cat->run);
  EXPECT_EQ(Clip(), "run");
  EXPECT_EQ(AudioSystem::Of(engine).PlayCount("scream"), 1);
  EXPECT_FALSE(hint->activeSelf());
  Wait(30);
  DispatchWeaponHit(*body);  // the second hit does nothing
  EXPECT_EQ(AudioSystem::Of(engine).PlayCount("scream"), 1);
  EXPECT_FALSE(body->activeSelf()) << "gone at the end of its path";
  EXPECT_LE(Distance(At(), wardrobe->position()), 0.1f) << "within arrival reach of the last point";
  cat->GiveFish();
  EXPECT_FALSE(cat->haveFish) << "no feeding while it is away";
  // If the second hit had restarted the clock, the cat would stay away until about 150 s after the
  // first one.
  Wait(90 - 0.25);  // 119.75 s after the first hit
  EXPECT_FALSE(body->activeSelf());
  Wait(0.25);  // the timer has run out, the next frame brings it back
  EXPECT_FALSE(body->activeSelf());
  Wait(0.25);
  EXPECT_TRUE(body->activeSelf());
  EXPECT_FALSE(cat->run);
  EXPECT_TRUE(NearlyEqual(At(), sofa->position()));
  EXPECT_TRUE(hint->activeSelf()) << "unfed, it shows its hint";
  EXPECT_EQ(Clip(), "idle1") << "and walks again";
  // The shortest wait for a meow is 3 s; one quarter-second frame taken off it leaves 2.75.
  EXPECT_GE(cat->timer, 2.75f);
}

TEST_F(CatTest, AFedCatThatIsHitDropsTheFishAndComesBackFedToItsPlace) {
  Load();
  cat->GiveFish();
  Wait(5);
  ASSERT_TRUE(fish1->activeSelf());
  cat->Run();
  EXPECT_TRUE(fish->activeSelf());
  EXPECT_FALSE(fish1->activeSelf());
  Wait(121);
  EXPECT_TRUE(body->activeSelf());
  EXPECT_TRUE(fish1->activeSelf());
  EXPECT_TRUE(fish->activeSelf()) << "the dropped fish stays where it fell";
  EXPECT_EQ(Clip(), "flighty");
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_EQ(controller->calmedNeighborsCount, 1) << "coming back counts nothing";
  const int meows = Meows();
  Wait(20);
  EXPECT_EQ(Meows(), meows);
}

TEST_F(CatTest, MeowsComeThreeToFiveWholeSecondsApartCountedFromTheLastMeowsStart) {
  // The clock counts down once a frame, and the meow comes on the frame after it went below zero: with
  // quarter-second frames a wait of N seconds is heard N + 0.5 s after the last meow began (or the scene
  // loaded), whatever the clip's length.
  Load();
  // A wait of 3 s shows the sum: twelve frames bring the clock to 0, the thirteenth takes it
  // below, and the fourteenth plays the meow, 14 * 0.25 = 3.5 s after the last one.
  double last = engine.time().time;
  int heard = Meows();
  std::set<double> gaps;
  // These 400 frames are 100 s. With gaps of at most 5.5 s that gives 18 meows or more, so the
  // bound of 17 below leaves one to spare.
  for (int i = 0; i < 400; ++i) {
    Frames(1);
    if (Meows() == heard) continue;
    heard = Meows();
    const double gap = engine.time().time - last;
    last = engine.time().time;
    gaps.insert(gap);
    // Exact comparison works because the times are multiples of a quarter second, which a double
    // holds without rounding.
    EXPECT_TRUE(gap == 3.5 || gap == 4.5 || gap == 5.5) << gap;
  }
  EXPECT_GE(heard, 17);
  EXPECT_GE(gaps.size(), 2u) << "each wait is drawn anew";
}

TEST_F(CatTest, AWalkWithoutItsTwoEndsIsSaidOnceAndTheCatStaysPut) {
  cat->way1 = {sofa};
  Load();
  Wait(3);
  EXPECT_EQ(
      log.Count(
          "Cat on \"scene/cat-flat\": needs the cat and both ends of its walk in way1; the cat stays put"),
      1u);
  // Running away and the return after 120 s both lead past the walk again, and neither may repeat
  // the message.
  cat->Run();
  Wait(125);
  EXPECT_EQ(
      log.Count(
          "Cat on \"scene/cat-flat\": needs the cat and both ends of its walk in way1; the cat stays put"),
      1u);
}

}  // namespace
}  // namespace qh::test
