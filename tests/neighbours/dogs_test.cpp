/*
 * Checks how dogs threaten, jump, eat, die and answer a yell, and what each of these adds to the
 * score and to the controller's two counts, calmed neighbours and silenced noise sources. A test
 * makes its dogs with Dog(), calls Load(), then calls the dogs directly or yells in a room and
 * samples the current clip at chosen times. Dogs share the hint, the piece on the floor, the score
 * and the controller, and the death count is static, so tests that run several cases in one scene
 * put back what they compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "neighbours/dogs.h"
#include "neighbours/neighbours_fixture.h"
#include "platform/services/random.h"

namespace qh::test {
namespace {

struct DogsTest : NeighboursFixture {
  ScoreHud hud;
  GameObject* hint = nullptr;
  GameObject* floorPiece = nullptr;

  DogsTest() {
    hud = AddScoreHud();
    hint = &Object("salami-hint");
    // It lies half a unit below where the dogs stand, so a dog that looks level at it must ignore
    // the height.
    floorPiece = &Object("kolbasa2");
    floorPiece->transform().SetPosition({3, 0, 0});
    floorPiece->SetActive(false);
  }

  // A barking dog at `at`, looking down +z, with every clip the dogs play.
  Dogs& Dog(const std::string& name, bool first, Vec3 at = {0, 0.5f, 0}) {
    GameObject& o = Object(name);
    o.transform().SetPosition(at);
    Animation& anim = o.AddComponent<Animation>();
    anim.playAutomatically = false;
    // The sample times in the tests come from these lengths, such as a threat of 1 s, a lunge of
    // 0.5 s and a meal of 2 s. Changing a length moves the moments at which a clip is expected.
    anim.clips = {{"Jump High", 0.5f, false}, {"Fight Idle", 1, false},  {"Barking", 1, false},
                  {"Attack", 0.5f, false},    {"Jump Low", 0.5f, false}, {"Walk", 1, true},
                  {"Eating", 2, false},       {"Death", 1, false}};
    // The loop starts when the scene wakes, so a source found silent later has been stopped by
    // something the dog did.
    Music(o, name + " barking");
    Dogs& dog = o.AddComponent<Dogs>();
    dog.firstDog = first;
    dog.gameController = controller;
    dog.salamiSprite = hint;
    dog.kolbasa2 = floorPiece;
    GameObject& sleep = Object(name + " zzz", &o);
    sleep.SetActive(false);
    dog.zzz = &sleep;
    // Just the first dog carries a piece in its mouth; for the other one the field stays null, and
    // feeding must cope with that.
    if (first) {
      GameObject& mouth = Object(name + " kolbasa1", &o);
      mouth.SetActive(false);
      dog.kolbasa1 = &mouth;
    }
    return dog;
  }
  static std::string Clip(const Dogs& dog) { return dog.anim->currentClip(); }
  int Calmed() const { return controller->calmedNeighborsCount; }
};

TEST_F(DogsTest, AThreatenedDogTakesTurnsBetweenItsOwnTwoClips) {
  struct Case {
    bool first;
    const char* threat;
    const char* lunge;
  };
  for (Case c : {Case{true, "Fight Idle", "Attack"}, Case{false, "Barking", "Jump Low"}}) {
    SCOPED_TRACE(c.threat);
    Dogs& dog = Dog(std::string("dog ") + c.threat, c.first);
    Load();
    dog.SeePlayer(false);
    EXPECT_TRUE(dog.dontSeeKolbasa);
    EXPECT_FALSE(dog.seeKolbasa);
    EXPECT_EQ(Clip(dog), c.threat);
    // The samples at 0.5, 1.25 and 1.75 s fall inside the threat, the lunge and the next threat,
    // away from the changes, so a switch that comes a frame late does not matter.
    Wait(0.5);
    EXPECT_EQ(Clip(dog), c.threat) << "the threat plays to its end";
    Wait(0.75);  // the one-second threat is over, the half-second lunge under way
    EXPECT_EQ(Clip(dog), c.lunge);
    Wait(0.5);
    EXPECT_EQ(Clip(dog), c.threat) << "and round again";
    // Ends this case's dog before the next case adds its own and loads the scene again.
    scene.SetActive(false);
  }
}

TEST_F(DogsTest, TheSausageInHandSwitchesTheDogToJumpingAndBackWithoutRestartingASwitchAlreadyMade) {
  Dogs& dog = Dog("dog", true);
  Load();
  dog.SeePlayer(false);
  Wait(0.5);
  dog.SeePlayer(false);
  // A routine started afresh would have put the clip back to 0.
  EXPECT_NEAR(dog.anim->time(), 0.5, 1e-6) << "seeing the same again changes nothing";
  dog.SeePlayer(true);
  EXPECT_TRUE(dog.seeKolbasa);
  EXPECT_FALSE(dog.dontSeeKolbasa);
  EXPECT_EQ(Clip(dog), "Jump High");
  Wait(0.25);
  dog.SeePlayer(true);
  EXPECT_NEAR(dog.anim->time(), 0.25, 1e-6);
  dog.SeePlayer(false);
  EXPECT_EQ(Clip(dog), "Fight Idle");
  EXPECT_NEAR(dog.anim->time(), 0, 1e-6);
}

TEST_F(DogsTest, AJumpingDogJumpsAgainAtMostAFifthOfASecondAfterLanding) {
  Dogs& dog = Dog("dog", false);
  Load();
  dog.SeePlayer(true);
  // The pauses are at most 0.2 s, shorter than the usual quarter-second frame, so this test steps
  // in hundredths to measure them.
  const double frame = 0.01;
  bool wasPlaying = true;
  double landed = 0;
  std::vector<double> pauses;
  // A jump of 0.5 s and the longest pause with its two frames make 0.72 s, so 20 s hold at least
  // 27 jumps, well over the 20 pauses asked for below.
  for (double t = 0; t < 20; t += frame) {
    engine.RunFrame(frame);
    const bool playing = dog.anim->isPlaying();
    if (wasPlaying && !playing) landed = t;
    if (!wasPlaying && playing) pauses.push_back(t - landed);
    wasPlaying = playing;
  }
  ASSERT_GT(pauses.size(), 20u);
  // The starting values lie outside the expected range, so the first pause replaces both.
  double longest = 0, shortest = 1;
  for (double p : pauses) {
    longest = std::max(longest, p);
    shortest = std::min(shortest, p);
  }
  // The drawn pause, then the frame on which the routine sees the clip over.
  EXPECT_LE(longest, 0.2 + 2 * frame + 1e-9);
  // Together with the next check this rules out a fixed pause: some must lie above 0.1 s and some
  // below.
  EXPECT_GT(longest, 0.1) << "the pause is drawn anew each time";
  EXPECT_LT(shortest, 0.1);
}

TEST_F(DogsTest, AFedDogCountsOnceTurnsToTheSausageForASecondAndEats) {
  Dogs& first = Dog("first", true);
  Dogs& other = Dog("other", false, {1, 0.5f, 0});
  Load();
  first.SeePlayer(true);
  first.GiveKolbasa();
  EXPECT_TRUE(first.haveKolbasa);
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_FALSE(first.source->isPlaying());
  EXPECT_TRUE(first.kolbasa1->activeSelf());
  EXPECT_EQ(Clip(first), "Walk");
  EXPECT_EQ(Calmed(), 1);
  EXPECT_EQ(Counted(), 1);
  EXPECT_EQ(controller->neighborsCountText->text, "1/12 neighbors are calmed down");

  // The first dog has already eaten, so of these two calls just the one on the other dog raises
  // the counts.
  first.GiveKolbasa();
  other.GiveKolbasa();
  EXPECT_EQ(Calmed(), 2) << "the second call on the first dog counts nothing";
  EXPECT_EQ(Counted(), 2);
  EXPECT_EQ(other.kolbasa1.get(), nullptr);

  Wait(0.75);
  EXPECT_EQ(Clip(first), "Walk") << "still turning";
  EXPECT_FALSE(floorPiece->activeSelf());
  // A second of frame times, and the frame the turn began in.
  Wait(0.5);
  EXPECT_EQ(Clip(first), "Eating");
  // The piece in the mouth goes as the one on the floor appears, so the two are not seen together.
  EXPECT_FALSE(first.kolbasa1->activeSelf());
  EXPECT_TRUE(floorPiece->activeSelf());
  // Facing the piece on the floor, level: it lies at the dog's side, down +x.
  Vec3 facing = first.transform().forward();
  EXPECT_NEAR(facing.x, 1, 1e-4);
  EXPECT_NEAR(facing.y, 0, 1e-4);
  // Longer than the 2 s meal, so a jumping routine still alive would have shown its clip by now.
  Wait(5);
  EXPECT_EQ(Clip(first), "Eating") << "the jumping routine ended at its look at the sausage";
  first.SeePlayer(false);
  EXPECT_FALSE(first.dontSeeKolbasa) << "a fed dog no longer sees the player";
}

TEST_F(DogsTest, DeathScoresAndCountsOnlyAnUnfedDogAndOnlyAsANoiseSourceTheYellHasNotTaken) {
  struct Case {
    const char* name;
    bool fed;
    bool yelled;  // the room's yell has taken over counting it
    int calmed, counted;
    bool barking;
  };
  // The fed dog's counts of 1 come from the feeding and its death adds nothing. After a yell the
  // death still calms a neighbour but leaves the noise count at 0.
  const Case cases[] = {
      {"unfed", false, false, 1, 1, false},
      {"unfed after a yell", false, true, 1, 0, false},
      {"fed", true, false, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The controller and the score live on through the cases, so their totals start again from
    // zero here.
    controller->calmedNeighborsCount = 0;
    controller->eliminatedNoiseSourcesCount = 0;
    hud.score->overallScore = 0;
    hud.score->hatred = 0;
    Dogs& dog = Dog(c.name, false);
    Load();
    // Clearing this flag by hand puts the dog in the state a yell leaves it in, without needing a
    // room.
    if (c.yelled) dog.noiseCount = false;
    if (c.fed) dog.GiveKolbasa();
    // The scene may start its sound again; a fed dog's death leaves it be.
    dog.source->Play();
    dog.Death();
    dog.Death();
    EXPECT_TRUE(dog.dead);
    EXPECT_EQ(Clip(dog), "Death");
    EXPECT_TRUE(dog.zzz->activeSelf());
    EXPECT_EQ(Calmed(), c.calmed);
    EXPECT_EQ(Counted(), c.counted);
    EXPECT_EQ(dog.source->isPlaying(), c.barking);
    EXPECT_EQ(hud.score->overallScore, 100) << "neighbour points, once";
    Wait(3);
    EXPECT_EQ(Clip(dog), "Death") << "no routine plays on";
    scene.SetActive(false);
  }
  // One for each case, although Death() was called twice on every dog.
  EXPECT_EQ(Dogs::dogDeath, 3);
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(DogsTest, ADogWithAScoreOfItsOwnScoresItToo) {
  Dogs& dog = Dog("dog", false);
  dog.gameObject().AddComponent<ScoreBreakable>().scoreNew = 1;
  Load();
  dog.Death();
  // The points for its own score are not pinned down here, just that they come on top of the 100.
  EXPECT_GT(hud.score->overallScore, 100) << "neighbour points and its own";
}

TEST_F(DogsTest, TheSecondDogDeathOfTheAppHidesTheSausageHint) {
  struct Case {
    int diedBefore;  // in earlier scene loads of the same run of the app
    bool hintAfterFirst, hintAfterSecond;
  };
  // The hint goes when the count reaches exactly 2. Starting from 0 that is the second death and
  // from 1 the first; from 2 the count moves on to 3 and 4 and the hint stays.
  for (Case c : {Case{0, true, false}, Case{1, false, false}, Case{2, true, true}}) {
    SCOPED_TRACE("dogs dead before: " + std::to_string(c.diedBefore));
    Dogs::dogDeath = c.diedBefore;
    hint->SetActive(true);
    Dogs& a = Dog("a", true);
    Dogs& b = Dog("b", false);
    Load();
    a.Death();
    EXPECT_EQ(hint->activeSelf(), c.hintAfterFirst);
    b.Death();
    EXPECT_EQ(hint->activeSelf(), c.hintAfterSecond);
    scene.SetActive(false);
  }
}

TEST_F(DogsTest, TheYellSilencesTheDogAndALivingDogEatsOnceThenGoesOnThreatening) {
  Dogs& dog = Dog("dog", true);
  Dogs& dead = Dog("dead", false);
  Load();
  dead.Death();
  dog.SeePlayer(false);
  dog.YellReaction();
  dead.YellReaction();
  EXPECT_EQ(Clip(dead), "Death");
  EXPECT_FALSE(dog.source->isPlaying());
  EXPECT_EQ(Clip(dog), "Eating");
  EXPECT_TRUE(dog.dontSeeKolbasa) << "flags stay";
  // The meal lasts 2 s, so it is still on at 1.75 s; at 2.25 s the half-second lunge is under way.
  Wait(1.75);
  EXPECT_EQ(Clip(dog), "Eating");
  Wait(0.5);
  EXPECT_EQ(Clip(dog), "Attack") << "the threat waited for the meal and goes on with its lunge";
  EXPECT_FALSE(dog.source->isPlaying()) << "nothing starts the barking again";
}

TEST_F(DogsTest, ADogTheYellCountedAndThenKilledIsOneCalmedNeighbourAndOneNoiseSource) {
  Dogs& first = Dog("first", true);
  Dogs& other = Dog("other", false);
  TriggerForYelling& room = YellRoom("dogs room", {20, 0, 0});
  room.room = Room::Dogs;
  room.dogs = {&first, &other};
  Load();
  YellIn(room);
  // The yell silences both dogs as noise sources but calms neither; calming is left to the death
  // and the feeding below.
  EXPECT_EQ(Counted(), 2);
  EXPECT_EQ(Calmed(), 0);
  first.Death();
  other.GiveKolbasa();
  EXPECT_EQ(Counted(), 2) << "the yell took both over";
  EXPECT_EQ(Calmed(), 2);
  YellIn(room);
  first.Death();
  EXPECT_EQ(Counted(), 2);
  EXPECT_EQ(Calmed(), 2);
}

TEST_F(DogsTest, ADogMissingItsControllerSaysSoAndStillEats) {
  Dogs& dog = Dog("dog", false);
  // Calmed() reads the fixture's own controller, which stays at 0 because the dog has no way to
  // reach it.
  dog.gameController = nullptr;
  Load();
  dog.GiveKolbasa();
  EXPECT_TRUE(dog.haveKolbasa);
  EXPECT_EQ(Calmed(), 0);
  EXPECT_EQ(log.Count("Dogs on \"scene/dog\": gameController is not set"), 1u);
}

}  // namespace
}  // namespace qh::test
